#pragma once
// What a Windows volume keeps, from the name of its file system.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace pilkor::win32 {

// Puts a folder's entries on the device through a handle of its own: 0 when
// done, when the file system takes no flush of a folder, or when the folder
// is gone; else the error.
DWORD FlushFolder(const std::wstring& host);

// The end-of-run flush of one folder the run wrote in: its own flush
// (`flushFolder`), and where this user may not flush it, each of the files
// the run wrote there, through a handle of its own. 0 when done; else the
// error, never a refusal taken for done.
DWORD FlushWrittenIn(const std::wstring& folder, const std::vector<std::wstring>& filesWritten,
                     const std::function<DWORD(const std::wstring&)>& flushFolder);

// The rules of a volume whose file system GetVolumeInformationW names
// ("NTFS", "FAT32", "exFAT"...): Windows names and case on every one, and
// files of 4 GiB less one byte at most on FAT (FAT12, FAT16, FAT32).
VolumeRules RulesOfFileSystem(std::string_view fileSystemName);

}  // namespace pilkor::win32
