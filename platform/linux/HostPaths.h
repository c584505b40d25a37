#pragma once
// Where Windows paths land on this host, in a form a helper thread can use
// beside the program: the drive table and what goes with it as one snapshot,
// which the file system replaces when a stick is plugged in, and a small
// cache of translated folders that each thread keeps for itself.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Result.h"
#include "platform/linux/DriveTable.h"

namespace pilkor::posix {

struct HostPaths {
    DriveTable table;
    std::string programDirectory;  // completes paths written without a drive or a root
    // For each drive that must be mounted, the device of the folder that
    // holds its mount point: the drive's root shows that device once unmounted.
    std::vector<std::pair<char, unsigned long long>> mountParentDevices;

    void NoteMountParent(const DriveMount& drive);
};

// The last folders translated, as written and on the host: the next file of
// a folder in hand is translated by its name alone. A full path always lands
// in the same place, since a letter keeps its drive.
class FolderCache {
public:
    // Where a path lands by the table, or by the folder it is in when that
    // folder was translated lately; an unknown drive is PathNotFound.
    Result<HostLocation> Find(const HostPaths& paths, std::string_view windowsPath);

private:
    struct TranslatedFolder {
        std::string windowsFolder;
        std::string hostFolder;
        char letter = 0;
    };
    std::array<TranslatedFolder, 4> folders_;
    std::size_t next_ = 0;
};

// The location found, unless its drive must be mounted and is not: a volume
// that was unmounted is a missing path, never its empty mount folder.
Result<HostLocation> OnMountedDrive(const HostPaths& paths, Result<HostLocation> location);

}  // namespace pilkor::posix
