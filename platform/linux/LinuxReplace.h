#pragma once
// Writing a whole file without ever leaving it half written (POSIX backend).

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace pilkor::posix {

// Tells whether a file stood at hostPath before the write.
enum class FileWas { Absent, Present };

// A file written whole, not yet under its name: under its hidden temporary
// name, or, where the file system allows, an unnamed file held open.
struct WrittenFile {
    std::string temporary;  // empty for an unnamed file
    int fd = -1;            // the unnamed file
    FileWas was = FileWas::Absent;
    // The temporary file's own descriptor, left open for its namer to close
    // (Closers) before the name is given.
    int unclosed = -1;
};

// Which temporary name a write takes: the one every writer of that path
// shares (a leftover of an interrupted run is replaced), or one of this
// process's own (".name.<process id>.pilkor-tmp"), which a writer in another
// process never takes away from it.
enum class TemporaryName { Shared, OfThisProcess };

// Writes the file meant for hostPath under a hidden temporary name beside it
// (".name.pilkor-tmp"), with `fill`. On any failure the temporary file is
// removed and an existing file is untouched. A read-only file at hostPath is
// refused, as Windows refuses to overwrite one; `surelyAbsent` (the caller
// found nothing there, in a folder it made itself) spares that read. A
// temporary file an interrupted run left under that name is replaced. The
// file gets the permissions `mode` when given (as far as its file system
// keeps them: FAT keeps only the read-only state), else those of the file it
// replaces; `fill` may set the modification time. With `mayStayUnnamed`,
// the caller names the file later, in a batch: a file meant for a name where
// nothing stands is written, where the file system allows, as an unnamed file
// held open (no name to make nor to change, and nothing left behind by a
// crash); else the temporary file is left open (`unclosed`), since a close
// can be slow (a FAT stick mounted with "flush" waits a tenth of a second at
// each) and closes wait best together, aside.
Result<WrittenFile> WriteTemporary(const std::string& hostPath, const std::function<Status(int fd)>& fill,
                                   std::optional<mode_t> mode = std::nullopt, bool surelyAbsent = false,
                                   bool mayStayUnnamed = false, TemporaryName naming = TemporaryName::Shared);

// Gives a written file its name, replacing what stands there (a file that
// appeared where an unnamed one was meant is checked as WriteTemporary
// checks it), and lets go of it: named, or removed.
Status PutInPlace(const WrittenFile& written, const std::string& hostPath);
// The same, telling 0 or the errno (EACCES for a read-only file there).
int NameWritten(const WrittenFile& written, const std::string& hostPath);
// Moves the file standing at hostPath, if any, aside under a hidden name
// (".name.pilkor-old"), given in `aside` ("" when nothing stood there): a
// folder or a read-only file is refused as a replacement is. 0 or the errno.
int MoveAside(const std::string& hostPath, std::string& aside);
class BackgroundWork;

// Lets go of a written file that will not be named: it is removed now, and
// its descriptor closed on `aside`, since the last close of a large file
// written in part frees what it holds in memory, which takes long enough (a
// tenth of a second for a GiB) to be felt after "Arrêter". The file has no
// name any more, so nobody can meet it meanwhile.
void Discard(const WrittenFile& written, BackgroundWork& aside);
// WriteTemporary, then PutInPlace at once, under a temporary name of this
// process's own.
Result<FileWas> ReplaceFile(const std::string& hostPath, const std::function<Status(int fd)>& fill,
                            std::optional<mode_t> mode = std::nullopt);

// The temporary file the writes above use for hostPath, and where
// MoveAside puts the file at hostPath (named as platform/LeftoverNames.h
// reads them).
std::string TemporaryPathFor(const std::string& hostPath, TemporaryName naming = TemporaryName::Shared);
std::string AsidePathFor(const std::string& hostPath);
// The hidden file that keeps the hold on the update of hostPath
// (".name.pilkor-hold"): never removed, since a hold is taken on the file
// itself, which must stay the one every process opens.
std::string HoldPathFor(const std::string& hostPath);

// Writes every byte, resuming after interruptions; 0 or the errno.
int WriteAll(int fd, const char* data, std::size_t size);

}  // namespace pilkor::posix
