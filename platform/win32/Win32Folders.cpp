// Listings and searches of the Windows backend. FindFirstFile's own pattern
// matching would also try each name's short 8.3 form ("*.txt" would find
// "x.txte" through "XTXTE~1.TXT"), so every listing reads "*" and the names
// are matched here.
#include <algorithm>

#include "platform/NameMatch.h"
#include "platform/WinPath.h"
#include "platform/win32/Win32Errors.h"
#include "platform/win32/Win32FileSystem.h"

namespace pilkor {

namespace {

// A link or junction to a folder: not listed as a subfolder, so that a walk
// can neither loop nor leave its tree. Other reparse points (a cloud file's
// placeholder folder) are folders like any other.
bool IsFolderLink(DWORD attributes, DWORD reparseTag) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           IsReparseTagNameSurrogate(reparseTag);
}

bool IsHiddenOrSystem(DWORD attributes) { return attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM); }

std::wstring AllOf(const std::wstring& hostFolder) {
    std::wstring query = hostFolder;
    if (query.back() != L'\\') query += L'\\';
    query += L'*';
    return query;
}

HANDLE FindFirst(const std::wstring& query, WIN32_FIND_DATAW& data) {
    return ::FindFirstFileExW(query.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                              FIND_FIRST_EX_LARGE_FETCH);
}

// The listed entries of a host folder whose names match `pattern`; 0 or the error.
DWORD ReadEntries(const std::wstring& hostFolder, bool folders, bool files, std::string_view pattern,
                  std::vector<ListedEntry>& entries) {
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirst(AllOf(hostFolder), data);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) return error;
        // Nothing at all: an empty drive root, or no such folder.
        const DWORD attributes = ::GetFileAttributesW(hostFolder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0
                                                                                                : ERROR_PATH_NOT_FOUND;
    }
    do {
        const std::wstring_view wide = data.cFileName;
        if (wide == L"." || wide == L".." || IsHiddenOrSystem(data.dwFileAttributes) ||
            IsFolderLink(data.dwFileAttributes, data.dwReserved0))
            continue;
        const bool isFolder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        if (isFolder ? !folders : !files) continue;
        std::string name = win32::Narrow(wide);
        if (MatchesWildcard(name, pattern)) entries.push_back({std::move(name), isFolder});
    } while (::FindNextFileW(find, &data));
    const DWORD error = ::GetLastError();
    ::FindClose(find);
    return error == ERROR_NO_MORE_FILES ? 0 : error;
}

// The listed entries of a folder; fails as a listing does.
Result<std::vector<ListedEntry>> ListedEntries(const Result<win32::Location>& location, bool folders, bool files,
                                               std::string_view pattern) {
    if (!location) return location.failure();
    std::vector<ListedEntry> entries;
    if (DWORD error = ReadEntries(location->host, folders, files, pattern, entries))
        return win32::FolderFailure(error, location->host);
    return entries;
}

// A search of one exact name: one status read.
Result<std::string> SearchName(const std::wstring& host, std::string_view name, bool foldersToo) {
    if (name == "." || name == ".." || name.find(':') != std::string_view::npos) return std::string();
    WIN32_FILE_ATTRIBUTE_DATA status;
    if (!::GetFileAttributesExW(host.c_str(), GetFileExInfoStandard, &status)) {
        const DWORD error = ::GetLastError();
        if (win32::IsMissing(error) || error == ERROR_INVALID_NAME) return std::string();
        return win32::HostFailure(error, host);
    }
    const DWORD attributes = status.dwFileAttributes;
    if (IsHiddenOrSystem(attributes)) return std::string();
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::string(name);
    if (!foldersToo) return std::string();
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        WIN32_FIND_DATAW data;
        const HANDLE find = FindFirst(host, data);
        if (find == INVALID_HANDLE_VALUE) return std::string();
        ::FindClose(find);
        if (IsFolderLink(data.dwFileAttributes, data.dwReserved0)) return std::string();
    }
    return std::string(name);
}

}  // namespace

Result<std::vector<std::string>> Win32FileSystem::ListFolders(std::string_view folder) {
    auto entries = ListedEntries(Locate(folder), true, false, "*");
    if (!entries) return entries.failure();
    return SortListing(std::move(entries).value(), folder, programDirectory_, "*").folders;
}

Result<std::vector<std::string>> Win32FileSystem::ListFiles(std::string_view folder, std::string_view pattern) {
    auto entries = ListedEntries(Locate(folder), false, true, pattern);
    if (!entries) return entries.failure();
    return SortListing(std::move(entries).value(), folder, programDirectory_, "*").files;
}

Result<FolderContents> Win32FileSystem::ListFolder(std::string_view folder, std::string_view filePattern) {
    auto entries = ListedEntries(Locate(folder), true, true, "*");
    if (!entries) return entries.failure();
    return SortListing(std::move(entries).value(), folder, programDirectory_, filePattern);
}

Result<std::string> Win32FileSystem::Search(std::string_view path, bool foldersToo) {
    const auto [folder, name] = winpath::SplitSearch(path);
    auto location = Locate(folder);
    if (!location && location.failure().kind != FailureKind::PathNotFound) return location.failure();
    if (!location || !DriveExists(location->letter))
        return MakeFailure(FailureKind::OtherFailure, kDeviceUnavailable, "no such drive");
    const std::wstring& host = location->host;

    if (!name.empty() && !HasWildcards(name)) {
        std::wstring hostPath = host;
        if (hostPath.back() != L'\\') hostPath += L'\\';
        return SearchName(hostPath + win32::Wide(name), name, foldersToo);
    }

    // A folder's entries: as on Windows, a folder other than a drive root
    // lists its own "." first.
    const std::string_view pattern = name.empty() ? std::string_view("*") : name;
    if (foldersToo && !location->isDriveRoot && MatchesWildcard(".", pattern)) {
        WIN32_FIND_DATAW data;
        const HANDLE find = FindFirst(AllOf(host), data);
        if (find != INVALID_HANDLE_VALUE) {
            ::FindClose(find);
            return std::string(".");
        }
        const DWORD error = ::GetLastError();
        if (win32::IsMissing(error) || error == ERROR_INVALID_NAME) return std::string();
        return win32::HostFailure(error, host);
    }
    std::vector<ListedEntry> entries;
    if (DWORD error = ReadEntries(host, foldersToo, true, pattern, entries)) {
        if (win32::IsMissing(error) || error == ERROR_INVALID_NAME) return std::string();
        return win32::HostFailure(error, host);
    }
    const auto first = std::min_element(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        return NameLess(a.name, b.name);
    });
    return first == entries.end() ? std::string() : std::move(first->name);
}

}  // namespace pilkor
