#pragma once
// The statuses of many host paths, read on two processors at once: the
// caller takes them from the front and the reads-aside executor from the
// back, a few at a time, until the two meet. The caller never waits for the
// executor to start (it may be finishing a listing): what is left when the
// caller gets there, it reads itself.

#include <cstddef>
#include <optional>
#include <span>

#include "platform/FileSystem.h"
#include "platform/linux/BackgroundWork.h"

namespace pilkor::posix {

// One status from its host path; called from two threads at once.
using StatusRead = Result<FileStatus> (*)(const char* hostPath);

// Fewer paths than this are read by the caller alone: handing them over
// would cost about what sharing them saves.
inline constexpr std::size_t kStatusesWorthSharing = 32;

// Reads the status of each path that is not null into the same place of
// `statuses`, which is as long. Without an executor (a single processor),
// one after the other. The paths and statuses are the caller's: the
// executor touches them only while the caller waits.
void ReadStatusesTogether(BackgroundWork* aside, std::span<const char* const> hostPaths,
                          std::span<std::optional<Result<FileStatus>>> statuses, StatusRead read);

}  // namespace pilkor::posix
