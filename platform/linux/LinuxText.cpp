// Text files of the POSIX backend.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/TextLines.h"
#include "platform/linux/LinuxErrors.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LinuxReplace.h"

namespace pilkor {

Result<std::vector<std::string>> LinuxFileSystem::ReadLines(std::string_view path, std::size_t maxLines) {
    auto host = HostPath(path);
    if (!host) return host.failure();
    const int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return posix::HostFailure(errno, *host);
    // Only a regular file: a named pipe would wait for a writer forever.
    struct stat status;
    const int error = ::fstat(fd, &status) != 0 ? errno
                      : S_ISREG(status.st_mode) ? 0
                      : S_ISDIR(status.st_mode) ? EISDIR
                                                : EINVAL;
    if (error != 0) {
        ::close(fd);
        return posix::HostFailure(error, *host);
    }

    auto lines = ReadTextLines(
        [&](std::span<char> buffer) -> Result<std::size_t> {
            ssize_t n;
            do n = ::read(fd, buffer.data(), buffer.size());
            while (n < 0 && errno == EINTR);
            if (n < 0) return posix::HostFailure(errno, *host);
            return static_cast<std::size_t>(n);
        },
        maxLines, kMaxTextLine);
    ::close(fd);
    return lines;
}

Status LinuxFileSystem::WriteLines(std::string_view path, const std::vector<std::string>& lines) {
    Wrote();
    auto host = HostPath(path);
    if (!host) return host.failure();
    ForgetReadAhead(posix::PathKey(*host));
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    Result<posix::FileWas> written = posix::ReplaceFile(*host, [&](int fd) -> Status {
        if (int error = posix::WriteAll(fd, text.data(), text.size())) return posix::HostFailure(error, *host);
        return {};
    });
    if (!written) return written.failure();
    return {};
}

Result<UpdateHold> LinuxFileSystem::HoldUpdate(std::string_view path) {
    Wrote();
    auto host = HostPath(path);
    if (!host) return host.failure();
    // The hold is on a file of its own: the file updated is replaced by a
    // rename at each write, and a lock on it would stay on the one replaced.
    const std::string holdPath = posix::HoldPathFor(*host);
    const int fd = ::open(holdPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return posix::HostFailure(errno, *host);
    // flock, not fcntl's locks: a second open in this process is refused too,
    // and closing another descriptor of the file lets nothing go.
    int locked = 0;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return UpdateHold();
        return posix::HostFailure(error, *host);
    }
    return UpdateHold::Held([fd] { ::close(fd); });
}

}  // namespace pilkor
