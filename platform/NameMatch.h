#pragma once
// Windows rules for names in listings and searches: wildcard patterns and the
// order of names. Pure text, no disk.

#include <string_view>

namespace pilkor {

// "*" or "?" in a name turns it into a pattern.
bool HasWildcards(std::string_view name);
// Windows pattern matching: "*" any run of characters, "?" one character,
// letters in either case; a final ".*" may also match nothing, so "*.*"
// matches every name, with or without a dot.
bool MatchesWildcard(std::string_view name, std::string_view pattern);
// Listing order: by name ignoring ASCII case, ties by bytes.
bool NameLess(std::string_view a, std::string_view b);

}  // namespace pilkor
