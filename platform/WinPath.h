#pragma once
// Plain-text work on Windows-form paths ("C:\Photos", the root "C:\").
// Nothing here touches the disk.

#include <string>
#include <string_view>

namespace pilkor::winpath {

// "C:\" (any letter): a drive root, which keeps its trailing backslash.
bool IsDriveRoot(std::string_view path);
// "C:" followed by anything: the path names its drive.
bool HasDrive(std::string_view path);
// Folder and name with exactly one "\" between them.
std::string Join(std::string_view folder, std::string_view name);
// The path without a trailing "\", except for a drive root.
std::string WithoutTrailingSeparator(std::string_view path);
// What follows the last "\" (the whole path when there is none).
std::string NameOf(std::string_view path);
// What precedes the last "\" (a drive root keeps its "\"); empty when none.
std::string FolderOf(std::string_view path);
// ASCII upper case, as the program compares drive letters and prefixes.
std::string UpperAscii(std::string_view text);

}  // namespace pilkor::winpath
