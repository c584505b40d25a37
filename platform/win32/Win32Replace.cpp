#include "platform/win32/Win32Replace.h"

#include <cstring>
#include <cwchar>
#include <functional>
#include <utility>
#include <vector>

#include "platform/win32/Win32Errors.h"

namespace pilkor::win32 {

namespace {

constexpr std::size_t kMaxNameUnits = 255;
constexpr std::wstring_view kTemporarySuffix = L".pilkor-tmp";

// Another program holds the file open and lets nobody remove it: Windows
// says only "access denied" when a rename would replace it.
bool InUse(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_SHARING_VIOLATION;
    ::CloseHandle(file);
    return false;
}

// ".name" + suffix beside `path`, or a hash of the name where that would be
// longer than a name may be.
std::wstring HiddenPathFor(const std::wstring& path, std::wstring_view suffix) {
    const auto cut = path.rfind(L'\\') + 1;
    const std::wstring name = path.substr(cut);
    std::wstring hidden = L"." + name + std::wstring(suffix);
    if (hidden.size() > kMaxNameUnits) {
        wchar_t hash[24];
        std::swprintf(hash, 24, L"%016llx", static_cast<unsigned long long>(std::hash<std::wstring>{}(name)));
        hidden = L".pilkor-" + std::wstring(hash) + std::wstring(suffix);
    }
    return path.substr(0, cut) + hidden;
}

}  // namespace

std::wstring TemporaryPathFor(const std::wstring& destination, TemporaryName naming) {
    if (naming == TemporaryName::Shared) return HiddenPathFor(destination, kTemporarySuffix);
    return HiddenPathFor(destination, L"." + std::to_wstring(::GetCurrentProcessId()) + std::wstring(kTemporarySuffix));
}

std::wstring HoldPathFor(const std::wstring& path) { return HiddenPathFor(path, L".pilkor-hold"); }

Result<FileWas> CheckReplaceable(const std::wstring& destination) {
    const DWORD attributes = ::GetFileAttributesW(destination.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return FileWas::Absent;
        return DestinationFailure(error, destination);
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return HostFailure(ERROR_ACCESS_DENIED, destination);
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return MakeFailure(FailureKind::OtherFailure, kPermissionDenied, "read-only file");
    // Found before the copy is written: Windows would refuse the rename only
    // once the whole copy is written, and Wine would replace the file.
    if (InUse(destination)) return DestinationFailure(ERROR_SHARING_VIOLATION, destination);
    return FileWas::Present;
}

Result<TemporaryFile> TemporaryFile::Create(const std::wstring& destination, TemporaryName naming) {
    std::wstring temporary = TemporaryPathFor(destination, naming);
    constexpr DWORD kFlags = FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_SEQUENTIAL_SCAN;
    HANDLE handle =
        ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS, kFlags, nullptr);
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
        // Left by an interrupted run and made read-only or a system file since.
        ::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
        handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_ALWAYS, kFlags, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) return DestinationFailure(::GetLastError(), temporary);
    TemporaryFile file(handle, destination, std::move(temporary));
    // A file system that takes no such mark still has the destructor.
    file.marked_ = file.MarkForRemoval(true);
    return file;
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)),
      destination_(std::move(other.destination_)),
      temporary_(std::move(other.temporary_)),
      marked_(other.marked_),
      placed_(other.placed_) {}

TemporaryFile::~TemporaryFile() {
    if (handle_ == INVALID_HANDLE_VALUE) return;
    const bool removed = placed_ || MarkForRemoval(true);
    ::CloseHandle(handle_);
    if (!removed) ::DeleteFileW(temporary_.c_str());
}

bool TemporaryFile::MarkForRemoval(bool remove) {
    FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(remove)};
    return ::SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition, sizeof disposition);
}

Status TemporaryFile::SetTime(const FILETIME& lastWrite) {
    // Attributes left at 0 stay as they are: the file stays hidden.
    FILE_BASIC_INFO basic{};
    basic.LastWriteTime.LowPart = lastWrite.dwLowDateTime;
    basic.LastWriteTime.HighPart = static_cast<LONG>(lastWrite.dwHighDateTime);
    if (::SetFileInformationByHandle(handle_, FileBasicInfo, &basic, sizeof basic)) return {};
    return HostFailure(::GetLastError(), destination_);
}

Status TemporaryFile::WriteThrough() {
    if (::FlushFileBuffers(handle_)) return {};
    const DWORD error = ::GetLastError();
    if (IsFlushNotOffered(error)) return {};
    return HostFailure(error, destination_);
}

bool TemporaryFile::Rename(bool replace) {
    // The NT form of the destination: "\??\C:\..." for "\\?\C:\...".
    std::wstring target = destination_;
    target[1] = L'?';
    const std::size_t nameBytes = target.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = replace;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(rename->FileName, target.data(), nameBytes);
    return ::SetFileInformationByHandle(handle_, FileRenameInfo, rename, static_cast<DWORD>(buffer.size()));
}

Result<FileWas> TemporaryFile::PutInPlace(FileWas was) {
    // Unmarked just before it takes the name: a mark that stayed would
    // remove the file in place, after the one it replaced.
    if (marked_) {
        if (!MarkForRemoval(false)) return HostFailure(::GetLastError(), destination_);
        marked_ = false;
    }
    auto placed = TakeName(was);
    if (!placed) marked_ = MarkForRemoval(true);
    return placed;
}

Result<FileWas> TemporaryFile::TakeName(FileWas was) {
    if (Rename(was == FileWas::Present)) {
        placed_ = true;
        return was;
    }
    DWORD error = ::GetLastError();
    if (was == FileWas::Absent && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
        // A file appeared there meanwhile: replaced as any other.
        auto there = CheckReplaceable(destination_);
        if (!there) return there.failure();
        if (Rename(true)) {
            placed_ = true;
            return FileWas::Present;
        }
        error = ::GetLastError();
    }
    if (error == ERROR_ACCESS_DENIED && InUse(destination_)) error = ERROR_SHARING_VIOLATION;
    return DestinationFailure(error, destination_);
}

void TemporaryFile::SetPlacedAttributes(DWORD attributes) {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes;
    if (!::SetFileInformationByHandle(handle_, FileBasicInfo, &basic, sizeof basic))
        ::SetFileAttributesW(destination_.c_str(), attributes);
}

}  // namespace pilkor::win32
