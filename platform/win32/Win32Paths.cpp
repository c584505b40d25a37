/*
 * Converts between the program's UTF-8 Windows paths and the wide "\\?\" paths that Win32 calls
 * take. Wide and Narrow convert text one code point at a time. Locate completes and checks a path,
 * maps its drive letter (through test roots when given) and builds both forms, the wide one by
 * LongPath. ParentOf walks a wide host path upward.
 */
#include "platform/win32/Win32Paths.h"

#include "platform/TextLines.h"
#include "platform/WinPath.h"

namespace pilkor::win32 {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";

}  // namespace

// Code points above U+FFFF become a surrogate pair: U+1F600 gives 0xD83D then 0xDE00.
std::wstring Wide(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code;
        const std::size_t length = Utf8SequenceAt(utf8, i, code);
        // A byte that starts no valid sequence becomes U+FFFD, and the scan moves on by one byte
        // only.
        if (length == 0) {
            out += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        i += length;
        if (code < 0x10000) {
            out += static_cast<wchar_t>(code);
        } else {
            out += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Narrow(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const char32_t unit = static_cast<char16_t>(wide[i]);
        // A high surrogate joins the next unit only when that unit is a low surrogate; a lone half
        // goes to AppendUtf8 as a code point of its own.
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size() &&
                          static_cast<char16_t>(wide[i + 1]) >= 0xDC00 && static_cast<char16_t>(wide[i + 1]) <= 0xDFFF;
        if (pair) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (static_cast<char16_t>(wide[i + 1]) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

Result<Location> Locate(std::string_view path, std::string_view currentFolder, const std::vector<DriveRoot>& roots) {
    const std::string full = winpath::Complete(path, currentFolder);
    if (!winpath::HasDrive(full)) return MakeFailure(FailureKind::PathNotFound);
    // Skips the "X:" that HasDrive has just checked.
    const std::vector<std::string_view> names = winpath::Names(std::string_view(full).substr(2));
    for (std::string_view name : names) {
        // A NUL would cut the path short, a ":" would name a stream of a file.
        if (name.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos)
            return MakeFailure(FailureKind::OtherFailure, kBadFileName, {});
    }
    Location location;
    location.letter = winpath::UpperLetter(full[0]);
    location.isDriveRoot = names.empty();
    if (roots.empty()) {
        location.hostPath = {location.letter, ':'};
        // Only the root gets a separator here; for any other path the loop below adds one before
        // each name.
        if (names.empty()) location.hostPath += '\\';
    } else {
        const DriveRoot* drive = nullptr;
        for (const DriveRoot& each : roots) {
            // When two roots share a letter, the last one wins.
            if (each.letter == location.letter) drive = &each;
        }
        if (!drive) return MakeFailure(FailureKind::PathNotFound);
        location.hostPath = drive->root;
    }
    for (std::string_view name : names) {
        location.hostPath += '\\';
        location.hostPath += name;
    }
    location.host = LongPath(location.hostPath);
    return location;
}

std::wstring LongPath(std::string_view fullPath) { return std::wstring(kLongPrefix) + Wide(fullPath); }

std::wstring ParentOf(const std::wstring& host) {
    const auto cut = host.rfind(L'\\');
    // A path with no separator past the prefix comes back unchanged.
    if (cut == std::wstring::npos || cut < kLongPrefix.size()) return host;
    std::wstring parent = host.substr(0, cut);
    // "\\?\C:\a" cuts to "\\?\C:", which gets its separator back; "\\?\C:\" itself maps to itself,
    // which is how NearestFolder knows to stop.
    if (parent.back() == L':') parent += L'\\';
    return parent;
}

}  // namespace pilkor::win32
