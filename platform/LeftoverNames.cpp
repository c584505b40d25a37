/*
 * Recognizes the hidden names of temporary and aside files, and recovers the name an aside file
 * hid, giving nothing for the hashed form.
 */
#include "platform/LeftoverNames.h"

namespace pilkor::leftovers {

namespace {
bool IsHiddenName(std::string_view name, std::string_view suffix) {
    // Requires at least one character beyond the dot and suffix, so a bare ".pilkor-old" is no
    // leftover.
    return name.size() > suffix.size() + 1 && name.starts_with('.') && name.ends_with(suffix);
}
}  // namespace

bool IsTemporaryName(std::string_view name) { return IsHiddenName(name, kTemporarySuffix); }
bool IsAsideName(std::string_view name) { return IsHiddenName(name, kAsideSuffix); }

std::optional<std::string> NameBeforeAside(std::string_view asideName) {
    if (!IsAsideName(asideName)) return std::nullopt;
    const std::string_view name = asideName.substr(1, asideName.size() - 1 - kAsideSuffix.size());
    constexpr std::size_t kHashDigits = 16;
    if (name.size() == kHashedPrefix.size() - 1 + kHashDigits && name.starts_with(kHashedPrefix.substr(1)))
        return std::nullopt;
    return std::string(name);
}

}  // namespace pilkor::leftovers
