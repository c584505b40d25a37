#pragma once
// The file-system service on Windows: wide Win32 calls on the machine's own
// drive letters, or, for tests, on letters that stand for folders.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/win32/Win32Paths.h"

namespace pilkor {

class Win32FileSystem : public FileSystem {
public:
    // programDirectory in Windows form ("E:\Pilkor", or "E:\"). With `roots`,
    // only their letters are drives, each at its folder (temporary drives of
    // the tests); the program's own file system has none.
    explicit Win32FileSystem(std::string programDirectory, std::vector<win32::DriveRoot> roots = {});

    std::string ProgramDirectory() const override { return programDirectory_; }
    std::vector<DriveInfo> Drives() const override;
    bool IgnoresCase() const override { return true; }
    // Windows names everywhere; the largest file from the volume's file
    // system (win32::RulesOfFileSystem); the allocation unit its cluster.
    Result<VolumeRules> VolumeRulesAt(std::string_view path) override;
    // GetDiskFreeSpaceExW's bytes available to this user.
    Result<std::uint64_t> FreeSpaceAt(std::string_view path) override;
    std::optional<std::string> HostPathOf(std::string_view path) const override;

    Result<std::vector<std::string>> ListFolders(std::string_view folder) override;
    Result<std::vector<std::string>> ListFiles(std::string_view folder, std::string_view pattern) override;
    Result<FolderContents> ListFolder(std::string_view folder, std::string_view filePattern) override;
    Result<std::string> Search(std::string_view path, bool foldersToo) override;
    Result<FileStatus> Stat(std::string_view path) override;
    Result<CopyOutcome> Copy(std::string_view source, std::string_view destination, bool destinationFoundAbsent = false,
                             const std::function<bool()>& keepGoing = {},
                             std::optional<FileTime> modified = std::nullopt) override;
    Status Delete(std::string_view path) override;
    Status CreateFolder(std::string_view path) override;
    Result<std::vector<std::string>> ReadLines(std::string_view path, std::size_t maxLines) override;
    Status WriteLines(std::string_view path, const std::vector<std::string>& lines) override;
    // A hidden file beside the path, held open with no sharing.
    Result<UpdateHold> HoldUpdate(std::string_view path) override;
    Status WriteMark(std::string_view path, const std::vector<std::string>& lines) override;
    // Each file is on the device before it takes its name; what is left is
    // the folders' own entries (the names, the attributes given after).
    // Without administrator rights no volume may be flushed: each folder
    // written in since the last Flush, then the drive's root, is flushed
    // through a handle of its own, calling whileWaiting between two. On FAT
    // the root's flush is the whole volume's. Where this user may not flush
    // a folder (a system drive's root), the files written there are flushed
    // one by one; a folder removed meanwhile is passed over; a device that
    // fails ends it.
    Status Flush(std::string_view path, const std::function<void()>& whileWaiting) override;
    // Temporary files and older files moved aside (a stick last written on
    // Linux): no copy of this backend is ever pending, so none is spared.
    void SweepLeftovers(std::string_view folder) override;

private:
    Result<win32::Location> Locate(std::string_view path) const;
    bool DriveExists(char letter) const;
    // The host path of the nearest folder that exists at or above `path`.
    Result<std::wstring> NearestFolder(std::string_view path) const;
    // The folder holding `host` has a name written, for the next Flush.
    void NoteWrittenIn(const std::wstring& host);
    // A text file written whole, then given these attributes.
    Status WriteText(std::string_view path, const std::vector<std::string>& lines, DWORD attributes);

    std::string programDirectory_;
    std::vector<win32::DriveRoot> roots_;
    std::vector<char> copyBuffer_;
    std::vector<std::wstring> writtenFolders_;
    // The files this backend put in place since the last Flush.
    std::vector<std::wstring> writtenFiles_;
};

// Seconds since 1970 UTC, to the second, from a Windows file time.
FileTime FromFileTime(const FILETIME& time);
// The Windows file time of seconds since 1970 UTC.
FILETIME ToFileTime(FileTime seconds);

}  // namespace pilkor
