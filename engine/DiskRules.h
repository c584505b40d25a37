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

// The files of one folder, in the found list's order, that a disk ignoring
// case would store under one name: the first is kept, each later one is its
// twin. The files of a folder come together in the found list.
class CaseTwins {
public:
    // The name of the earlier file of the same folder that `path` would
    // overwrite, if there is one (the same name again is no twin).
    std::optional<std::string> EarlierTwinOf(std::string_view path);
    void Forget();

private:
    std::string folder_;
    std::unordered_map<std::string, std::string> firstByFolded_;
};

}  // namespace pilkor
