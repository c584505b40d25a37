#pragma once
// Windows-form paths of the program (UTF-8 text, "C:\Photos") and the wide
// paths the Win32 calls take ("\\?\C:\Photos").

#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace pilkor::win32 {

// UTF-8 to UTF-16 and back. A name holding half of a surrogate pair, which
// Windows allows, travels as its generalized UTF-8 form so that it maps back
// to the same name; bytes that are no UTF-8 become U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// A drive letter that stands for a folder of the machine (temporary drives
// of the tests): "C" -> "C:\Users\me\AppData\Local\Temp\pilkor-C-1".
struct DriveRoot {
    char letter = 'C';  // upper case
    std::string root;   // a full Windows path, no trailing separator
    std::string label;
};

// Where a path of the program lands.
struct Location {
    std::wstring host;         // "\\?\C:\Photos", "\\?\C:\" for a root
    std::string hostPath;      // the same without "\\?\": "C:\Photos"
    char letter = 'C';         // the drive it is on, upper case
    bool isDriveRoot = false;  // the path names the drive's root itself
};

// Completes `path` from currentFolder (a path without a drive or root is on
// the current drive and folder) and reads "." and ".." and runs of
// separators as Windows would, since "\\?\" paths are taken literally. With
// `roots`, only their letters are drives, each at its folder; without, every
// letter is the machine's own. A NUL or a ":" in a name (a stream of a file)
// is refused; an unknown letter of `roots` is PathNotFound.
Result<Location> Locate(std::string_view path, std::string_view currentFolder, const std::vector<DriveRoot>& roots);

// "\\?\" before a full Windows path: the form that passes MAX_PATH.
std::wstring LongPath(std::string_view fullPath);
// The folder that holds a wide host path ("\\?\C:\a\b" -> "\\?\C:\a",
// "\\?\C:\a" -> "\\?\C:\").
std::wstring ParentOf(const std::wstring& host);

}  // namespace pilkor::win32
