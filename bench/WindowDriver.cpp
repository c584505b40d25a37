// The update run through the window, timed from the click of "Mise à jour"
// to the end of the run, either through the Qt view offscreen (the widgets
// copied at throttled yields, Qt's events processed at every yield) or
// headless (the same window object, yields doing nothing). The difference is
// what the view costs a run.
//
//   pilkor_bench_window [--headless] [--stop-after MS] SOURCE DESTINATION
//
// Prints "run_s=<seconds> cpu_s=<processor seconds> status=<final status>"; with --stop-after, a click
// on the stop button arrives from outside after MS milliseconds, as a user's
// would, and "stop_ms=<from the click to the end of the run>" follows.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMetaObject>
#include <QTest>

#include "controls/AnsweringDialogs.h"
#include "platform/Clock.h"
#include "platform/linux/LinuxFileSystem.h"
#include "views/common/SyncingDialogs.h"
#include "views/qt/ApplicationSetup.h"
#include "views/qt/PilkorView.h"
#include "views/qt/QtDialogs.h"
#include "window/Pilkor.h"

namespace {

namespace fs = std::filesystem;
using namespace pilkor;
using Steady = std::chrono::steady_clock;

int Usage() {
    std::cerr << "usage: pilkor_bench_window [--headless] [--stop-after MS] SOURCE DESTINATION\n";
    return 2;
}

std::string HostPath(const char* arg) {
    std::string path = fs::absolute(arg).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int stopAfterMs = -1;
    std::string paths[2];
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless")
            headless = true;
        else if (arg == "--stop-after" && i + 1 < argc)
            stopAfterMs = std::atoi(argv[++i]);
        else if (positional < 2 && !arg.starts_with("--"))
            paths[positional++] = HostPath(argv[i]);
        else
            return Usage();
    }
    if (positional != 2 || (headless && stopAfterMs >= 0)) return Usage();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qt::SetUpApplication(app);

    // The program directory, with the one action file, beside the destination.
    const fs::path programFolder = fs::path(paths[1]).parent_path() / "pilkor-bench-program";
    fs::create_directories(programFolder);
    LinuxFileSystem files(DriveTable({DriveMount{'C', "/", "/"}}), "C:\\");
    auto windowsOf = [&](const std::string& host) { return files.table().ToWindows(host).value_or(""); };
    std::ofstream(programFolder / "bench.txt", std::ios::binary) << windowsOf(paths[0]) << "\r\n"
                                                                 << windowsOf(paths[1]) << "\r\n";
    LinuxFileSystem fsProgram(DriveTable({DriveMount{'C', "/", "/"}}), windowsOf(programFolder.string()));

    SystemClock clock;
    // Answers any box at once (none is expected); in the window run, yields
    // are the program's own: Qt's events, throttled.
    AnsweringDialogs desktop;
    qt::QtDialogs qtDesktop;
    if (!headless) desktop.onYield = [&qtDesktop] { qtDesktop.DoEvents(); };
    views::SyncingDialogs dialogs(desktop);
    // Headless, the window gets the answering dialogs themselves: no copy to
    // widgets, no event processing.
    Pilkor window(fsProgram, headless ? static_cast<Dialogs&>(desktop) : dialogs, clock);
    std::unique_ptr<qt::PilkorView> view;
    if (headless) {
        window.Load();
        window.File2.listIndex = 0;
        window.Click(named::kActionFiles);
        window.Click(named::kOpen);
    } else {
        view = std::make_unique<qt::PilkorView>(window, dialogs);
        view->Start();
        auto* list = qobject_cast<QListWidget*>(view->WidgetOf(named::kActionFiles));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        qobject_cast<QAbstractButton*>(view->WidgetOf(named::kOpen))->click();
        QCoreApplication::processEvents();
    }
    if (window.state.Source.empty()) {
        std::cerr << "action file not opened: " << window.Label8.caption << '\n';
        return 1;
    }

    // The stop click comes from outside the run, queued like a user's click.
    Steady::time_point stopClicked{};
    std::thread stopper;
    if (stopAfterMs >= 0) {
        auto* stop = qobject_cast<QAbstractButton*>(view->WidgetOf(named::kQuitOrStop));
        stopper = std::thread([stop, stopAfterMs, &stopClicked] {
            std::this_thread::sleep_for(std::chrono::milliseconds(stopAfterMs));
            stopClicked = Steady::now();
            QMetaObject::invokeMethod(stop, &QAbstractButton::click, Qt::QueuedConnection);
        });
    }

    const std::clock_t cpuStart = std::clock();
    const auto start = Steady::now();
    if (headless)
        window.Click(named::kRun);
    else {
        qobject_cast<QAbstractButton*>(view->WidgetOf(named::kRun))->click();
        QCoreApplication::processEvents();  // the last paint
    }
    const auto end = Steady::now();
    const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    if (stopper.joinable()) stopper.join();

    std::printf("run_s=%.4f cpu_s=%.4f status=\"%s\"", std::chrono::duration<double>(end - start).count(), cpuSeconds,
                window.Label1.caption.c_str());
    if (stopAfterMs >= 0) {
        const bool stoppedInRun = stopClicked != Steady::time_point{} && stopClicked < end;
        if (stoppedInRun)
            std::printf(" stop_ms=%.1f", std::chrono::duration<double, std::milli>(end - stopClicked).count());
        else
            std::printf(" stop_ms=none");
    }
    std::printf("\n");
    fs::remove_all(programFolder);
    if (desktop.ended) return 3;
    return desktop.boxes == 0 ? 0 : 1;
}
