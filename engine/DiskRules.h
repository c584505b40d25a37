#pragma once
// What the destination's disk cannot take, told before anything is written:
// a name it refuses anywhere below the destination folder, and files whose
// names it would take for one (a disk that ignores case).

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/FileSystem.h"

namespace pilkor {

// Why the disk refuses the path `path` below the folder `destination`, for
// the first name it refuses, in French; nothing when it takes every name.
// The names of `destination` itself are the user's and are not judged.
std::optional<std::string> WhyDiskRefuses(const VolumeRules& rules, std::string_view destination,
                                          std::string_view path);

// Why the disk cannot take the file copied to `path`: a name it refuses,
// or the name it would take for an earlier file's (`twin`, from CaseTwins).
std::optional<std::string> WhyDiskCannotTake(const VolumeRules& rules, std::string_view destination,
                                             std::string_view path, const std::optional<std::string>& twin);

// The found files, in the found list's order, that a disk ignoring case
// would store under one name: the first is kept, each later one is its
// twin. Folders too: of "Photos" and "photos", the spelling met first is
// kept, and every file below the other is a twin. The files of a folder
// come together in the found list.
class CaseTwins {
public:
    // The name of the earlier file of the same folder that `path` would
    // overwrite, or of the earlier spelling of a folder on its way, if
    // there is one (the same name again is no twin).
    std::optional<std::string> EarlierTwinOf(std::string_view path);
    void Forget();

private:
    // The earlier spelling of a level of `folder`, by its name, if any.
    std::optional<std::string> FolderTwinOf(std::string_view folder);

    std::string folder_;
    std::optional<std::string> folderTwin_;
    std::unordered_map<std::string, std::string> firstByFolded_;
    // Every folder level met, folded, to the spelling met first.
    std::unordered_map<std::string, std::string> folderByFolded_;
};

// The reason a twin is not copied.
std::string TwinReason(std::string_view earlierName);

}  // namespace pilkor
