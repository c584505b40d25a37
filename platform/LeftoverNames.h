#pragma once
// The hidden files a copy stands on while it is under way, named alike on
// every host, so that a stick written on one and plugged into the other is
// mended there too: ".name.pilkor-tmp" for a copy being written,
// ".name.pilkor-old" for an older file moved aside until the new one's name
// is on the device. A name that would be too long is hashed
// (".pilkor-" and 16 hexadecimal digits before the suffix), and then no
// longer tells the name it stood for.

#include <optional>
#include <string>
#include <string_view>

namespace pilkor::leftovers {

inline constexpr std::string_view kTemporarySuffix = ".pilkor-tmp";
inline constexpr std::string_view kAsideSuffix = ".pilkor-old";
inline constexpr std::string_view kHashedPrefix = ".pilkor-";

bool IsTemporaryName(std::string_view name);
bool IsAsideName(std::string_view name);
// The name an older file was moved aside from; nothing for a hashed name.
std::optional<std::string> NameBeforeAside(std::string_view asideName);

}  // namespace pilkor::leftovers
