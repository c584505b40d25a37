#include "platform/win32/Win32Paths.h"

#include <cctype>

#include "platform/WinPath.h"

namespace pilkor::win32 {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point at text[i] and its length in bytes; 0 bytes for no UTF-8.
// Surrogates are let through: they stand for a half pair of a Windows name.
std::size_t DecodeOne(std::string_view text, std::size_t i, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length;
    char32_t min;
    if (lead < 0x80) { code = lead; return 1; }
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; min = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; min = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; min = 0x10000; }
    else return 0;
    if (i + length > text.size()) return 0;
    code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    return code < min || code > 0x10FFFF ? 0 : length;
}

}  // namespace

std::wstring Wide(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code;
        const std::size_t length = DecodeOne(utf8, i, code);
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
    const std::vector<std::string_view> names = winpath::Names(std::string_view(full).substr(2));
    for (std::string_view name : names) {
        // A NUL would cut the path short, a ":" would name a stream of a file.
        if (name.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos)
            return MakeFailure(FailureKind::OtherFailure, "Nom de fichier incorrect", {});
    }
    Location location;
    location.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(full[0])));
    location.isDriveRoot = names.empty();
    if (roots.empty()) {
        location.hostPath = {location.letter, ':'};
        if (names.empty()) location.hostPath += '\\';
    } else {
        const DriveRoot* drive = nullptr;
        for (const DriveRoot& each : roots) {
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

std::wstring LongPath(std::string_view fullPath) {
    return std::wstring(kLongPrefix) + Wide(fullPath);
}

std::wstring ParentOf(const std::wstring& host) {
    const auto cut = host.rfind(L'\\');
    if (cut == std::wstring::npos || cut < kLongPrefix.size()) return host;
    std::wstring parent = host.substr(0, cut);
    if (parent.back() == L':') parent += L'\\';
    return parent;
}

}  // namespace pilkor::win32
