#pragma once
// Plain-text work on Windows-form paths ("C:\Photos", the root "C:\").
// Nothing here touches the disk.

#include <string>
#include <string_view>
#include <vector>

namespace pilkor::winpath {

// "C:\" (any letter): a drive root, which keeps its trailing backslash.
bool IsDriveRoot(std::string_view path);
// "C:" followed by anything: the path names its drive.
bool HasDrive(std::string_view path);
// Folder and name with exactly one "\" between them.
std::string Join(std::string_view folder, std::string_view name);
// The path without a trailing "\", except for a drive root (a view into it).
std::string_view WithoutTrailingSeparator(std::string_view path);
// What follows the last "\" (the whole path when there is none; a view into it).
std::string_view NameOf(std::string_view path);
// What precedes the last "\" (a drive root keeps its "\"); empty when none.
std::string FolderOf(std::string_view path);
// The same, as a part of `path`.
std::string_view FolderPartOf(std::string_view path);
// The path is the folder or lies inside it, by text: "C:\Photos\2024" is in
// "C:\Photos" and in "C:\", "C:\Photos2" is not in "C:\Photos".
bool IsSameOrInside(std::string_view path, std::string_view folder);
// ASCII upper case, as the program compares drive letters and prefixes.
char UpperLetter(char c);
std::string UpperAscii(std::string_view text);
// The root of a drive: "C:\" for 'C'; for a path that names its drive
// ("C:\Photos", "c:x"), the root of that drive, the letter as written.
std::string DriveRoot(char letter);
std::string DriveRootOf(std::string_view path);

// "\" or "/": Windows takes either between names.
bool IsSeparator(char c);
// A path with no drive or no root ("x", "\x", "C:x") completed from
// currentFolder ("C:\Pilkor") as text: "C:x" is on the current folder when
// that is on C:, else on C:'s root. A full path is returned as it is.
std::string Complete(std::string_view path, std::string_view currentFolder);
// The names of a path, read as Windows reads them: runs of separators count
// as one, "." is no name and ".." takes back the name before it, never
// climbing above the root. "\a\\.\b\..\c\" gives "a", "c".
std::vector<std::string_view> Names(std::string_view path);
// A search path cut where a search reads it: the folder searched, with its
// last separator ("C:\\src\\", "C:" for "C:x", "" for a bare name), and the
// name or pattern after it.
struct SearchPath {
    std::string_view folder;
    std::string_view name;
};
SearchPath SplitSearch(std::string_view path);

}  // namespace pilkor::winpath
