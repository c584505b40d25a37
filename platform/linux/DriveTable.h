#pragma once
// How Windows-form paths meet the host's folders: each drive letter stands for
// a host folder. On Linux "C:" is "/" and the mount points under /media,
// /run/media and /mnt, sorted by path, take the next letters from "D:".
// Tests build their own table of temporary folders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace pilkor {

struct DriveMount {
    char letter = 'C';     // upper case
    std::string hostRoot;  // "/", "/media/user/CLE"
    std::string label;     // "/" for the system root, else the mount's last name
    // A mounted volume (a USB stick): once unmounted, its empty mount folder
    // is not the drive, and nothing may be read or written there.
    bool mustBeMounted = false;
};

// Where a Windows path lands on the host.
struct HostLocation {
    std::string hostPath;      // "/media/user/CLE/Photos"
    char letter = 'C';         // the drive it is on, upper case
    bool isDriveRoot = false;  // the path names the drive's root itself
};

class DriveTable {
public:
    DriveTable() = default;
    explicit DriveTable(std::vector<DriveMount> drives);

    // C: for "/", then every mount point under /media, /run/media and /mnt
    // among the given ones, sorted by path, from D: on.
    static DriveTable FromMountPoints(const std::vector<std::string>& mountPoints);

    // Mount points that appeared since (a stick plugged in) take the first
    // free letters from D:; the drives already known keep theirs. Returns
    // the new letters.
    std::vector<char> AddNewMounts(const std::vector<std::string>& mountPoints);

    const std::vector<DriveMount>& drives() const { return drives_; }
    const DriveMount* Find(char letter) const;  // letter in either case

    // "C:\Photos\a.jpg" -> "/…/Photos/a.jpg". Letters in either case; runs of
    // separators count as one; a trailing separator is ignored. A path with
    // no drive ("\x", "x") is taken on the drive and folder of currentFolder.
    // A name's private-use backslash goes back to a "\" in the host name.
    // An unknown drive is PathNotFound.
    Result<std::string> ToHost(std::string_view windowsPath, std::string_view currentFolder) const;
    // The same, with the drive it lands on. "." and ".." are taken as text,
    // as Windows does, and never climb above the drive's root.
    Result<HostLocation> Locate(std::string_view windowsPath, std::string_view currentFolder) const;
    // A path with no drive or no root ("\x", "x", "C:x") completed from
    // currentFolder as text, as Locate reads it; a full path is returned as is.
    static std::string CompletePath(std::string_view windowsPath, std::string_view currentFolder);
    // The host path with the letter of the longest drive root containing it.
    std::optional<std::string> ToWindows(std::string_view hostPath) const;

    // Host names may hold a "\" that Windows cannot; it shows as this
    // private-use character (U+F05C, UTF-8) and maps back when used. A U+F05C
    // or U+F05D that the host name holds itself shows after a U+F05D, so that
    // every host name keeps a name of its own.
    static std::string HostNameToWindows(std::string_view hostName);
    static std::string WindowsNameToHost(std::string_view windowsName);
    // The entry of a host folder that a Windows name names: the folder, one
    // "/" and the name's host form.
    static std::string HostChild(std::string_view hostFolder, std::string_view windowsName);

private:
    std::vector<DriveMount> drives_;
};

}  // namespace pilkor
