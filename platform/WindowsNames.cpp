#include "platform/WindowsNames.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/WinPath.h"

namespace pilkor {

namespace {

// The private-use character (U+F05C) that stands, in a Windows-form name, for
// a "\" that a Linux name holds.
constexpr std::string_view kPrivateBackslash = "\xEF\x81\x9C";

constexpr std::array<std::string_view, 22> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// One code point of UTF-8 text at `at`, and its length; a byte that starts
// no valid sequence counts as itself, one byte long.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    length = 1;
    if (lead < 0x80) return lead;
    const std::size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (more == 0 || lead > 0xF4) return lead;
    char32_t point = lead & (0x3F >> more);
    for (std::size_t k = 1; k <= more; ++k) {
        if (at + k >= text.size() || (byte(at + k) & 0xC0) != 0x80) return lead;
        point = (point << 6) | (byte(at + k) & 0x3F);
    }
    length = more + 1;
    return point;
}

void Encode(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Upper case, for the alphabets a person's file names are written in.
char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;  // Latin-1: à to þ
    if (c == 0xFF) return 0x178;                                 // ÿ
    // Latin Extended-A: pairs, upper case first, but for ı and the odd run
    // from Ĺ to Ň and from Ź to Ž.
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddPairs) return (c % 2 == 0) ? c - 1 : c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek α to ω
    if (c == 0x3C2) return 0x3A3;                                 // final ς
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic а to я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;                // ѐ to џ
    return c;
}

// UTF-16 units of UTF-8 text.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        units += DecodeAt(text, at, length) >= 0x10000 ? 2 : 1;
        at += length;
    }
    return units;
}

}  // namespace

std::optional<std::string> WhyWindowsRefusesName(std::string_view name) {
    for (std::size_t at = 0; at < name.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(name[at]);
        if (c < 0x20) return std::string("Caractère invisible interdit sur ce disque");
        if (std::string_view(":?*\"<>|\\/").find(static_cast<char>(c)) != std::string_view::npos)
            return "Caractère interdit sur ce disque : « " + std::string(1, static_cast<char>(c)) + " »";
        if (name.substr(at).starts_with(kPrivateBackslash))
            return std::string("Caractère interdit sur ce disque : « \\ »");
    }
    if (!name.empty() && (name.back() == '.' || name.back() == ' '))
        return std::string("Nom finissant par un point ou une espace, interdit sur ce disque");
    // A device name stays one with an extension ("CON.txt"), and with blanks
    // before the dot.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    const std::string upper = winpath::UpperAscii(stem);
    for (const std::string_view device : kDeviceNames)
        if (upper == device) return "Nom réservé par Windows : " + std::string(stem);
    if (Utf16Length(name) > 255) return std::string("Nom trop long pour ce disque");
    return std::nullopt;
}

std::string FoldedName(std::string_view name) {
    // Most names are plain ASCII: folded in place, as Upper folds them, up to
    // the first other byte; eight bytes at a time, since every copy's source
    // and destination paths are folded whole.
    std::string folded(name);
    std::size_t at = 0;
    constexpr std::uint64_t kEachByte = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x80 * kEachByte;
    for (; at + 8 <= folded.size(); at += 8) {
        std::uint64_t bytes;
        std::memcpy(&bytes, folded.data() + at, 8);
        if (bytes & kHighBits) break;
        // Each byte is below 0x80, so no sum below carries into the next
        // byte: the high bit tells ">= 'a'" and "> 'z'" byte by byte.
        const std::uint64_t fromA = bytes + (0x80 - 'a') * kEachByte;
        const std::uint64_t pastZ = bytes + (0x80 - 'z' - 1) * kEachByte;
        const std::uint64_t lower = fromA & ~pastZ & kHighBits;
        bytes -= lower >> 2;  // 0x80 >> 2 is the distance from 'a' to 'A'
        std::memcpy(folded.data() + at, &bytes, 8);
    }
    for (; at < folded.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(folded[at]);
        if (c >= 0x80) break;
        if (c >= 'a' && c <= 'z') folded[at] = static_cast<char>(c - 0x20);
    }
    if (at == folded.size()) return folded;
    folded.resize(at);
    while (at < name.size()) {
        if (const unsigned char c = static_cast<unsigned char>(name[at]); c < 0x80) {
            folded += static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
            ++at;
            continue;
        }
        std::size_t length = 0;
        const char32_t point = DecodeAt(name, at, length);
        if (length == 1 && point >= 0x80)
            folded += name[at];  // not UTF-8: the byte as it is
        else
            Encode(Upper(point), folded);
        at += length;
    }
    return folded;
}

}  // namespace pilkor
