// Starts Pilkor: the file system of this machine, the window and its Qt
// view; an action file named on the command line is run at once.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "platform/Clock.h"
#include "platform/HostFileSystem.h"
#include "views/common/SyncingDialogs.h"
#include "views/qt/ApplicationSetup.h"
#include "views/qt/PilkorView.h"
#include "views/qt/QtDialogs.h"
#include "window/CommandLine.h"
#include "window/Pilkor.h"
#include "window/RunRecord.h"
#include "window/Unattended.h"

namespace {
bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}
}  // namespace

int main(int argc, char** argv) {
    // A run that closes by itself is in the record before anything can fail:
    // a display refused (no cookie) ends the program inside Qt, which leaves
    // the start line, "commencée, jamais terminée".
    const pilkor::CommandLine asTyped =
        pilkor::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), pilkor::OptionStyle::Linux);
    std::unique_ptr<pilkor::FileSystem> fs = pilkor::MakeHostFileSystem();
    pilkor::SystemClock clock;
    std::string started;
    if (asTyped.closeAtEnd && asTyped.actionFile) started = pilkor::RecordRunStart(*fs, clock, *asTyped.actionFile);
    if (!HasDisplay()) {
        std::fprintf(
            stderr,
            "pilkor : aucun affichage disponible (DISPLAY n'est pas défini), la fenêtre ne peut pas s'ouvrir.\n");
        if (asTyped.closeAtEnd)
            pilkor::RecordUnstarted(*fs, clock, asTyped.actionFile.value_or(pilkor::kCommandLineNamed),
                                    "aucun affichage disponible", started);
        return pilkor::kExitStopped;
    }
    QApplication app(argc, argv);
    pilkor::qt::SetUpApplication(app);
    const pilkor::CommandLine line =
        pilkor::ReadCommandLine(pilkor::qt::CommandLineArguments(), pilkor::OptionStyle::Linux);

    // The help file beside the program is opened by the desktop, which needs
    // its host path.
    pilkor::qt::QtDialogs desktop([&fs](std::string_view path) { return fs->HostPathOf(path); });
    desktop.SetClock(clock);
    // Closed before its run ended, a run that was to close by itself did
    // not end well.
    if (line.closeAtEnd) desktop.SetEndCode(pilkor::kExitStopped);
    pilkor::views::SyncingDialogs dialogs(desktop);
    pilkor::Pilkor window(*fs, dialogs, clock);
    // A program test shortens the boxes' wait; nobody else sets this.
    window.autoAnswerDelay = pilkor::AutoAnswerDelayFrom(std::getenv(pilkor::kAutoAnswerDelaySetting));
    window.RunStartRecorded(started);
    pilkor::qt::PilkorView view(window, dialogs);
    desktop.SetOwner(&view);
    view.Start(line);
    return app.exec();
}
