/*
 * Maps Win32 errors to the program's failures. A missing entry becomes FileNotFound or
 * PathNotFound. Known errors get a fixed description beside the system's own message. The source,
 * destination, folder and open variants pick out their own cases first and hand the rest to
 * HostFailure. SystemMessage gives the Windows text with the error number appended.
 */
#include "platform/win32/Win32Errors.h"

#include "platform/win32/Win32Paths.h"

namespace pilkor::win32 {

namespace {

constexpr DWORD kDiskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, not in every SDK
constexpr const char* kNameTooLong = "Nom ou chemin trop long";

// Another program holds the file whole, or the range read. SourceFailure and DestinationFailure
// turn this into FileRefused of that one file rather than OtherFailure.
bool HeldByAnotherProgram(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE;
}

// Attributes that cannot be read also give false, so a path that cannot be queried never counts as
// a folder.
bool IsFolder(const std::wstring& host) {
    const DWORD attributes = ::GetFileAttributesW(host.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Groups errors by cause under one description each; nullptr leaves HostFailure with the system
// message alone.
const char* DescriptionOf(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
        case ERROR_NETWORK_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
        case ERROR_CANT_ACCESS_FILE:
            return kPermissionDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case kDiskQuotaExceeded:
            return kDiskFull;
        // A file larger than the destination's file system can hold (4 GiB on FAT).
        case ERROR_FILE_TOO_LARGE:
            return kFileTooLarge;
        case ERROR_NOT_READY:
        case ERROR_DEV_NOT_EXIST:
        case ERROR_NO_MEDIA_IN_DRIVE:
        case ERROR_DEVICE_NOT_CONNECTED:
        case ERROR_UNRECOGNIZED_VOLUME:
        case ERROR_NETNAME_DELETED:
        case ERROR_UNEXP_NET_ERR:
            return kDeviceUnavailable;
        case ERROR_CRC:
        case ERROR_SECTOR_NOT_FOUND:
        case ERROR_WRITE_FAULT:
        case ERROR_READ_FAULT:
        case ERROR_GEN_FAILURE:
        case ERROR_IO_DEVICE:
            return "Erreur d'entrée/sortie sur le périphérique";
        case ERROR_FILENAME_EXCED_RANGE:
            return kNameTooLong;
        case ERROR_TOO_MANY_OPEN_FILES:
            return "Trop de fichiers ouverts";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return kFileInUse;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return kBadFileName;
        default:
            return nullptr;
    }
}

}  // namespace

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY ||
           error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME;
}

bool IsFlushNotOffered(DWORD error) {
    return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER;
}

std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text, hence LocalFree below. On
    // failure text stays null and the message is empty.
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text ? std::wstring_view(text, length) : std::wstring_view());
    if (text) ::LocalFree(text);
    // Trailing line breaks and spaces are stripped so the number follows the words directly, as in
    // "... (32)" for error 32.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    // With no text from the system, a generic label still carries the number.
    std::string reason = message.empty() ? std::string("Erreur Windows") : Narrow(message);
    reason += " (";
    reason += std::to_string(error);
    reason += ')';
    return reason;
}

Failure HostFailure(DWORD error, const std::wstring& host) {
    // Windows says "file not found" for a path on a drive that is not there
    // (Wine also for a missing folder on the way): the folder decides.
    if (error == ERROR_FILE_NOT_FOUND) {
        // For C:\a\b.txt, when ParentOf gives a folder that exists the entry is FileNotFound;
        // otherwise the way to it is missing and it is PathNotFound.
        const FailureKind kind = IsFolder(ParentOf(host)) ? FailureKind::FileNotFound : FailureKind::PathNotFound;
        return MakeFailure(kind, SystemMessage(error));
    }
    // The other missing errors already say something on the way is absent, so no folder is
    // checked.
    if (IsMissing(error)) return MakeFailure(FailureKind::PathNotFound, SystemMessage(error));
    // The fixed description leads and the system message is kept as detail; an unmapped error
    // keeps only the system message.
    if (const char* description = DescriptionOf(error))
        return MakeFailure(FailureKind::OtherFailure, description, SystemMessage(error));
    return MakeFailure(FailureKind::OtherFailure, SystemMessage(error));
}

Failure FolderFailure(DWORD error, const std::wstring& host) {
    // For a folder, ERROR_INVALID_NAME is a missing path rather than the bad file name
    // DescriptionOf would give it.
    if (IsMissing(error) || error == ERROR_INVALID_NAME)
        return MakeFailure(FailureKind::PathNotFound, SystemMessage(error));
    return HostFailure(error, host);
}

Failure NotAFile() { return MakeFailure(FailureKind::OtherFailure, "a folder is no file"); }

Failure SourceFailure(DWORD error, const std::wstring& host) {
    if (HeldByAnotherProgram(error)) return MakeFailure(FailureKind::FileRefused, kFileInUse, SystemMessage(error));
    // Opening a folder as a source also reports access denied, so the attributes tell a folder
    // from a file the user may not read.
    if (error == ERROR_ACCESS_DENIED) {
        if (IsFolder(host)) return NotAFile();
        return MakeFailure(FailureKind::FileRefused, kSourceUnreadable, SystemMessage(error));
    }
    return HostFailure(error, host);
}

Failure DestinationFailure(DWORD error, const std::wstring& host) {
    const char* refused = nullptr;
    if (HeldByAnotherProgram(error))
        refused = kFileInUse;
    else if (error == ERROR_FILE_TOO_LARGE)
        refused = kFileTooLarge;
    else if (error == ERROR_INVALID_NAME || error == ERROR_BAD_PATHNAME)
        refused = kBadFileName;
    else if (error == ERROR_FILENAME_EXCED_RANGE)
        refused = kNameTooLong;
    // A full disk or a failing device is not a refusal: HostFailure still describes it through
    // DescriptionOf.
    if (refused) return MakeFailure(FailureKind::FileRefused, refused, SystemMessage(error));
    return HostFailure(error, host);
}

Failure OpenFailure(DWORD error, const std::wstring& host) {
    // Windows opens no folder as a file and says "access denied".
    if (error == ERROR_ACCESS_DENIED && IsFolder(host)) return NotAFile();
    return HostFailure(error, host);
}

}  // namespace pilkor::win32
