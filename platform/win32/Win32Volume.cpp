// The volume under a path in the Windows backend: its rules, and the flush
// at the end of a run.
#include "platform/win32/Win32Volume.h"

#include <algorithm>
#include <cwchar>

#include "platform/Clock.h"
#include "platform/WindowsNames.h"
#include "platform/win32/Win32Errors.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Handle.h"

namespace pilkor {

namespace {

// This user may not flush that folder (a system drive's root, a folder of
// another account's), or not through a handle opened only to append.
bool IsRefusal(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_PRIVILEGE_NOT_HELD || error == ERROR_NETWORK_ACCESS_DENIED ||
           error == ERROR_WRITE_PROTECT;
}

// One file the run wrote, through a handle of its own: on FAT its flush
// puts its entry in its folder on the device too. 0 when done or when the
// file is gone since.
DWORD FlushFile(const std::wstring& host) {
    const win32::Handle file(::CreateFileW(host.c_str(), GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
    if (!file.ok()) {
        const DWORD error = ::GetLastError();
        if (win32::IsMissing(error)) return 0;
        // A read-only copy may not be opened to write: its data and time
        // were on the device before it took its name.
        const DWORD attributes = ::GetFileAttributesW(host.c_str());
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_READONLY))
            return 0;
        return error;
    }
    if (::FlushFileBuffers(file.get())) return 0;
    const DWORD error = ::GetLastError();
    return win32::IsFlushNotOffered(error) ? 0 : error;
}

bool IsInside(const std::wstring& path, const std::wstring& folder) {
    if (!path.starts_with(folder)) return false;
    return path.size() == folder.size() || folder.back() == L'\\' || path[folder.size()] == L'\\';
}

}  // namespace

namespace win32 {

DWORD FlushFolder(const std::wstring& host) {
    // Appending is the least right that a flush takes: a user who may
    // create folders at a root, and no more, still gets it.
    const win32::Handle folder(::CreateFileW(host.c_str(), FILE_APPEND_DATA,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.ok()) {
        const DWORD error = ::GetLastError();
        // Gone, and with it everything the run wrote there.
        return win32::IsMissing(error) ? 0 : error;
    }
    if (::FlushFileBuffers(folder.get())) return 0;
    const DWORD error = ::GetLastError();
    // Some file systems take no flush of a folder.
    return win32::IsFlushNotOffered(error) ? 0 : error;
}

DWORD FlushWrittenIn(const std::wstring& folder, const std::vector<std::wstring>& filesWritten,
                     const std::function<DWORD(const std::wstring&)>& flushFolder) {
    const DWORD error = flushFolder(folder);
    if (!IsRefusal(error)) return error;
    // Refused: what the run wrote there is flushed file by file.
    for (const std::wstring& file : filesWritten)
        if (const DWORD fileError = FlushFile(file)) return fileError;
    return 0;
}

VolumeRules RulesOfFileSystem(std::string_view fileSystemName) {
    std::string name(fileSystemName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    VolumeRules rules;
    rules.ignoresCase = true;
    rules.windowsNames = true;
    if (name == "FAT" || name == "FAT12" || name == "FAT16" || name == "FAT32") {
        rules.largestFile = kFat32LargestFile;
        // FAT keeps wall times, which Windows reads and writes with the
        // offset in force now (VolumeRulesAt tells it). exFAT keeps the
        // offset with each time.
        rules.wallClockTimes = true;
    }
    return rules;
}

}  // namespace win32

Result<std::wstring> Win32FileSystem::NearestFolder(std::string_view path) const {
    auto location = Locate(path);
    if (!location) return location.failure();
    if (!DriveExists(location->letter)) return MakeFailure(FailureKind::PathNotFound, "no such drive");
    // A destination is often made by the run itself: before, its volume is
    // that of a folder above it.
    std::wstring folder = location->host;
    for (;;) {
        const DWORD attributes = ::GetFileAttributesW(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return folder;
        const DWORD error = attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : 0;
        if (error != 0 && !win32::IsMissing(error)) return win32::HostFailure(error, folder);
        std::wstring parent = win32::ParentOf(folder);
        if (parent == folder) return win32::HostFailure(error != 0 ? error : ERROR_PATH_NOT_FOUND, folder);
        folder = std::move(parent);
    }
}

Result<std::uint64_t> Win32FileSystem::FreeSpaceAt(std::string_view path) {
    auto folder = NearestFolder(path);
    if (!folder) return folder.failure();
    // The bytes this user may write, quotas counted.
    ULARGE_INTEGER availableToCaller;
    if (!::GetDiskFreeSpaceExW(folder->c_str(), &availableToCaller, nullptr, nullptr))
        return win32::HostFailure(::GetLastError(), *folder);
    return static_cast<std::uint64_t>(availableToCaller.QuadPart);
}

Result<VolumeRules> Win32FileSystem::VolumeRulesAt(std::string_view path) {
    auto nearest = NearestFolder(path);
    if (!nearest) return nearest.failure();
    const std::wstring& folder = *nearest;
    // The volume, not the drive: a folder may be another volume's mount point.
    std::wstring volume(folder.size() + 2, L'\0');
    if (!::GetVolumePathNameW(folder.c_str(), volume.data(), static_cast<DWORD>(volume.size())))
        return win32::HostFailure(::GetLastError(), folder);
    volume.resize(std::wcslen(volume.c_str()));
    wchar_t fileSystem[MAX_PATH + 1];
    if (!::GetVolumeInformationW(volume.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem, MAX_PATH + 1))
        return win32::HostFailure(::GetLastError(), volume);
    VolumeRules rules = win32::RulesOfFileSystem(win32::Narrow(fileSystem));
    if (rules.wallClockTimes) {
        FILETIME now;
        ::GetSystemTimeAsFileTime(&now);
        rules.wallClockOffset = HostUtcOffsetAt(FromFileTime(now));
    }
    // The cluster, which a file of one byte takes whole.
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (::GetDiskFreeSpaceW(volume.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters) &&
        sectorsPerCluster > 0 && bytesPerSector > 0)
        rules.allocationUnit = std::uint64_t{sectorsPerCluster} * bytesPerSector;
    return rules;
}

void Win32FileSystem::NoteWrittenIn(const std::wstring& host) {
    std::wstring folder = win32::ParentOf(host);
    // A run writes folder after folder: most files land in the last one noted.
    if (writtenFolders_.empty() || writtenFolders_.back() != folder) writtenFolders_.push_back(std::move(folder));
    writtenFiles_.push_back(host);
}

Status Win32FileSystem::Flush(std::string_view path, const std::function<void()>& whileWaiting) {
    auto location = Locate(path);
    if (!location) return location.failure();
    auto root = Locate(std::string{location->letter, ':', '\\'});
    if (!root) return root.failure();
    if (!DriveExists(location->letter))
        return MakeFailure(FailureKind::OtherFailure, kDeviceUnavailable, "no such drive");

    std::vector<std::wstring> folders;
    std::erase_if(writtenFolders_, [&](std::wstring& folder) {
        if (!IsInside(folder, root->host)) return false;
        if (folder != root->host) folders.push_back(std::move(folder));
        return true;
    });
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    // The files written on this drive, by folder, for a folder whose own
    // flush is refused.
    std::vector<std::wstring> files;
    std::erase_if(writtenFiles_, [&](std::wstring& file) {
        if (!IsInside(file, root->host)) return false;
        files.push_back(std::move(file));
        return true;
    });
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    const auto writtenIn = [&files](const std::wstring& folder) {
        std::vector<std::wstring> in;
        for (const std::wstring& file : files)
            if (win32::ParentOf(file) == folder) in.push_back(file);
        return in;
    };
    for (const std::wstring& folder : folders) {
        if (const DWORD error = win32::FlushWrittenIn(folder, writtenIn(folder), win32::FlushFolder))
            return win32::HostFailure(error, folder);
        if (whileWaiting) whileWaiting();
    }
    // Last the root, which on FAT flushes the whole volume. Its absence is
    // that of the stick.
    if (const DWORD error = win32::FlushWrittenIn(root->host, writtenIn(root->host), win32::FlushFolder))
        return win32::HostFailure(error, root->host);
    if (::GetFileAttributesW(root->host.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return MakeFailure(FailureKind::OtherFailure, kDeviceUnavailable, win32::SystemMessage(error));
    }
    return {};
}

}  // namespace pilkor
