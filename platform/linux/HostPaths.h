#pragma once
// Where Windows paths land on this host: the drive table and what goes with
// it as one snapshot, which the file system replaces when a stick is plugged
// in; a small cache of translated folders; and the key under which what was
// read of a place is kept and forgotten.

#include <array>
#include <cstddef>
#include <optional>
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

// The folder part of a host path ("/a/b" for "/a/b/c", "/" for "/c").
std::string FolderOf(const std::string& hostPath);

// A place on the host, as the key of what was read there ahead. Host paths
// come from the drive table, which already reads "." and ".." as text and a
// run of separators as one; what still tells two spellings of one place
// apart is case, which the disk of a stick ignores. So a reading answers
// only a request for its own host path, and a write forgets every reading
// whose path is the same with letters folded: on a disk that keeps case that
// forgets a little more than it must, never less.
class PathKey {
public:
    PathKey() = default;
    explicit PathKey(std::string_view hostPath);

    const std::string& host() const { return host_; }
    // Equal for every spelling of the place on a disk that ignores case.
    const std::string& folded() const { return folded_; }
    // Whether a write at `written` may have changed what was read here.
    bool MayBeChangedBy(const PathKey& written) const { return hash_ == written.hash_ && folded_ == written.folded_; }
    // The same for every spelling of the place on a disk that ignores case
    // (and, rarely, for another place).
    std::size_t hash() const { return hash_; }
    // The key of the folder that holds this place.
    PathKey Folder() const;
    // Folder().hash(), with no key made.
    std::size_t FolderHash() const;

private:
    // Where the folder's part ends in host_ and in folded_; nothing for a
    // place at the top or with no "/".
    std::optional<std::pair<std::size_t, std::size_t>> FolderCuts() const;

    std::string host_;    // runs of "/" as one, none at the end
    std::string folded_;  // letters folded as Windows folds names
    std::size_t hash_ = 0;
};

// Whether the drive is there: a volume that was unmounted is a missing path,
// never its empty mount folder (a status read of its root, for a drive that
// must be mounted; nothing for the others).
Status DriveMounted(const HostPaths& paths, char letter);

}  // namespace pilkor::posix
