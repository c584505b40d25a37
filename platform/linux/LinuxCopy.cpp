// The copy of the POSIX backend.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <vector>

#include "platform/linux/LinuxErrors.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LinuxReplace.h"

namespace pilkor {

namespace {

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

// Copies from the current offsets to the end of `in`, counting in `copied`
// the bytes written to `out`; 0 or the errno.
int CopyContents(int in, int out, off_t expectedSize, off_t& copied) {
    // The kernel's own copy first: no trip through user memory, and a clone
    // on file systems that share blocks.
    constexpr std::size_t kFastChunk = std::size_t{1} << 30;
    copied = 0;
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, kFastChunk, 0);
        if (n > 0) {
            copied += n;
            continue;
        }
        if (n == 0) {
            if (copied >= expectedSize) return 0;
            break;  // some file systems report nothing to copy: read it instead
        }
        if (errno == EINTR) continue;
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) break;
        return errno;
    }
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        if (int error = posix::WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) return error;
        copied += n;
    }
}

// The source's permission bits (set-user-id and the like are not the copy's
// to give), as far as the destination's file system keeps them: FAT refuses
// most modes but keeps the read-only state, which is what Windows copies.
void KeepPermissions(int out, mode_t sourceMode) {
    if (::fchmod(out, sourceMode & 0777) == 0 || (sourceMode & S_IWUSR)) return;
    struct stat status;
    if (::fstat(out, &status) == 0) ::fchmod(out, status.st_mode & 0777 & ~mode_t{0222});
}

}  // namespace

Result<CopyOutcome> LinuxFileSystem::Copy(std::string_view source, std::string_view destination,
                                          bool destinationFoundAbsent) {
    auto from = HostPath(source);
    if (!from) return from.failure();
    auto to = HostPath(destination);
    if (!to) return to.failure();

    const int in = ::open(from->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return posix::HostFailure(errno, *from);
    FdCloser closeIn{in};
    struct stat status;
    if (::fstat(in, &status) != 0) return posix::HostFailure(errno, *from);
    // Only a regular file (or a link to one): the walk lists nothing else.
    if (!S_ISREG(status.st_mode)) return posix::HostFailure(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, *from);

    CopyOutcome outcome;
    Result<posix::FileWas> replaced = posix::ReplaceFile(*to, [&](int out) -> Status {
        off_t copied = 0;
        if (int error = CopyContents(in, out, status.st_size, copied)) return posix::HostFailure(error, *to);
        // Mode and time are kept where the file system allows: a complete
        // copy is not thrown away because a share refuses to change a time.
        KeepPermissions(out, status.st_mode);
        const struct timespec times[2] = {{0, UTIME_OMIT}, status.st_mtim};
        ::futimens(out, times);
        // The data starts for the device now, while the next files are
        // copied, so that the flush at the end of the run has little left.
        ::sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
        // The file starts empty and is written from its start: what the
        // kernel took of it is its size.
        outcome.writtenSize = static_cast<std::uint64_t>(copied);
        // The source as the copy leaves it: a file that grew while it was
        // read was read to its new end.
        struct stat after;
        outcome.sourceSize = ::fstat(in, &after) == 0 ? static_cast<std::uint64_t>(after.st_size)
                                                      : static_cast<std::uint64_t>(status.st_size);
        return {};
    }, destinationFoundAbsent ? posix::Target::FoundAbsent : posix::Target::Unknown);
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
    // syncfs blocks until the device has everything: it runs aside while
    // the window goes on answering.
    std::future<int> flushed = std::async(std::launch::async, [fd] { return ::syncfs(fd) == 0 ? 0 : errno; });
    while (flushed.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) whileWaiting();
    if (const int error = flushed.get()) return posix::HostFailure(error, *host);
    return {};
}

}  // namespace pilkor
