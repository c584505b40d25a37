#pragma once
// Writing a whole file without ever leaving it half written (POSIX backend).

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace pilkor::posix {

// Tells whether a file stood at hostPath before the write.
enum class FileWas { Absent, Present };

// A file written whole under its hidden temporary name, not yet renamed.
struct WrittenFile {
    std::string temporary;
    FileWas was = FileWas::Absent;
};

// Writes the file meant for hostPath under a hidden temporary name beside it
// (".name.pilkor-tmp"), with `fill`. On any failure the temporary file is
// removed and an existing file is untouched. A read-only file at hostPath is
// refused, as Windows refuses to overwrite one; `surelyAbsent` (the caller
// found nothing there, in a folder it made itself) spares that read. A
// temporary file an interrupted run left under that name is replaced.
// The file gets the permissions `mode` when given (as far as its file system keeps them: FAT keeps only the read-only
// state), else those of the file it replaces; `fill` may set the modification time.
Result<WrittenFile> WriteTemporary(const std::string& hostPath, const std::function<Status(int fd)>& fill,
                                   std::optional<mode_t> mode = std::nullopt, bool surelyAbsent = false);

// Gives a written file its name, replacing what stands there.
Status PutInPlace(const WrittenFile& written, const std::string& hostPath);

// WriteTemporary, then PutInPlace at once.
Result<FileWas> ReplaceFile(const std::string& hostPath, const std::function<Status(int fd)>& fill,
                            std::optional<mode_t> mode = std::nullopt);

// The folder part of a host path ("/a/b" for "/a/b/c", "/" for "/c").
std::string FolderOf(const std::string& hostPath);

// The temporary file the writes above use for hostPath.
std::string TemporaryPathFor(const std::string& hostPath);
// Whether a name is one of those temporary files.
bool IsTemporaryName(std::string_view name);

// Writes every byte, resuming after interruptions; 0 or the errno.
int WriteAll(int fd, const char* data, std::size_t size);

}  // namespace pilkor::posix
