// Pilkor.exe itself, as a user starts it from a folder beside its action
// file: its window opens, an action file is chosen and run, and closing the
// window while the run goes on ends the program at once, leaving the files
// copied so far whole. Started as a shortcut or the Task Scheduler starts
// it, "Pilkor.exe /fermer NAME" runs that action file, closes, and tells by
// its exit code how the run ended.

#include "views/win32/Win32.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/Win32Paths.h"
#include "platform/win32/Win32Text.h"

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

// Pilkor.exe in `program`, started there with these arguments.
PROCESS_INFORMATION StartProgram(const std::wstring& program, const std::wstring& arguments = L"") {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    std::wstring command = L"\"" + program + L"\\Pilkor.exe\"" + (arguments.empty() ? L"" : L" " + arguments);
    EXPECT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, program.c_str(), &startup,
                               &started));
    return started;
}

// The exit code of a program that ends by itself; STILL_ACTIVE when it does
// not, and then it is ended.
DWORD ExitCodeOf(PROCESS_INFORMATION& started) {
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(started.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(started.hProcess, &exitCode);
    else
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return exitCode;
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

    PROCESS_INFORMATION started = StartProgram(program);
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

    EXPECT_EQ(ExitCodeOf(started), 0u);
    EXPECT_EQ(ReadFile(destination + L"\\a\\premier.txt"), "nouveau");
    // What was copied is whole, and nothing else was left behind: the run
    // stopped, what it wrote was flushed, and its mark went as at any run's
    // end, so that the next run does not warn of a run that did not end.
    const std::vector<std::wstring> copied = FilesIn(destination);
    EXPECT_EQ(std::find(copied.begin(), copied.end(), L".pilkor-en-cours"), copied.end());
    EXPECT_LT(copied.size(), static_cast<std::size_t>(kMany)) << "the program ended before the run did";
    for (const std::wstring& name : copied) {
        EXPECT_TRUE(name.starts_with(L"f") && name.ends_with(L".txt")) << win32::Narrow(name);
        EXPECT_EQ(ReadFile(destination + L"\\" + name), std::string(100, 'x')) << win32::Narrow(name);
    }
    RemoveTree(root);
}

// A program folder with an action file, a source of two files and a
// destination; removed at the end.
class CloseAtEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::wstring& folder : {root, program, source, source + L"\\Rome", destination})
            CreateDirectoryW(folder.c_str(), nullptr);
        ASSERT_TRUE(CopyFileW(win32::Wide(PILKOR_PROGRAM).c_str(), (program + L"\\Pilkor.exe").c_str(), FALSE));
        WriteFile(program + L"\\Essai.txt", win32::Narrow(source) + "\r\n" + win32::Narrow(destination) + "\r\n");
        WriteFile(source + L"\\a.txt", "nouveau a");
        WriteFile(source + L"\\Rome\\b.txt", "nouveau b");
    }
    void TearDown() override {
        SetFileAttributesW((destination + L"\\a.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveTree(root);
    }
    // The record as text: Pilkor writes its text files in the system's code
    // page, or in UTF-8 after a byte-order mark.
    std::string Record() {
        const std::string bytes = ReadFile(program + L"\\Pilkor.log");
        return bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : win32::AnsiToUtf8(bytes);
    }

    const std::wstring root = TemporaryFolder();
    const std::wstring program = root + L"\\Pilkor", source = root + L"\\source", destination = root + L"\\copie";
};

TEST_F(CloseAtEndTest, ASuccessfulRunClosesWithZero) {
    PROCESS_INFORMATION started = StartProgram(program, L"/fermer Essai");
    EXPECT_EQ(ExitCodeOf(started), 0u);
    EXPECT_EQ(ReadFile(destination + L"\\Rome\\b.txt"), "nouveau b");
    EXPECT_NE(Record().find(" | Essai.txt | Fichiers à copier: 2 | 2 fichiers copiés | Mise à jour effectuée avec "
                            "succès\r\n"),
              std::string::npos)
        << Record();

    // Again, by a path relative to the current folder: nothing left to copy.
    started = StartProgram(program, L"/fermer ..\\Pilkor\\Essai");
    EXPECT_EQ(ExitCodeOf(started), 0u);
    EXPECT_NE(Record().find(" | Essai.txt | Fichiers à copier: 2 | 0 fichier copié | Mise à jour effectuée"),
              std::string::npos)
        << Record();
}

// A box nobody answers answers itself: the destination is on a drive that
// is not there, and the box that says so takes its "OK" once its time is
// out (shortened for the test); the run closes with 2 and its line names
// the box and the answer.
TEST_F(CloseAtEndTest, ABoxNobodyAnswersAnswersItselfAndClosesWithTwo) {
    char absent = 'Q';
    while (absent < 'Y' && (GetLogicalDrives() & (1u << (absent - 'A')))) ++absent;
    const std::string drive = std::string(1, absent) + ":";
    WriteFile(program + L"\\Essai.txt", win32::Narrow(source) + "\r\n" + drive + "\\Sauvegarde\r\n");
    SetEnvironmentVariableW(L"PILKOR_AUTO_ANSWER_DELAY", L"1");
    PROCESS_INFORMATION started = StartProgram(program, L"/fermer Essai");
    SetEnvironmentVariableW(L"PILKOR_AUTO_ANSWER_DELAY", nullptr);
    EXPECT_EQ(ExitCodeOf(started), 2u);
    EXPECT_NE(Record().find(" | Essai.txt | Fichiers à copier: 0 | 0 fichier copié | Lecteur " + drive +
                            " absent : mise à jour annulée. | réponse automatique « OK » à « Lecteur absent »\r\n"),
              std::string::npos)
        << Record();
}

// A file dropped onto Pilkor.exe comes as its quoted path.
TEST_F(CloseAtEndTest, AReadOnlyFileLeftOutClosesWithOne) {
    WriteFile(destination + L"\\a.txt", "ancien a");
    HANDLE file =
        CreateFileW((destination + L"\\a.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME old{};  // 1601: older than any source
    old.dwLowDateTime = 1;
    SetFileTime(file, nullptr, nullptr, &old);
    CloseHandle(file);
    SetFileAttributesW((destination + L"\\a.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    PROCESS_INFORMATION started = StartProgram(program, L"--fermer \"" + program + L"\\Essai.txt\"");
    EXPECT_EQ(ExitCodeOf(started), 1u);
    EXPECT_EQ(ReadFile(destination + L"\\a.txt"), "ancien a");
    EXPECT_NE(Record().find("\r\n    Non Copié (Lecture Seule) " + win32::Narrow(destination) + "\\a.txt\r\n"),
              std::string::npos)
        << Record();
}

// The box about an unknown action file shows; once answered, the program
// ends with 2.
TEST_F(CloseAtEndTest, AnUnknownActionFileIsToldAndClosesWithTwo) {
    PROCESS_INFORMATION started = StartProgram(program, L"/fermer Inconnu");
    HWND box = nullptr;
    ASSERT_TRUE(Until([&] { return (box = WindowOf(started.dwProcessId, L"#32770", L"Pilkor")) != nullptr; }, 60));
    HWND ok = ControlShowing(box, L"OK");
    ASSERT_NE(ok, nullptr);
    PostMessageW(ok, BM_CLICK, 0, 0);
    EXPECT_EQ(ExitCodeOf(started), 2u);
    EXPECT_NE(Record().find(" | Inconnu | "), std::string::npos) << Record();
}

}  // namespace
}  // namespace pilkor::testing
