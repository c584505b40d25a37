#pragma once
// The statuses of many host paths, read on two processors at once: the
// caller takes them from the front and the reads-aside executor from the
// back, a few at a time, until the two meet. The caller never waits for the
// executor to start (it may be finishing a listing): what is left when the
// caller gets there, it reads itself.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/linux/BackgroundWork.h"

namespace pilkor::posix {

// One status from its host path; called from two threads at once.
using StatusRead = Result<FileStatus> (*)(const std::string& hostPath);

// Fewer paths than this are read by the caller alone: handing them over
// would cost about what sharing them saves.
inline constexpr std::size_t kStatusesWorthSharing = 32;

// The status of each path, in their order. Without an executor (a single
// processor), one after the other.
std::vector<Result<FileStatus>> ReadStatusesTogether(BackgroundWork* aside, std::vector<std::string> hostPaths,
                                                     StatusRead read);

}  // namespace pilkor::posix
