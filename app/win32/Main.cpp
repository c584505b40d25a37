// Starts Pilkor on Windows: the file system of this machine, the window and
// its native view; an action file named on the command line (or dropped
// onto Pilkor.exe) is run at once.

#include <cstdlib>
#include <memory>

#include "platform/Clock.h"
#include "platform/HostFileSystem.h"
#include "views/common/SyncingDialogs.h"
#include "views/win32/Application.h"
#include "views/win32/PilkorView.h"
#include "views/win32/Win32Dialogs.h"
#include "window/CommandLine.h"
#include "window/Pilkor.h"
#include "window/Unattended.h"

int main() {
    pilkor::win32::SetUpApplication();
    const pilkor::CommandLine line =
        pilkor::ReadCommandLine(pilkor::win32::CommandLineArguments(), pilkor::OptionStyle::Windows);
    std::unique_ptr<pilkor::FileSystem> fs = pilkor::MakeHostFileSystem();
    pilkor::SystemClock clock;
    pilkor::win32::Win32Dialogs desktop([&fs](std::string_view path) { return fs->HostPathOf(path); });
    desktop.SetClock(clock);
    // Closed before its run ended, a run that was to close by itself did
    // not end well.
    if (line.closeAtEnd) desktop.SetEndCode(pilkor::kExitStopped);
    pilkor::views::SyncingDialogs dialogs(desktop);
    pilkor::Pilkor window(*fs, dialogs, clock);
    // A program test shortens the boxes' wait; nobody else sets this.
    window.autoAnswerDelay = pilkor::AutoAnswerDelayFrom(std::getenv(pilkor::kAutoAnswerDelaySetting));
    pilkor::win32::PilkorView view(window, dialogs, desktop);
    view.Start(line);
    return view.Run();
}
