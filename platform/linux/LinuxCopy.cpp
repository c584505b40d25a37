// The copy of the POSIX backend.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/LeftoverNames.h"
#include "platform/linux/CopyWorker.h"
#include "platform/linux/LinuxErrors.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LinuxReplace.h"
#include "platform/linux/SyncAside.h"

namespace pilkor {

namespace {

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

// How a copy of the contents ended.
struct Contents {
    int error = 0;         // the errno of a failure, or 0
    bool stopped = false;  // the caller asked to stop between two pieces
    off_t copied = 0;      // bytes written to `out`
};

// Copies `in` from its start into the empty `out`, piece by piece, asking
// keepGoing between two pieces. The kernel's own copy takes the file as long
// as it was when opened (expectedSize); reading takes it to its end.
Contents CopyContents(int in, int out, off_t expectedSize, const std::function<bool()>& keepGoing) {
    constexpr off_t kPiece = static_cast<off_t>(kCopyPiece);
    Contents result;
    off_t nextAsk = kPiece;
    const auto stopHere = [&] {
        if (!keepGoing || result.copied < nextAsk) return false;
        nextAsk = result.copied + kPiece;
        result.stopped = !keepGoing();
        return result.stopped;
    };
    // The kernel's copy first: no trip through user memory, and a clone on
    // file systems that share blocks.
    bool readTheRest = false;
    while (result.copied < expectedSize) {
        const ssize_t n = ::copy_file_range(
            in, nullptr, out, nullptr, static_cast<std::size_t>(std::min(kPiece, expectedSize - result.copied)), 0);
        if (n > 0) {
            result.copied += n;
            if (result.copied < expectedSize && stopHere()) return result;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A shorter file, a file system that reports nothing to copy, or no
        // kernel copy between these two: read it.
        readTheRest = n == 0 || errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
        if (readTheRest) break;
        result.error = errno;
        return result;
    }
    if (!readTheRest) return result;
    // One buffer per copying thread, made once and never cleared: between
    // two file systems (a disk and a stick) every file is read here, and a
    // zeroed buffer made per file cost a small file more than its copy.
    constexpr std::size_t kReadPiece = 256 * 1024;
    thread_local const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kReadPiece);
    for (;;) {
        const ssize_t n = ::read(in, buffer.get(), kReadPiece);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            return result;
        }
        if (n == 0) return result;
        if (stopHere()) return result;  // more has come: between two pieces
        if (int error = posix::WriteAll(out, buffer.get(), static_cast<std::size_t>(n))) {
            result.error = error;
            return result;
        }
        result.copied += n;
    }
}

// A source this one file cannot be read from: told and passed over by the
// run, where a failing device ends it.
Failure SourceFailure(int error, const std::string& hostPath) {
    if (error == EACCES || error == EPERM)
        return MakeFailure(FailureKind::FileRefused, kSourceUnreadable, std::strerror(error));
    return posix::HostFailure(error, hostPath);
}

// A failure while writing the destination: a file over what its file system
// holds (FAT32: 4 GiB) is that file's own refusal.
Failure WriteFailure(int error, const std::string& hostPath) {
    if (error == EFBIG) return MakeFailure(FailureKind::FileRefused, kFileTooLarge, std::strerror(error));
    return posix::HostFailure(error, hostPath);
}

// The source's times on the open copy, then read back: a file system that
// keeps times only when both are given (exFAT through FUSE drops a change
// whose access time is left out) gets both. True when the modification time
// took, to the disk's precision (FAT: 2 seconds).
bool GiveTimes(int fd, const struct stat& source) {
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (::futimens(fd, times) != 0) return false;
    struct stat written;
    if (::fstat(fd, &written) != 0) return false;
    const auto apart = written.st_mtim.tv_sec - source.st_mtim.tv_sec;
    return apart >= -2 && apart <= 2;
}

// Fills the empty `out` with `in`'s contents and gives it the source's
// times (by its temporary name, if any, where the open file would not keep
// them): what the copy then tells of itself, on whichever thread it runs.
posix::CopiedData WriteData(int in, int out, const struct stat& source, const std::string& hostDestination,
                            const std::string& temporary, const std::function<bool()>& keepGoing) {
    posix::CopiedData data;
    const Contents contents = CopyContents(in, out, source.st_size, keepGoing);
    if (contents.stopped) {
        data.status = MakeFailure(FailureKind::Interrupted);
        return data;
    }
    if (contents.error) {
        data.status = WriteFailure(contents.error, hostDestination);
        return data;
    }
    // The time is not worth losing a complete copy over.
    if (!GiveTimes(out, source) && !temporary.empty()) {
        const struct timespec times[2] = {source.st_atim, source.st_mtim};
        ::utimensat(AT_FDCWD, temporary.c_str(), times, 0);
    }
    // The file starts empty and is written from its start: what the kernel
    // took of it is its size. The source as the copy read it: as long as
    // when it was opened, or, read to its end, as long as it then was.
    data.writtenSize = static_cast<std::uint64_t>(contents.copied);
    data.sourceSize = static_cast<std::uint64_t>(source.st_size);
    struct stat after;
    if (contents.copied != source.st_size && ::fstat(in, &after) == 0)
        data.sourceSize = static_cast<std::uint64_t>(after.st_size);
    return data;
}

}  // namespace

Result<CopyOutcome> LinuxFileSystem::Copy(std::string_view source, std::string_view destination,
                                          bool destinationFoundAbsent, const std::function<bool()>& keepGoing,
                                          std::optional<FileTime> modified) {
    Wrote();
    auto from = HostPath(source);
    if (!from) return from.failure();
    auto to = HostPath(destination);
    if (!to) return to.failure();
    const posix::PathKey toKey(*to);
    ForgetReadAhead(toKey);
    // While the device works, the window repaints; a stop is seen at the
    // next file, since what waits here is already whole.
    const std::function<void()> whileWaiting = [&keepGoing] {
        if (keepGoing) (void)keepGoing();
    };
    // Room for one more copy on the worker, before anything of this one is
    // open, since the window answers meanwhile; a stop then is this copy's.
    if (copies_ && copies_->MakeRoom(whileWaiting) && keepGoing && !keepGoing())
        return MakeFailure(FailureKind::Interrupted);
    // A copy to either place earlier in the run is committed first; a caller
    // that never commits is committed for before it runs out of descriptors.
    if (names_.Overfull() || (!names_.Empty() && (names_.Holds(toKey) || names_.Holds(posix::PathKey(*from))))) {
        names_.Settle(whileWaiting);
    }

    const posix::FileAt sourceAt = sourceFolder_.Place(*from);
    const int in = ::openat(sourceAt.folder, sourceAt.name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return SourceFailure(errno, *from);
    FdCloser closeIn{in};
    struct stat status;
    if (::fstat(in, &status) != 0) return posix::HostFailure(errno, *from);
    // Only a regular file (or a link to one): the walk lists nothing else.
    if (!S_ISREG(status.st_mode)) return posix::HostFailure(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, *from);
    if (modified) status.st_mtim.tv_sec = static_cast<time_t>(*modified);

    const std::string folder = posix::FolderOf(*to);
    const auto made = madeFolders_.find(folder);
    const bool folderMade = made != madeFolders_.end();
    if (Status ready = names_.Prepare(*to, whileWaiting, folderMade ? std::optional(made->second) : std::nullopt);
        !ready)
        return ready.failure();
    // A folder this process made holds nothing an interrupted run left.
    if (!folderMade && sweptFolders_.insert(folder).second) RemoveLeftovers(folder);

    // The file is made here, where a refusal is told with this copy; its
    // data is written once it stands, on the copy worker for a small file.
    // The source's permission bits (set-user-id and the like are not the
    // copy's to give). The destination is read again unless the caller found
    // nothing there in a folder this process made: its name is given later,
    // and a file that appeared meanwhile is still checked.
    const bool surelyAbsent = destinationFoundAbsent && folderMade;
    Result<posix::WrittenFile> written = posix::WriteTemporary(
        *to, [](int) { return Status{}; }, status.st_mode & 0777, surelyAbsent, /*mayStayUnnamed=*/true);
    if (!written) return written.failure();
    CopyOutcome outcome;
    outcome.created = written->was == posix::FileWas::Absent;
    const int out = written->fd >= 0 ? written->fd : written->unclosed;
    if (copies_ && static_cast<std::uint64_t>(status.st_size) <= kCopyPiece) {
        // Told as whole now; one that fails or comes out short is given up
        // before its batch takes its names, and told then.
        outcome.writtenSize = outcome.sourceSize = static_cast<std::uint64_t>(status.st_size);
        // A file written under its temporary name is closed as soon as it
        // is whole (its close may wait: Closers).
        const bool named = written->unclosed >= 0;
        posix::CopyWorker::Pending data = copies_->Hand([in = std::exchange(closeIn.fd, -1), out, status, to = *to,
                                                         temporary = written->temporary, named, closers = &closers_] {
            posix::CopiedData copied = WriteData(in, out, status, to, temporary, {});
            ::close(in);
            if (named) copied.closed = closers->Close(out);
            return copied;
        });
        names_.Add(std::move(written).value(), toKey, outcome.writtenSize, std::string(source),
                   std::string(destination), std::move(data));
        return outcome;
    }
    inHand_ = &*to;
    const posix::CopiedData copied = WriteData(in, out, status, *to, written->temporary, keepGoing);
    inHand_ = nullptr;
    if (!copied.status.ok()) {
        posix::Discard(*written, LetGo());
        return copied.status.failure();
    }
    outcome.writtenSize = copied.writtenSize;
    outcome.sourceSize = copied.sourceSize;
    // A short copy (the source rewritten while it was read) never takes the
    // name: whatever stood there stays as it was.
    if (outcome.writtenSize != outcome.sourceSize) {
        posix::Discard(*written, LetGo());
        return outcome;
    }
    std::optional<posix::Closers::Pending> closed;
    if (written->unclosed >= 0) closed = closers_.Close(std::exchange(written.value().unclosed, -1));
    names_.Add(std::move(written).value(), toKey, outcome.writtenSize, std::string(source), std::string(destination),
               std::nullopt, std::move(closed));
    return outcome;
}

std::vector<GivenUpCopy> LinuxFileSystem::Commit(const std::function<void()>& whileWaiting) {
    if (!names_.Waiting()) {
        SettleNames(whileWaiting);
    }
    // The copy pass is over (or stopped): its source's folder is let go of,
    // so that a source stick can be ejected, also after a run that writes
    // nothing more.
    sourceFolder_.Close();
    return names_.TakeGivenUp();
}

std::vector<GivenUpCopy> LinuxFileSystem::CommitDue(const std::function<void()>& whileWaiting) {
    if (names_.Due() && !names_.Waiting()) {
        Wrote();  // names given, not yet on the device
        names_.CommitDue(whileWaiting);
    }
    return names_.TakeGivenUp();
}

void LinuxFileSystem::Wrote() { ++writes_; }

void LinuxFileSystem::SettleNames(const std::function<void()>& whileWaiting) {
    const std::uint64_t writesBefore = writes_;
    if (names_.Settle(whileWaiting)) synced_ = {names_.Device(), writesBefore};
}

void LinuxFileSystem::RemoveLeftovers(const std::string& hostFolder) {
    DIR* folder = ::opendir(hostFolder.c_str());
    if (!folder) return;
    const int at = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        const bool temporary = leftovers::IsTemporaryName(name);
        if (!temporary && !leftovers::IsAsideName(name)) continue;
        // This run's own, reached through another spelling of the folder on
        // a disk that ignores case, are not leftovers.
        if (names_.HoldsHidden(hostFolder + "/" + std::string(name))) continue;
        // An older file moved aside whose name was never given again (the
        // stick pulled between the two renames) takes it back.
        if (!temporary) {
            const std::optional<std::string> original = leftovers::NameBeforeAside(name);
            struct stat there;
            if (original && ::fstatat(at, original->c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT &&
                ::renameat(at, entry->d_name, at, original->c_str()) == 0) {
                // A name that appears: what was read of it ahead is stale.
                ForgetReadAhead(posix::PathKey(hostFolder + "/" + *original));
                continue;
            }
        }
        ::unlinkat(at, entry->d_name, 0);
    }
    ::closedir(folder);
}

void LinuxFileSystem::SweepLeftovers(std::string_view folder) {
    Wrote();
    auto host = HostPath(folder);
    if (host && sweptFolders_.insert(*host).second) RemoveLeftovers(*host);
}

void LinuxFileSystem::AbandonUnfinished() {
    Wrote();
    // A commit waits for the device: the copy in hand is not being written.
    if (names_.Waiting()) return;
    // The program ends from a yield inside the copy in hand: its temporary
    // file goes now, as nothing will run after.
    if (inHand_) ::unlink(posix::TemporaryPathFor(*inHand_).c_str());
    names_.Abandon();
    sourceFolder_.Close();
}

Status LinuxFileSystem::Flush(std::string_view path, const std::function<void()>& whileWaiting) {
    auto host = HostPath(path);
    if (!host) return host.failure();
    // The pending copies first: their data on the device, then their names.
    // What this commit gave up the next Commit tells.
    SettleNames(whileWaiting);
    names_.Release();
    // What the run made, swept and held open is known for the run only.
    sweptFolders_.clear();
    madeFolders_.clear();
    sourceFolder_.Close();
    const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return posix::HostFailure(errno, *host);
    FdCloser closeFd{fd};
    struct stat status;
    const std::optional<std::uint64_t> device =
        ::fstat(fd, &status) == 0 ? std::optional(static_cast<std::uint64_t>(status.st_dev)) : std::nullopt;
    // The last sync there put everything on the device, and nothing was
    // written since: a stick takes a sync as long as a batch's even with
    // nothing new.
    if (device && synced_ && synced_->device == *device && synced_->writes == writes_) return {};
    // What the copies left (folders made, the names given last), while the
    // window goes on answering.
    const std::uint64_t writesBefore = writes_;
    if (const int error = posix::SyncAside(syncs_, fd, sync_).Wait(whileWaiting))
        return posix::HostFailure(error, *host);
    if (device) synced_ = {*device, writesBefore};
    return {};
}

}  // namespace pilkor
