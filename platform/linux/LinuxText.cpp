// Text files of the POSIX backend.
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

    // Reads block by block and stops once enough lines are in: a huge file
    // or one without line ends costs at most one block past the last line.
    TextFileReader reader(maxLines, kMaxTextLine);
    std::string block(64 * 1024, '\0');
    std::optional<Failure> failure;
    while (!reader.Full()) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = posix::HostFailure(errno, *host);
            break;
        }
        if (n == 0) break;
        if (!reader.Feed(std::string_view(block).substr(0, static_cast<std::size_t>(n)))) {
            failure = MakeFailure(FailureKind::OtherFailure, "Ligne trop longue",
                                  "a line is longer than " + std::to_string(kMaxTextLine) + " bytes");
            break;
        }
    }
    ::close(fd);
    if (failure) return *failure;
    return reader.Finish();
}

Status LinuxFileSystem::WriteLines(std::string_view path, const std::vector<std::string>& lines) {
    auto host = HostPath(path);
    if (!host) return host.failure();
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

}  // namespace pilkor
