// Renders the window offscreen in its main states to PNG files, for the
// README: the picker, the main surface after a run, the copied list, the
// editor, the folder picker and the About panel. The window works on a small
// made-up machine in a temporary folder: a system drive with a user's photos,
// and a USB stick that holds Pilkor and its action files.
//
//   pilkor_shots <output folder>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "WindowFrame.h"
#include "controls/AnsweringDialogs.h"
#include "platform/Clock.h"
#include "platform/linux/LinuxFileSystem.h"
#include "views/common/ShotScript.h"
#include "views/common/SyncingDialogs.h"
#include "views/qt/ApplicationSetup.h"
#include "views/qt/PilkorView.h"
#include "window/Pilkor.h"

namespace {

namespace fs = std::filesystem;
using namespace pilkor;

class Shots {
public:
    Shots(pilkor::qt::PilkorView& view, AnsweringDialogs& desktop, QString folder)
        : view_(view), desktop_(desktop), folder_(std::move(folder)) {}

    void Click(const char* name) {
        auto* button = qobject_cast<QAbstractButton*>(Widget(name));
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void ClickRow(const char* name, const std::string& text, bool twice = false) {
        auto* list = qobject_cast<QListWidget*>(Widget(name));
        const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
        if (found.isEmpty()) Fail("no row " + text + " in " + name);
        const QPoint at = list->visualItemRect(found.first()).center();
        // A double click is a click, then the second press that makes it double.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    void Save(const char* file) {
        QCoreApplication::processEvents();
        const QString path = QDir(folder_).filePath(file);
        if (!pilkor::qt::FramedPicture(view_).save(path, "PNG")) Fail("cannot write " + path.toStdString());
        std::printf("%s\n", qPrintable(path));
    }
    // The run command, pictured halfway through the copy pass: the walk
    // yields once per folder, the copy pass three times per file.
    void Run() {
        const std::function<void()> pump = desktop_.onYield;
        int yields = 0;
        desktop_.onYield = [&] {
            pump();
            if (++yields != 40) return;
            view_.Sync();
            Save("en-cours.png");
        };
        Click(named::kRun);
        desktop_.onYield = pump;
    }

private:
    QWidget* Widget(const char* name) {
        QWidget* widget = view_.WidgetOf(name);
        if (!widget) Fail(std::string("no widget ") + name);
        return widget;
    }
    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "pilkor_shots: %s\n", why.c_str());
        std::exit(1);
    }

    pilkor::qt::PilkorView& view_;
    AnsweringDialogs& desktop_;
    QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    pilkor::qt::SetUpApplication(app);
    QDir().mkpath(argv[1]);

    QTemporaryDir machine;
    const fs::path c = fs::path(machine.path().toStdString()) / "c";
    const fs::path d = fs::path(machine.path().toStdString()) / "d";
    pilkor::views::MakeShotMachine(c, d);
    LinuxFileSystem files(DriveTable({{'C', c.string(), "/"}, {'D', d.string(), "CLE"}}), "D:\\Pilkor");
    SystemClock clock;
    AnsweringDialogs desktop;  // no box is expected
    desktop.onYield = [] { QCoreApplication::processEvents(); };
    pilkor::views::SyncingDialogs dialogs(desktop);
    Pilkor window(files, dialogs, clock);
    pilkor::qt::PilkorView view(window, dialogs);
    view.Start();
    Shots shots(view, desktop, argv[1]);
    pilkor::views::TakeShots(shots);
    return 0;
}
