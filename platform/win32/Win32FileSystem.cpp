#include "platform/win32/Win32FileSystem.h"

#include <winnetwk.h>

#include <utility>

#include "platform/HostFileSystem.h"
#include "platform/WinPath.h"
#include "platform/win32/Win32Errors.h"

namespace pilkor {

namespace {

// 100-nanosecond ticks from 1601 to 1970.
constexpr std::int64_t kTicksTo1970 = 116444736000000000;
constexpr std::int64_t kTicksPerSecond = 10000000;

// The folder of the running program, in Windows form.
std::string ExecutableFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return "C:\\";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    if (path.starts_with(L"\\\\?\\")) path.erase(0, 4);
    const auto cut = path.rfind(L'\\');
    if (cut == std::wstring::npos) return "C:\\";
    return std::string(winpath::WithoutTrailingSeparator(win32::Narrow(path.substr(0, cut + 1))));
}

// What the drive list shows beside the letter: the volume's name, the share
// of a network drive, nothing for a drive without a disk.
std::string DriveLabel(char letter, UINT type) {
    const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
    if (type == DRIVE_REMOTE) {
        const wchar_t device[] = {static_cast<wchar_t>(letter), L':', L'\0'};
        wchar_t remote[MAX_PATH + 1];
        DWORD size = MAX_PATH + 1;
        if (::WNetGetConnectionW(device, remote, &size) == NO_ERROR) return win32::Narrow(remote);
    }
    // A floppy drive would spin for seconds; the other drives without a disk
    // answer at once (the error mode keeps Windows' "no disk" box away).
    if (type == DRIVE_REMOVABLE && (letter == 'A' || letter == 'B')) return {};
    wchar_t name[MAX_PATH + 1];
    if (::GetVolumeInformationW(root, name, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) {
        return win32::Narrow(name);
    }
    return {};
}

}  // namespace

FileTime FromFileTime(const FILETIME& time) {
    const std::int64_t ticks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    const std::int64_t since1970 = ticks - kTicksTo1970;
    // To the second, rounding down before 1970 as after.
    return since1970 >= 0 ? since1970 / kTicksPerSecond : -((-since1970 + kTicksPerSecond - 1) / kTicksPerSecond);
}

FILETIME ToFileTime(FileTime seconds) {
    const auto ticks = static_cast<std::uint64_t>(seconds * kTicksPerSecond + kTicksTo1970);
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

std::unique_ptr<FileSystem> MakeHostFileSystem() { return std::make_unique<Win32FileSystem>(ExecutableFolder()); }

Win32FileSystem::Win32FileSystem(std::string programDirectory, std::vector<win32::DriveRoot> roots)
    : programDirectory_(std::move(programDirectory)), roots_(std::move(roots)) {
    // A card reader without a card or a stick pulled out gives a failure,
    // not Windows' box asking for a disk.
    // Once per process: the flag is there only to run the call once.
    [[maybe_unused]] static const bool errorModeSet = [] {
        ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        return true;
    }();
}

std::vector<DriveInfo> Win32FileSystem::Drives() const {
    std::vector<DriveInfo> drives;
    if (!roots_.empty()) {
        for (const win32::DriveRoot& root : roots_) drives.push_back({root.letter, root.label});
        return drives;
    }
    const DWORD present = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(present & (1u << i))) continue;
        const char letter = static_cast<char>('A' + i);
        const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
        drives.push_back({letter, DriveLabel(letter, ::GetDriveTypeW(root))});
    }
    return drives;
}

bool Win32FileSystem::DriveExists(char letter) const {
    if (!roots_.empty()) {
        for (const win32::DriveRoot& root : roots_) {
            if (root.letter == letter) return true;
        }
        return false;
    }
    return letter >= 'A' && letter <= 'Z' && (::GetLogicalDrives() & (1u << (letter - 'A')));
}

Result<win32::Location> Win32FileSystem::Locate(std::string_view path) const {
    return win32::Locate(path, programDirectory_, roots_);
}

std::optional<std::string> Win32FileSystem::HostPathOf(std::string_view path) const {
    auto location = Locate(path);
    if (!location || !DriveExists(location->letter)) return std::nullopt;
    return std::move(location).value().hostPath;
}

Result<FileStatus> Win32FileSystem::Stat(std::string_view path) {
    auto location = Locate(path);
    if (!location) return location.failure();
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(location->host.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = ::GetLastError();
        // A drive no letter holds is a missing path, whatever the system says.
        if (!DriveExists(location->letter)) return MakeFailure(FailureKind::PathNotFound, win32::SystemMessage(error));
        return win32::HostFailure(error, location->host);
    }
    FILETIME modified = data.ftLastWriteTime;
    std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    const bool isFolder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // A link to a file tells its own size and time: those of its target are
    // what a copy writes.
    if (!isFolder && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        const HANDLE file =
            ::CreateFileW(location->host.c_str(), FILE_READ_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
        FILE_BASIC_INFO target;
        LARGE_INTEGER length;
        if (file != INVALID_HANDLE_VALUE &&
            ::GetFileInformationByHandleEx(file, FileBasicInfo, &target, sizeof target) &&
            ::GetFileSizeEx(file, &length)) {
            modified = {target.LastWriteTime.LowPart, static_cast<DWORD>(target.LastWriteTime.HighPart)};
            size = static_cast<std::uint64_t>(length.QuadPart);
        }
        if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
    }
    FileStatus status;
    status.isFolder = isFolder;
    status.modified = FromFileTime(modified);
    status.size = isFolder ? 0 : size;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) status.attributes |= kAttrReadOnly;
    if (isFolder) status.attributes |= kAttrFolder;
    return status;
}

Status Win32FileSystem::Delete(std::string_view path) {
    auto location = Locate(path);
    if (!location) return location.failure();
    // Windows refuses a read-only file itself; Wine's root does not always.
    const DWORD attributes = ::GetFileAttributesW(location->host.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return MakeFailure(FailureKind::OtherFailure, kPermissionDenied, "read-only file");
    if (!::DeleteFileW(location->host.c_str())) return win32::HostFailure(::GetLastError(), location->host);
    NoteWrittenIn(location->host);
    return {};
}

Status Win32FileSystem::CreateFolder(std::string_view path) {
    auto location = Locate(path);
    if (!location) return location.failure();
    if (!::CreateDirectoryW(location->host.c_str(), nullptr))
        return win32::HostFailure(::GetLastError(), location->host);
    NoteWrittenIn(location->host);
    return {};
}

}  // namespace pilkor
