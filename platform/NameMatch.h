#pragma once
// Windows rules for names in listings and searches: wildcard patterns and the
// order of names. Pure text, no disk.

#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace pilkor {

// "*" or "?" in a name turns it into a pattern.
bool HasWildcards(std::string_view name);
// Windows pattern matching: "*" any run of characters, "?" one character,
// letters in either case; a final ".*" may also match nothing, so "*.*"
// matches every name, with or without a dot.
bool MatchesWildcard(std::string_view name, std::string_view pattern);
// Listing order: by name ignoring ASCII case, ties by bytes.
bool NameLess(std::string_view a, std::string_view b);

// One entry of a folder as a backend reads it (hidden and system ones left out).
struct ListedEntry {
    std::string name;
    bool isFolder = false;
};
// A folder's entries made into its listings: sorted with NameLess, the
// subfolders as full paths under `folder` (completed from currentFolder as
// the backends read it), the files as names that match `filePattern`.
FolderContents SortListing(std::vector<ListedEntry> entries, std::string_view folder, std::string_view currentFolder,
                           std::string_view filePattern);

}  // namespace pilkor
