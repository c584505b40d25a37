#include "platform/PosixReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "platform/PosixErrors.h"

namespace pilkor::posix {

namespace {
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::string_view kTemporarySuffix = ".pilkor-tmp";
}  // namespace

std::string TemporaryPathFor(const std::string& hostPath) {
    const auto cut = hostPath.rfind('/') + 1;  // npos + 1 == 0: a bare name
    const std::string name = hostPath.substr(cut);
    std::string temporary = "." + name + std::string(kTemporarySuffix);
    if (temporary.size() > kMaxNameBytes) {
        char hash[24];
        std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(name));
        temporary = ".pilkor-" + std::string(hash) + std::string(kTemporarySuffix);
    }
    return hostPath.substr(0, cut) + temporary;
}

int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// No fsync: the rename is what protects the destination. A process killed at
// any point leaves either the old file or the complete new one (plus, at
// worst, a hidden temporary file that the next write to that name replaces).
// Only a power cut right after the rename could lose the new contents, and
// the source is still there to copy again.
Status ReplaceFile(const std::string& hostPath, const std::function<Status(int fd)>& fill) {
    struct stat existing;
    const bool exists = ::stat(hostPath.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return HostFailure(EISDIR, hostPath);
    if (exists && !(existing.st_mode & S_IWUSR)) {
        return MakeFailure(FailureKind::OtherFailure, kPermissionDenied, "read-only file");
    }

    const std::string temporary = TemporaryPathFor(hostPath);
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), kCreate, 0666);
    if (fd < 0 && errno == EEXIST) {
        // Left over by an interrupted run. Removed only when found, since a
        // removal of a name that is not there still searches the folder.
        ::unlink(temporary.c_str());
        fd = ::open(temporary.c_str(), kCreate, 0666);
    }
    if (fd < 0) return HostFailure(errno, temporary);
    if (exists) ::fchmod(fd, existing.st_mode & 0777);

    Status status = fill(fd);
    if (::close(fd) != 0 && status.ok()) status = HostFailure(errno, hostPath);
    if (status.ok() && ::rename(temporary.c_str(), hostPath.c_str()) != 0) status = HostFailure(errno, hostPath);
    if (!status.ok()) ::unlink(temporary.c_str());
    return status;
}

}  // namespace pilkor::posix
