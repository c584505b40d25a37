#pragma once
// What a Windows disk (FAT32, exFAT, NTFS as Windows writes it) cannot hold
// in a name, and names compared as such a disk compares them. Pure text, no
// disk: the copy pass asks before it writes, so that one name a stick
// refuses is told and skipped instead of ending the run.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pilkor {

// Why a disk with Windows names refuses this one name (UTF-8, one level of a
// path, in the program's form), in French for the copied list: a character
// it forbids (: ? * " < > | \ or a control character), a final dot or
// blank, a name Windows keeps for a device (CON, PRN, AUX, NUL, COM1 to
// COM9, LPT1 to LPT9, with or without an extension), more than 255 UTF-16
// units. Nothing when the name is fine.
std::optional<std::string> WhyWindowsRefusesName(std::string_view name);

// The name as a disk that ignores case compares it: letters of the Latin,
// Greek and Cyrillic alphabets folded to one case. Two names with the same
// folded form are one entry on such a disk. Text that is not UTF-8 is
// folded byte by byte (ASCII only).
std::string FoldedName(std::string_view name);

// The largest file a FAT32 disk holds: 4 GiB less one byte.
inline constexpr std::uint64_t kFat32LargestFile = (std::uint64_t{1} << 32) - 1;

}  // namespace pilkor
