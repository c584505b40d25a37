// Temporary drives on Windows: each letter stands for a fresh folder under
// the temporary folder, through the file system's table of drive roots. The
// system drive C: cannot be given to a folder for one process (and Wine's
// DefineDosDeviceW letters reach no file), so the letters stay the program's
// own.
#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "platform/WinPath.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Paths.h"
#include "tests/support/TempDrives.h"

namespace pilkor::testing {

namespace {

using win32::LongPath;
using win32::Narrow;

[[noreturn]] void Fail(const std::string& what) {
    // The message ends with GetLastError's code, so it describes whatever call failed last.
    throw std::runtime_error("TempDrives: " + what + ": error " + std::to_string(::GetLastError()));
}

std::string TemporaryFolder() {
    wchar_t path[MAX_PATH + 1];
    // GetTempPathW returns the length without the terminator, or the size it needs when the buffer
    // is too small, so any length above MAX_PATH is refused.
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, path);
    if (length == 0 || length > MAX_PATH) Fail("GetTempPathW");
    wchar_t full[4 * MAX_PATH];
    const DWORD fullLength = ::GetLongPathNameW(path, full, 4 * MAX_PATH);
    // GetLongPathNameW expands short 8.3 components; if it fails or the result would not fit, the
    // path is kept as GetTempPathW gave it.
    const std::wstring folder = fullLength > 0 && fullLength < 4 * MAX_PATH ? full : path;
    // The trailing separator is dropped so that roots are built by appending "\pilkor-...".
    return std::string(winpath::WithoutTrailingSeparator(Narrow(folder)));
}

void CreateFolders(const std::string& host) {
    const std::wstring path = LongPath(host);
    // An existing folder counts as success, so calling this twice is harmless.
    if (::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS) return;
    // Only a missing parent leads to recursion; any other error fails at once.
    if (::GetLastError() != ERROR_PATH_NOT_FOUND && ::GetLastError() != ERROR_FILE_NOT_FOUND) Fail("create " + host);
    CreateFolders(winpath::FolderOf(host));
    // Once the parents exist the folder is created again; another creator getting there first
    // still counts as success.
    if (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) Fail("create " + host);
}

// A missing path returns quietly. Attributes are reset to normal first so that read-only, hidden
// or system entries can be deleted, and every error after that is ignored.
void RemoveTree(const std::string& host) {
    const std::wstring path = LongPath(host);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring_view name = data.cFileName;
            // The "." and ".." entries are skipped; any other entry is removed depth first before
            // the folder itself.
            if (name != L"." && name != L"..") RemoveTree(host + "\\" + Narrow(name));
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(path.c_str());
}

void SetHostTime(const std::string& host, FileTime modified) {
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened too, and the wide sharing lets another
    // open handle stay open.
    const HANDLE file = ::CreateFileW(LongPath(host).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail("open " + host);
    const FILETIME time = ToFileTime(modified);
    // The creation and access times are passed as null, so only the last write time changes.
    const bool set = ::SetFileTime(file, nullptr, nullptr, &time);
    ::CloseHandle(file);
    // The handle is closed before the result is checked, so a failure does not leak it.
    if (!set) Fail("SetFileTime " + host);
}

// Computes the new attributes from the current ones. The directory bit is dropped because
// SetFileAttributesW does not set it, and an empty result becomes FILE_ATTRIBUTE_NORMAL; for
// example, clearing read-only from a file with only read-only leaves 0, which is then set as
// normal.
void AddAttributes(const std::string& host, DWORD added, DWORD removed = 0) {
    const std::wstring path = LongPath(host);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) Fail("attributes of " + host);
    DWORD wanted = (attributes | added) & ~removed & ~FILE_ATTRIBUTE_DIRECTORY;
    if (!::SetFileAttributesW(path.c_str(), wanted ? wanted : FILE_ATTRIBUTE_NORMAL)) Fail("set attributes " + host);
}

void ListTree(const std::string& host, const std::string& prefix, std::vector<std::string>& out) {
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileW((LongPath(host) + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        // Only the top folder's failure throws; a subfolder that cannot be listed shows without
        // its contents.
        if (prefix.empty()) Fail("cannot list " + host);
        return;
    }
    do {
        const std::wstring_view wide = data.cFileName;
        if (wide == L"." || wide == L"..") continue;
        const std::string name = prefix + Narrow(wide);
        // A reparse point is listed as an entry and not entered, so a junction pointing back up
        // cannot loop.
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                              !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
        if (isFolder) {
            out.push_back(name + "\\");
            ListTree(host + "\\" + Narrow(wide), name + "\\", out);
        } else {
            out.push_back(name);
        }
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

}  // namespace

TempDrives::TempDrives(std::string_view letters, std::string programDirectory) {
    // The counter is shared by every TempDrives in the process. Together with the process id it
    // keeps roots apart across tests and runs, for example "pilkor-C-1234-1", then "-2".
    static unsigned counter = 0;
    const std::string temporary = TemporaryFolder();
    std::vector<win32::DriveRoot> drives;
    for (char letter : letters) {
        std::string root;
        for (;;) {
            root = temporary + "\\pilkor-" + std::string(1, letter) + "-" + std::to_string(::GetCurrentProcessId()) +
                   "-" + std::to_string(++counter);
            if (::CreateDirectoryW(LongPath(root).c_str(), nullptr)) break;
            // On a name clash the loop tries the next counter value; any other error fails.
            if (::GetLastError() != ERROR_ALREADY_EXISTS) Fail("create " + root);
        }
        roots_.push_back(root);
        letters_.push_back(letter);
        // The letter is upper-cased, and the folder's own name is passed next to its root.
        drives.push_back({winpath::UpperLetter(letter), root, std::string(winpath::NameOf(root))});
    }
    fs_ = std::make_unique<Win32FileSystem>(std::move(programDirectory), std::move(drives));
    Folder(fs_->ProgramDirectory());
}

std::unique_ptr<FileSystem> TempDrives::AnotherFileSystem() const {
    std::vector<win32::DriveRoot> drives;
    for (std::size_t i = 0; i < letters_.size(); ++i)
        drives.push_back({winpath::UpperLetter(letters_[i]), roots_[i], std::string(winpath::NameOf(roots_[i]))});
    return std::make_unique<Win32FileSystem>(fs_->ProgramDirectory(), std::move(drives));
}

TempDrives::~TempDrives() {
    for (const std::string& root : roots_) RemoveTree(root);
}

void TempDrives::File(std::string_view windowsPath, std::string_view contents, std::optional<FileTime> modified) {
    const std::string host = Host(windowsPath);
    CreateFolders(winpath::FolderOf(host));
    const std::wstring path = LongPath(host);
    // A file a test made read-only, hidden or system before is written over.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // A folder is left as it is; CreateFileW below then fails on it.
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Shared as a program saving a file in place shares it: a copy reading
    // it meanwhile sees it rewritten.
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail("cannot write " + host);
    DWORD written = 0;
    // Empty contents skip WriteFile, and a short write counts as a failure.
    const bool ok = contents.empty() ||
                    (::WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
                     written == contents.size());
    ::CloseHandle(file);
    if (!ok) Fail("cannot write " + host);
    // The time is set after the handle is closed, so the close cannot move it again.
    if (modified) SetHostTime(host, *modified);
}

void TempDrives::Folder(std::string_view windowsPath) { CreateFolders(Host(windowsPath)); }

void TempDrives::ReadOnly(std::string_view windowsPath, bool readOnly) {
    const std::string host = Host(windowsPath);
    // Only the read-only attribute changes; hidden or system bits stay as they were.
    if (readOnly)
        AddAttributes(host, FILE_ATTRIBUTE_READONLY);
    else
        AddAttributes(host, 0, FILE_ATTRIBUTE_READONLY);
}

void TempDrives::SetTime(std::string_view windowsPath, FileTime modified) { SetHostTime(Host(windowsPath), modified); }

void TempDrives::Remove(std::string_view windowsPath) { RemoveTree(Host(windowsPath)); }

std::string TempDrives::HiddenFile(std::string_view folder, std::string_view name, std::string_view contents) {
    const std::string path = winpath::Join(folder, name);
    File(path, contents);
    // Here the name keeps no dot; the hidden attribute alone marks it.
    AddAttributes(Host(path), FILE_ATTRIBUTE_HIDDEN);
    return path;
}

std::string TempDrives::SystemEntry(std::string_view folder, std::string_view name) {
    const std::string path = winpath::Join(folder, name);
    File(path, "");
    // An empty file with the system attribute stands where Linux makes a named pipe.
    AddAttributes(Host(path), FILE_ATTRIBUTE_SYSTEM);
    return path;
}

void TempDrives::Fifo(std::string_view windowsPath) {
    // This and the next two always throw, so tests that use them must run on Linux only.
    throw std::runtime_error("TempDrives: no named pipe in a Windows folder: " + std::string(windowsPath));
}

void TempDrives::Link(std::string_view windowsPath, std::string_view) {
    throw std::runtime_error("TempDrives: links are made on Linux only: " + std::string(windowsPath));
}

void TempDrives::Unreadable(std::string_view windowsPath, bool) {
    throw std::runtime_error("TempDrives: unreadable folders are made on Linux only: " + std::string(windowsPath));
}

// Tests that need a permission refused always skip on this backend.
bool TempDrives::PermissionsApply() { return false; }

// This backend reads nothing ahead.
void TempDrives::SettleReadAhead() {}
void TempDrives::AgeReadAhead() {}

bool TempDrives::Exists(std::string_view windowsPath) const {
    // Any readable attributes count, so a folder exists as a file does.
    return ::GetFileAttributesW(LongPath(Host(windowsPath)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string TempDrives::Read(std::string_view windowsPath) const {
    const std::string host = Host(windowsPath);
    const HANDLE file = ::CreateFileW(LongPath(host).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) Fail("cannot read " + std::string(windowsPath));
    std::string contents;
    char buffer[64 * 1024];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) contents.append(buffer, got);
    ::CloseHandle(file);
    return contents;
}

FileTime TempDrives::TimeOf(std::string_view windowsPath) const {
    const std::string host = Host(windowsPath);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(LongPath(host).c_str(), GetFileExInfoStandard, &data)) Fail("time of " + host);
    // FromFileTime turns the FILETIME back into the FileTime that SetHostTime took.
    return FromFileTime(data.ftLastWriteTime);
}

std::vector<std::string> TempDrives::Tree(std::string_view windowsFolder) const {
    std::vector<std::string> entries;
    ListTree(Host(windowsFolder), "", entries);
    // Sorting makes the result independent of the order FindNextFileW returns entries in.
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace pilkor::testing
