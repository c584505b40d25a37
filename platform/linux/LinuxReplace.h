#pragma once
// Writing a whole file without ever leaving it half written (POSIX backend).

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace pilkor::posix {

// What the caller knows of the file at hostPath before writing it.
enum class Target {
    Unknown,
    FoundAbsent,  // a status read of the caller's own found nothing there just before
    // Found absent too, in a folder this process made: no temporary file of
    // an interrupted run can be there either.
    FoundAbsentInNewFolder,
};

// Writes hostPath through a hidden temporary file beside it (".name.pilkor-tmp")
// that is renamed over it only once `fill` has written it completely. On any
// failure the temporary file is removed and an existing file is untouched.
// A read-only file is refused, as Windows refuses to overwrite one. The file
// gets the permissions `mode` when given (as far as its file system keeps
// them: FAT keeps only the read-only state), else those of the file it
// replaces; `fill` may set the modification time.
//
// For a target found absent the file is written, where the file system
// allows, as an unnamed file in the folder that gets its name only when
// complete: no name to rename, and nothing left behind by a crash. A file
// that appeared at hostPath meanwhile is replaced as above; a temporary file
// left by an interrupted run is removed.
// Tells whether a file stood at hostPath before the write.
enum class FileWas { Absent, Present };
Result<FileWas> ReplaceFile(const std::string& hostPath, const std::function<Status(int fd)>& fill,
                            Target target = Target::Unknown, std::optional<mode_t> mode = std::nullopt);

// The folder part of a host path ("/a/b" for "/a/b/c", "/" for "/c").
std::string FolderOf(const std::string& hostPath);

// The temporary file ReplaceFile uses for hostPath.
std::string TemporaryPathFor(const std::string& hostPath);

// Writes every byte, resuming after interruptions; 0 or the errno.
int WriteAll(int fd, const char* data, std::size_t size);

}  // namespace pilkor::posix
