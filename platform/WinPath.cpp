#include "platform/WinPath.h"

#include <cctype>

namespace pilkor::winpath {

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool IsDriveRoot(std::string_view path) {
    return path.size() == 3 && HasDrive(path) && path[2] == '\\';
}

std::string Join(std::string_view folder, std::string_view name) {
    std::string joined(folder);
    while (!name.empty() && name.front() == '\\') name.remove_prefix(1);
    if (joined.empty() || joined.back() != '\\') joined += '\\';
    joined += name;
    return joined;
}

std::string WithoutTrailingSeparator(std::string_view path) {
    while (path.size() > 1 && path.back() == '\\' && !IsDriveRoot(path)) path.remove_suffix(1);
    return std::string(path);
}

std::string NameOf(std::string_view path) {
    auto cut = path.rfind('\\');
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string FolderOf(std::string_view path) {
    auto cut = path.rfind('\\');
    if (cut == std::string_view::npos) return {};
    if (cut == 2 && HasDrive(path)) return std::string(path.substr(0, 3));
    return std::string(path.substr(0, cut));
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace pilkor::winpath
