// Pilkor.exe itself, as a user starts it from a folder beside its action
// file: its window opens, an action file is chosen and run, and closing the
// window while the run goes on ends the program at once, leaving the files
// copied so far whole.

#include "views/win32/Win32.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/Win32Paths.h"

#ifndef PILKOR_PROGRAM
#error "PILKOR_PROGRAM: the path of Pilkor.exe"
#endif

namespace pilkor::testing {
namespace {

std::wstring TemporaryFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, path);
    return std::wstring(path) + L"pilkor-program-" + std::to_wstring(GetCurrentProcessId());
}

void WriteFile(const std::wstring& path, const std::string& contents) {
    std::ofstream(std::filesystem::path(path), std::ios::binary) << contents;
}

std::string ReadFile(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names of the files of a folder, hidden ones included.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(folder + L"\\" + name);
            else
                DeleteFileW((folder + L"\\" + name).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

std::wstring TextOf(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// The control of another process's window that shows `text` (a button), or
// the list box that holds the row `text`.
HWND ControlShowing(HWND window, const std::wstring& text) {
    struct Search {
        const std::wstring* text;
        HWND found = nullptr;
    } search{&text};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t kind[32] = {};
            GetClassNameW(child, kind, 32);
            const bool list = std::wstring_view(kind) == L"ListBox" &&
                              SendMessageW(child, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(s->text->c_str())) != LB_ERR;
            if (list || TextOf(child) == *s->text) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WindowOf(DWORD process, const wchar_t* kind, const wchar_t* title) {
    struct Search {
        DWORD process;
        const wchar_t* kind;
        const wchar_t* title;
        HWND found = nullptr;
    } search{process, kind, title};
    EnumWindows(
        [](HWND hwnd, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            wchar_t kind[32] = {};
            GetClassNameW(hwnd, kind, 32);
            if (owner == s->process && IsWindowVisible(hwnd) && std::wstring_view(kind) == s->kind &&
                (!s->title || TextOf(hwnd) == s->title)) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Handles this thread's messages until `done` says so, looking every few
// milliseconds from a timer; false when `seconds` pass first.
bool Until(const std::function<bool()>& done, int seconds) {
    const DWORD start = GetTickCount();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, nullptr);
    MSG msg;
    bool met = done();
    while (!met && GetTickCount() - start < static_cast<DWORD>(seconds) * 1000 &&
           GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
        met = done();
    }
    KillTimer(nullptr, timer);
    return met;
}

TEST(ProgramTest, ClosingTheWindowDuringARunEndsTheProgramAtOnce) {
    const std::wstring root = TemporaryFolder();
    const std::wstring program = root + L"\\Pilkor", source = root + L"\\source", destination = root + L"\\copie";
    for (const std::wstring& folder : {root, program, source, source + L"\\a", destination, destination + L"\\a"})
        CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(win32::Wide(PILKOR_PROGRAM).c_str(), (program + L"\\Pilkor.exe").c_str(), FALSE));
    WriteFile(program + L"\\Essai.txt", win32::Narrow(source) + "\r\n" + win32::Narrow(destination) + "\r\n");
    // The walk takes subfolders first: the question about a\premier.txt
    // comes before the many files of the source's own folder.
    WriteFile(source + L"\\a\\premier.txt", "nouveau");
    WriteFile(destination + L"\\a\\premier.txt", "ancien");
    constexpr int kMany = 500;
    for (int i = 0; i < kMany; ++i) WriteFile(source + L"\\f" + std::to_wstring(i) + L".txt", std::string(100, 'x'));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    std::wstring command = L"\"" + program + L"\\Pilkor.exe\"";
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, program.c_str(), &startup,
                               &started));
    WaitForInputIdle(started.hProcess, 30000);
    HWND window = nullptr;
    ASSERT_TRUE(Until([&] { return (window = WindowOf(started.dwProcessId, L"Pilkor", L"Pilkor")) != nullptr; }, 30));

    HWND files = ControlShowing(window, L"Essai.txt");
    ASSERT_NE(files, nullptr);
    SendMessageW(files, LB_SETCURSEL,
                 static_cast<WPARAM>(SendMessageW(files, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(L"Essai.txt"))),
                 0);
    SendMessageW(GetParent(files), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(files), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(files));
    SendMessageW(ControlShowing(window, L"Ouvre"), BM_CLICK, 0, 0);
    SendMessageW(ControlShowing(window, L"Demander"), BM_CLICK, 0, 0);
    PostMessageW(ControlShowing(window, L"&Mise à jour"), BM_CLICK, 0, 0);

    // The run asks about the existing file: "Oui", and the window is closed
    // while the run goes on.
    HWND question = nullptr;
    ASSERT_TRUE(Until(
        [&] { return (question = WindowOf(started.dwProcessId, L"#32770", L"Fichier existant")) != nullptr; }, 60));
    HWND yes = ControlShowing(question, L"&Oui");
    ASSERT_NE(yes, nullptr);
    PostMessageW(yes, BM_CLICK, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);

    ASSERT_EQ(WaitForSingleObject(started.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(started.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(ReadFile(destination + L"\\a\\premier.txt"), "nouveau");
    // What was copied is whole, and nothing else was left behind.
    const std::vector<std::wstring> copied = FilesIn(destination);
    EXPECT_LT(copied.size(), static_cast<std::size_t>(kMany)) << "the program ended before the run did";
    for (const std::wstring& name : copied) {
        EXPECT_TRUE(name.starts_with(L"f") && name.ends_with(L".txt")) << win32::Narrow(name);
        EXPECT_EQ(ReadFile(destination + L"\\" + name), std::string(100, 'x')) << win32::Narrow(name);
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    RemoveTree(root);
}

}  // namespace
}  // namespace pilkor::testing
