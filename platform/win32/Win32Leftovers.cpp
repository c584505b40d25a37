// What a run that did not end left in a folder, on Windows: the hidden
// temporary file of the copy under way when the stick was pulled or the PC
// went off (a program that ends closes it, and the mark on it removes it),
// and the older files the Linux backend moves aside, on a stick last
// written there.
#include <vector>

#include "platform/LeftoverNames.h"
#include "platform/win32/Win32FileSystem.h"

namespace pilkor {

namespace {

// The names of the files in a host folder that a copy may have left.
std::vector<std::string> LeftoversIn(const std::wstring& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = win32::Narrow(data.cFileName);
        if (leftovers::IsTemporaryName(name) || leftovers::IsAsideName(name)) names.push_back(std::move(name));
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    return names;
}

bool IsFree(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES && ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

}  // namespace

void Win32FileSystem::SweepLeftovers(std::string_view folder) {
    auto location = Locate(folder);
    if (!location) return;
    std::wstring base = location->host;
    if (base.back() != L'\\') base += L'\\';
    for (const std::string& name : LeftoversIn(base)) {
        const std::wstring leftover = base + win32::Wide(name);
        // An older file moved aside whose name was never given again (the
        // stick pulled between the two renames) takes it back.
        if (const std::optional<std::string> original = leftovers::NameBeforeAside(name)) {
            const std::wstring named = base + win32::Wide(*original);
            if (IsFree(named) && ::MoveFileExW(leftover.c_str(), named.c_str(), 0)) continue;
        }
        // Made read-only or a system file since, it would not go.
        ::SetFileAttributesW(leftover.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(leftover.c_str());
    }
}

}  // namespace pilkor
