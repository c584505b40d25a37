// Starts Pilkor on Windows: the file system of this machine, the window and
// its native view.

#include <memory>

#include "platform/Clock.h"
#include "platform/HostFileSystem.h"
#include "views/common/SyncingDialogs.h"
#include "views/win32/Application.h"
#include "views/win32/PilkorView.h"
#include "views/win32/Win32Dialogs.h"
#include "window/Pilkor.h"

int main() {
    pilkor::win32::SetUpApplication();
    std::unique_ptr<pilkor::FileSystem> fs = pilkor::MakeHostFileSystem();
    pilkor::SystemClock clock;
    pilkor::win32::Win32Dialogs desktop([&fs](std::string_view path) { return fs->HostPathOf(path); });
    pilkor::views::SyncingDialogs dialogs(desktop);
    pilkor::Pilkor window(*fs, dialogs, clock);
    pilkor::win32::PilkorView view(window, dialogs, desktop);
    view.Start();
    return view.Run();
}
