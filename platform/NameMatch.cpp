#include "platform/NameMatch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/WinPath.h"

namespace pilkor {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One character of a UTF-8 name: its lead byte and the continuation bytes.
std::size_t CharacterEnd(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && IsContinuationByte(text[at])) ++at;
    return at;
}

bool MatchesPlain(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    // Where the last "*" was, and how much of the name it has taken so far.
    std::size_t starPattern = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n = CharacterEnd(name, n);
        } else if (p < pattern.size() && LowerAscii(pattern[p]) == LowerAscii(name[n])) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern;
            n = starName = CharacterEnd(name, starName);
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool HasWildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // The patterns of every listing of a walk take any name.
    if (pattern == "*" || pattern == "*.*") return true;
    if (MatchesPlain(name, pattern)) return true;
    constexpr std::string_view kAnyExtension = ".*";
    return pattern.size() >= kAnyExtension.size() && pattern.ends_with(kAnyExtension) &&
           MatchesPlain(name, pattern.substr(0, pattern.size() - kAnyExtension.size()));
}

bool NameLess(std::string_view a, std::string_view b) {
    // One pass: the first letter that differs but for case decides. Bytes
    // equal as written are equal folded: the names of one folder often
    // share a long start ("fichier1..."), passed eight bytes at a time.
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= common; i += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) break;
    }
    for (; i < common; ++i) {
        const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

FolderContents SortListing(std::vector<ListedEntry> entries, std::string_view folder, std::string_view currentFolder,
                           std::string_view filePattern) {
    std::sort(entries.begin(), entries.end(),
              [](const ListedEntry& a, const ListedEntry& b) { return NameLess(a.name, b.name); });
    const std::string base(winpath::WithoutTrailingSeparator(winpath::Complete(folder, currentFolder)));
    FolderContents contents;
    for (ListedEntry& entry : entries) {
        if (entry.isFolder)
            contents.folders.push_back(winpath::Join(base, entry.name));
        else if (MatchesWildcard(entry.name, filePattern))
            contents.files.push_back(std::move(entry.name));
    }
    return contents;
}

}  // namespace pilkor
