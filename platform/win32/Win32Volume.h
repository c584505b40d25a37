#pragma once
// What a Windows volume keeps, from the name of its file system.

#include <string_view>

#include "platform/FileSystem.h"

namespace pilkor::win32 {

// The rules of a volume whose file system GetVolumeInformationW names
// ("NTFS", "FAT32", "exFAT"...): Windows names and case on every one, and
// files of 4 GiB less one byte at most on FAT (FAT12, FAT16, FAT32).
VolumeRules RulesOfFileSystem(std::string_view fileSystemName);

}  // namespace pilkor::win32
