// Starts Pilkor on Windows: the file system of this machine, the window and
// its native view.

#include "views/win32/Win32.h"

#include <objbase.h>

#include <memory>

#include "platform/Clock.h"
#include "platform/HostFileSystem.h"
#include "views/common/SyncingDialogs.h"
#include "views/win32/PilkorView.h"
#include "views/win32/Win32Dialogs.h"
#include "window/Pilkor.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // No "insert a disk" box from the system for an empty removable drive:
    // the program tells what failed in its own words.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // The shell's pictures and open action want COM on the window's thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);

    std::unique_ptr<pilkor::FileSystem> fs = pilkor::MakeHostFileSystem();
    pilkor::SystemClock clock;
    pilkor::win32::Win32Dialogs desktop([&fs](std::string_view path) { return fs->HostPathOf(path); });
    pilkor::views::SyncingDialogs dialogs(desktop);
    pilkor::Pilkor window(*fs, dialogs, clock);
    pilkor::win32::PilkorView view(window, dialogs, desktop);
    view.Start();
    return view.Run();
}
