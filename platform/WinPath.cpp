/*
 * Works on Windows-form paths purely as strings: it tests for a drive, joins paths, splits them
 * into folder and name, checks containment, completes relative paths against a current folder, and
 * cuts paths into names or search parts. A drive root such as "C:\" is the one form that keeps its
 * trailing backslash, and FolderPartOf, WithoutTrailingSeparator and IsSameOrInside each keep that
 * rule. The string_view results point into the caller's text.
 */
#include "platform/WinPath.h"

#include <cctype>

namespace pilkor::winpath {

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool IsDriveRoot(std::string_view path) { return path.size() == 3 && HasDrive(path) && path[2] == '\\'; }

std::string Join(std::string_view folder, std::string_view name) {
    while (!name.empty() && name.front() == '\\') name.remove_prefix(1);
    const bool separated = !folder.empty() && folder.back() == '\\';
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined += folder;
    if (!separated) joined += '\\';
    joined += name;
    return joined;
}

std::string_view WithoutTrailingSeparator(std::string_view path) {
    while (path.size() > 1 && path.back() == '\\' && !IsDriveRoot(path)) path.remove_suffix(1);
    return path;
}

std::string_view NameOf(std::string_view path) {
    auto cut = path.rfind('\\');
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string_view FolderPartOf(std::string_view path) {
    auto cut = path.rfind('\\');
    if (cut == std::string_view::npos) return {};
    // A cut right after "C:" keeps the backslash, so the folder of "C:\x" is the root "C:\", not
    // "C:".
    if (cut == 2 && HasDrive(path)) return path.substr(0, 3);
    return path.substr(0, cut);
}

std::string FolderOf(std::string_view path) { return std::string(FolderPartOf(path)); }

bool IsSameOrInside(std::string_view path, std::string_view folder) {
    if (path == folder) return true;
    const std::string_view above = WithoutTrailingSeparator(folder);
    // The folder is compared without its trailing separator, so the character after it must be a
    // "\": "C:\Photos2" fails at '2'. A drive root keeps its "\", so anything longer under it
    // passes. The comparison is by bytes and so case-sensitive.
    return path.size() > above.size() && path.starts_with(above) &&
           (above.ends_with('\\') || path[above.size()] == '\\');
}

char UpperLetter(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperLetter(c);
    return upper;
}

std::string DriveRoot(char letter) { return {letter, ':', '\\'}; }

std::string DriveRootOf(std::string_view path) { return DriveRoot(path.empty() ? '\0' : path[0]); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Complete(std::string_view path, std::string_view currentFolder) {
    if (HasDrive(path)) {
        const std::string_view rest = path.substr(2);
        if (!rest.empty() && IsSeparator(rest.front())) return std::string(path);
        // For "C:x" on the current folder's drive, the letters are compared ignoring case: with
        // "c:\Pilkor" it gives "c:\Pilkor\x", and "C:" alone gives the current folder itself.
        if (HasDrive(currentFolder) && UpperLetter(currentFolder[0]) == UpperLetter(path[0])) {
            return rest.empty() ? std::string(currentFolder) : Join(currentFolder, rest);
        }
        return Join(DriveRootOf(path), rest);
    }
    if (!HasDrive(currentFolder)) return std::string(path);
    // A rooted path without a drive takes the current folder's drive: "\x" with "C:\Pilkor" gives
    // "C:\x".
    if (!path.empty() && IsSeparator(path.front())) return std::string(currentFolder.substr(0, 2)) + std::string(path);
    return Join(currentFolder, path);
}

std::vector<std::string_view> Names(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && IsSeparator(path[i])) ++i;
        const std::size_t start = i;
        while (i < path.size() && !IsSeparator(path[i])) ++i;
        const std::string_view name = path.substr(start, i - start);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!names.empty()) names.pop_back();
            continue;
        }
        names.push_back(name);
    }
    return names;
}

SearchPath SplitSearch(std::string_view path) {
    if (const auto cut = path.find_last_of("\\/"); cut != std::string_view::npos)
        return {path.substr(0, cut + 1), path.substr(cut + 1)};
    if (HasDrive(path)) return {path.substr(0, 2), path.substr(2)};
    return {{}, path};
}

}  // namespace pilkor::winpath
