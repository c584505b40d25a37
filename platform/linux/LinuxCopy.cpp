// The copy of the POSIX backend.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <vector>

#include "platform/linux/LinuxErrors.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LinuxReplace.h"
#include "platform/linux/LinuxWriteback.h"

namespace pilkor {

namespace {

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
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
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errno;
            return result;
        }
        if (n == 0) return result;
        if (stopHere()) return result;  // more has come: between two pieces
        if (int error = posix::WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) {
            result.error = error;
            return result;
        }
        result.copied += n;
    }
}

}  // namespace

Result<CopyOutcome> LinuxFileSystem::Copy(std::string_view source, std::string_view destination,
                                          bool destinationFoundAbsent, const std::function<bool()>& keepGoing) {
    auto from = HostPath(source);
    if (!from) return from.failure();
    auto to = HostPath(destination);
    if (!to) return to.failure();
    ForgetReadAhead(destination, *to);

    const int in = ::open(from->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return posix::HostFailure(errno, *from);
    FdCloser closeIn{in};
    struct stat status;
    if (::fstat(in, &status) != 0) return posix::HostFailure(errno, *from);
    // Only a regular file (or a link to one): the walk lists nothing else.
    if (!S_ISREG(status.st_mode)) return posix::HostFailure(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, *from);

    CopyOutcome outcome;
    const auto fill = [&](int out) -> Status {
        const Contents contents = CopyContents(in, out, status.st_size, keepGoing);
        if (contents.stopped) return MakeFailure(FailureKind::Interrupted);
        if (contents.error) return posix::HostFailure(contents.error, *to);
        // The time is kept where the file system allows: a complete copy is
        // not thrown away because a share refuses to change a time.
        const struct timespec times[2] = {{0, UTIME_OMIT}, status.st_mtim};
        ::futimens(out, times);
        // Once a file is whole: the write-back of what a copy abandons
        // would only delay the stop that abandoned it.
        writeback_.Note(static_cast<std::uint64_t>(contents.copied), out);
        // The file starts empty and is written from its start: what the
        // kernel took of it is its size.
        outcome.writtenSize = static_cast<std::uint64_t>(contents.copied);
        // The source as the copy read it: as long as when it was opened, or,
        // read to its end, as long as it then was.
        outcome.sourceSize = static_cast<std::uint64_t>(status.st_size);
        struct stat after;
        if (contents.copied != status.st_size && ::fstat(in, &after) == 0)
            outcome.sourceSize = static_cast<std::uint64_t>(after.st_size);
        return {};
    };
    const posix::Target target = !destinationFoundAbsent                    ? posix::Target::Unknown
                                 : madeFolders_.count(posix::FolderOf(*to)) ? posix::Target::FoundAbsentInNewFolder
                                                                            : posix::Target::FoundAbsent;
    // The source's permission bits (set-user-id and the like are not the
    // copy's to give).
    Result<posix::FileWas> replaced = posix::ReplaceFile(*to, fill, target, status.st_mode & 0777);
    if (!replaced) return replaced.failure();
    outcome.created = *replaced == posix::FileWas::Absent;
    return outcome;
}

Status LinuxFileSystem::Flush(std::string_view path, const std::function<void()>& whileWaiting) {
    auto host = HostPath(path);
    if (!host) return host.failure();
    const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return posix::HostFailure(errno, *host);
    FdCloser closeFd{fd};
    // What was started during the run first: a failure it met is this
    // flush's to tell, as the kernel tells each failure once.
    const int earlier = writeback_.Settle(whileWaiting);
    // syncfs blocks until the device has everything: it runs aside while
    // the window goes on answering.
    std::future<int> flushed = std::async(std::launch::async, [fd] { return ::syncfs(fd) == 0 ? 0 : errno; });
    while (flushed.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) whileWaiting();
    if (const int error = earlier ? earlier : flushed.get()) return posix::HostFailure(error, *host);
    return {};
}

}  // namespace pilkor
