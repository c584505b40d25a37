// Text files of the Windows backend: read as UTF-8, UTF-16 after a
// byte-order mark, or else in the system's code page; written in the
// system's code page when it holds every character, else in UTF-8 with a
// byte-order mark, so that they read back the same.
#include "platform/win32/Win32Text.h"

#include <algorithm>

#include "platform/TextLines.h"
#include "platform/win32/Win32Errors.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Handle.h"
#include "platform/win32/Win32Replace.h"

namespace pilkor {

namespace win32 {

std::string AnsiToUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
    return Narrow(wide);
}

std::string TextFileBytes(const std::string& utf8) {
    if (utf8.empty() || ::GetACP() == CP_UTF8) return utf8;
    const std::wstring wide = Wide(utf8);
    BOOL usedDefault = FALSE;
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                             nullptr, 0, nullptr, &usedDefault);
    std::string ansi(static_cast<std::size_t>(std::max(length, 0)), '\0');
    if (length > 0 && !usedDefault &&
        ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), ansi.data(),
                              length, nullptr, &usedDefault) == length &&
        !usedDefault &&
        // Bytes of the code page that happen to be UTF-8 would read back as UTF-8.
        (ansi == utf8 || !IsValidUtf8(ansi)))
        return ansi;
    return "\xEF\xBB\xBF" + utf8;
}

}  // namespace win32

Result<std::vector<std::string>> Win32FileSystem::ReadLines(std::string_view path, std::size_t maxLines) {
    auto location = Locate(path);
    if (!location) return location.failure();
    const win32::Handle file(::CreateFileW(location->host.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.ok()) return win32::OpenFailure(::GetLastError(), location->host);

    return ReadTextLines(
        [&](std::span<char> buffer) -> Result<std::size_t> {
            DWORD got = 0;
            if (!::ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
                return win32::HostFailure(::GetLastError(), location->host);
            return std::size_t{got};
        },
        maxLines, kMaxTextLine, win32::AnsiToUtf8);
}

Status Win32FileSystem::WriteLines(std::string_view path, const std::vector<std::string>& lines) {
    return WriteText(path, lines, FILE_ATTRIBUTE_ARCHIVE);
}

Status Win32FileSystem::WriteMark(std::string_view path, const std::vector<std::string>& lines) {
    return WriteText(path, lines, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
}

Status Win32FileSystem::WriteText(std::string_view path, const std::vector<std::string>& lines, DWORD attributes) {
    auto location = Locate(path);
    if (!location) return location.failure();
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    const std::string bytes = win32::TextFileBytes(text);

    auto there = win32::CheckReplaceable(location->host);
    if (!there) return there.failure();
    // Another process writing the same file meanwhile has a temporary file
    // of its own: neither write is refused for the other's.
    auto created = win32::TemporaryFile::Create(location->host, win32::TemporaryName::OfThisProcess);
    if (!created) return created.failure();
    win32::TemporaryFile out = std::move(created).value();
    DWORD put = 0;
    if (!bytes.empty() && (!::WriteFile(out.handle(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) ||
                           put != bytes.size()))
        return win32::HostFailure(::GetLastError(), location->host);
    // An action file on a stick is written as a copy is: whole on the
    // device before it takes its name, hidden until then.
    if (Status durable = out.WriteThrough(); !durable) return durable;
    auto placed = out.PutInPlace(*there);
    if (!placed) return placed.failure();
    out.SetPlacedAttributes(attributes);
    NoteWrittenIn(location->host);
    return {};
}

Result<UpdateHold> Win32FileSystem::HoldUpdate(std::string_view path) {
    auto location = Locate(path);
    if (!location) return location.failure();
    // The hold is a file of its own held open with no sharing: the file
    // updated is replaced by a rename at each write. Left in place (hidden),
    // so that a hold is never lost to a removal under way.
    const HANDLE file = ::CreateFileW(win32::HoldPathFor(location->host).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION) return UpdateHold();
        return win32::HostFailure(error, location->host);
    }
    return UpdateHold::Held([file] { ::CloseHandle(file); });
}

}  // namespace pilkor
