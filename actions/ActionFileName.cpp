#include <array>
#include <string>

#include "actions/PairActions.h"
#include "platform/WinPath.h"

namespace pilkor {

std::string ActionFilePath(std::string_view programDirectory, std::string_view FICinfo) {
    return winpath::Join(programDirectory, FICinfo);
}

std::string ResolveRoot(std::string_view line, std::string_view programDirectory) {
    if (line.size() >= 4 && winpath::UpperAscii(line.substr(0, 4)) == "ROOT" && !programDirectory.empty())
        return std::string(1, programDirectory[0]) + std::string(line.substr(4));
    return std::string(line);
}

namespace {

bool IsForbiddenInName(unsigned char c) {
    if (c < 0x20 || c == 0x7F) return true;
    switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            return false;
    }
}

// Windows opens a device, not a file, for these names whatever follows the
// first dot ("CON.txt", "nul .txt").
bool IsDeviceName(std::string_view FICinfo) {
    std::string_view base = FICinfo.substr(0, FICinfo.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    const std::string upper = winpath::UpperAscii(base);
    static constexpr std::array<std::string_view, 4> kDevices{"CON", "PRN", "AUX", "NUL"};
    for (auto device : kDevices)
        if (upper == device) return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '0' &&
           upper[3] <= '9';
}

// What the user typed before the ".txt" the picker adds: blanks and dots
// alone name nothing a user could find again in the list.
bool HasBlankDesignation(std::string_view FICinfo) {
    constexpr std::string_view kExtension = ".txt";
    if (FICinfo.size() <= kExtension.size()) return false;
    if (winpath::UpperAscii(FICinfo.substr(FICinfo.size() - kExtension.size())) != ".TXT") return false;
    std::string_view designation = FICinfo.substr(0, FICinfo.size() - kExtension.size());
    return designation.find_first_not_of(" .") == std::string_view::npos;
}

}  // namespace

bool IsSafeActionFileName(std::string_view FICinfo) {
    if (FICinfo.empty()) return false;
    for (unsigned char c : FICinfo)
        if (IsForbiddenInName(c)) return false;
    // Windows drops trailing dots and blanks, so "x.txt." would be another
    // file there; this also keeps out "." and "..".
    if (FICinfo.back() == '.' || FICinfo.back() == ' ') return false;
    return !IsDeviceName(FICinfo) && !HasBlankDesignation(FICinfo);
}

}  // namespace pilkor
