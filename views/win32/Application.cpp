/*
 * Windows start-up work. SetUpApplication belongs before any window is created.
 * CommandLineArguments rebuilds the arguments from the wide command line and skips index 0, the
 * program's name.
 */
#include "views/win32/Application.h"

#include "views/win32/Win32.h"
#include <objbase.h>
#include <shellapi.h>

#include "platform/win32/Win32Paths.h"

namespace pilkor::win32 {

void SetUpApplication() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
}

std::vector<std::string> CommandLineArguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 1; i < count; ++i) {
        std::wstring argument = wide[i];
        // A relative path ("Sauvegardes\Photos.txt") from the current folder.
        const bool path = argument.find_first_of(L"\\/:") != std::wstring::npos;
        // Only an argument holding a backslash, slash or colon counts as a path; one starting with
        // '/' or '-' is a switch and stays as typed.
        if (path && argument[0] != L'/' && argument[0] != L'-') {
            const DWORD length = GetFullPathNameW(argument.c_str(), 0, nullptr, nullptr);
            std::wstring full(length, L'\0');
            const DWORD written = length ? GetFullPathNameW(argument.c_str(), length, full.data(), nullptr) : 0;
            // The first call returns the size including the terminating null, the second the
            // length without it, so written < length means success; on failure the argument stays
            // as typed.
            if (written > 0 && written < length) argument = full.substr(0, written);
        }
        arguments.push_back(Narrow(argument));
    }
    LocalFree(wide);
    return arguments;
}

}  // namespace pilkor::win32
