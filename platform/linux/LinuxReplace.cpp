#include "platform/linux/LinuxReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "platform/linux/LinuxErrors.h"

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

std::string FolderOf(const std::string& hostPath) {
    const auto cut = hostPath.rfind('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? std::string("/") : hostPath.substr(0, cut);
}

namespace {

// An unnamed file can always be named through its /proc link.
bool UnnamedFilesCanBeNamed() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Gives the unnamed file behind fd the name `name`; 0 or the errno. Named
// from the descriptor itself where the kernel lets the process that made the
// file do so (recent kernels), else through its /proc link (the bare
// descriptor then needs a privilege the program does not have).
int Name(int fd, const std::string& name) {
    static bool throughProc = false;
    if (!throughProc) {
        if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT) return errno;
    }
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    // The kernel refused the descriptor's own name, not the path: from now
    // on the link is the way.
    throughProc = true;
    return 0;
}

// The process's file-creation mask, read once from /proc (umask() would
// change it for a moment under the other threads); every bit when unknown.
mode_t CreationMask() {
    static const mode_t mask = [] {
        mode_t found = 0777;
        if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
            char line[256];
            unsigned value = 0;
            while (std::fgets(line, sizeof line, status)) {
                if (std::sscanf(line, "Umask: %o", &value) == 1) {
                    found = static_cast<mode_t>(value);
                    break;
                }
            }
            std::fclose(status);
        }
        return found;
    }();
    return mask;
}

// The permissions `mode`, as far as the file system keeps them: FAT refuses
// most modes but keeps the read-only state, which is what Windows copies.
void GivePermissions(int fd, mode_t mode) {
    if (::fchmod(fd, mode) == 0 || (mode & S_IWUSR)) return;
    struct stat status;
    if (::fstat(fd, &status) == 0) ::fchmod(fd, status.st_mode & 0777 & ~mode_t{0222});
}

// Closes a file that will not be kept, away from the caller: the last close
// of a large file written in part frees what it holds in memory, which takes
// long enough (a tenth of a second for a GiB) to be felt after "Arrêter". The
// file has no name any more, so nobody can meet it meanwhile.
void CloseAside(int fd) {
    std::thread([fd] { ::close(fd); }).detach();
}

// Why a file standing at hostPath may not be replaced, if it may not.
Status RefusalToReplace(const std::string& hostPath, const struct stat& existing) {
    if (S_ISDIR(existing.st_mode)) return HostFailure(EISDIR, hostPath);
    if (!(existing.st_mode & S_IWUSR))
        return MakeFailure(FailureKind::OtherFailure, kPermissionDenied, "read-only file");
    return {};
}

// The unnamed file `fd`, complete, put over a file that appeared at hostPath
// after the caller found it absent: named as the temporary file, then renamed.
Result<FileWas> PutOver(int fd, const std::string& hostPath) {
    struct stat existing;
    const bool exists = ::stat(hostPath.c_str(), &existing) == 0;
    if (exists) {
        if (Status refused = RefusalToReplace(hostPath, existing); !refused.ok()) return refused.failure();
    }
    const std::string temporary = TemporaryPathFor(hostPath);
    int error = Name(fd, temporary);
    if (error == EEXIST) {
        ::unlink(temporary.c_str());
        error = Name(fd, temporary);
    }
    if (error) return HostFailure(error, temporary);
    if (::rename(temporary.c_str(), hostPath.c_str()) != 0) {
        Failure failed = HostFailure(errno, hostPath);
        ::unlink(temporary.c_str());
        return failed;
    }
    return exists ? FileWas::Present : FileWas::Absent;
}

// Writes the unnamed file `fd` and names it hostPath.
Result<FileWas> WriteUnnamed(int fd, const std::string& hostPath, const std::function<Status(int fd)>& fill,
                             Target target) {
    if (Status filled = fill(fd); !filled.ok()) {
        CloseAside(fd);
        return filled.failure();
    }
    Result<FileWas> result = FileWas::Absent;
    const int error = Name(fd, hostPath);
    const bool named = error == 0;
    if (!named) result = error == EEXIST ? PutOver(fd, hostPath) : Result<FileWas>(HostFailure(error, hostPath));
    // A late write error (a full disk seen only now) means the named file
    // may lack data: it must not keep the name.
    if (::close(fd) != 0 && result) {
        result = HostFailure(errno, hostPath);
        if (named) ::unlink(hostPath.c_str());
    }
    // A partial copy left by an interrupted run that replaced a file since
    // deleted (none in a folder this process made).
    if (result && target != Target::FoundAbsentInNewFolder) ::unlink(TemporaryPathFor(hostPath).c_str());
    return result;
}

}  // namespace

// No fsync: the rename is what protects the destination. A process killed at
// any point leaves either the old file or the complete new one (plus, at
// worst, a hidden temporary file that the next write to that name replaces).
// Only a power cut right after the rename could lose the new contents, and
// the source is still there to copy again.
Result<FileWas> ReplaceFile(const std::string& hostPath, const std::function<Status(int fd)>& fill, Target target,
                            std::optional<mode_t> mode) {
    if (target != Target::Unknown && UnnamedFilesCanBeNamed()) {
        const int fd = ::open(FolderOf(hostPath).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode.value_or(0666));
        if (fd >= 0) {
            // Made with the mode asked: only bits the mask took need a change.
            if (mode && (*mode & CreationMask())) GivePermissions(fd, *mode);
            return WriteUnnamed(fd, hostPath, fill, target);
        }
        // No unnamed files on this file system (FAT, network shares), or a
        // refusal that the named way reports in its own terms.
    }

    struct stat existing;
    const bool exists = ::stat(hostPath.c_str(), &existing) == 0;
    if (exists) {
        if (Status refused = RefusalToReplace(hostPath, existing); !refused.ok()) return refused.failure();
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
    if (mode)
        GivePermissions(fd, *mode);
    else if (exists)
        ::fchmod(fd, existing.st_mode & 0777);

    Status status = fill(fd);
    if (!status.ok()) {
        ::unlink(temporary.c_str());
        CloseAside(fd);
        return status.failure();
    }
    if (::close(fd) != 0) status = HostFailure(errno, hostPath);
    if (status.ok() && ::rename(temporary.c_str(), hostPath.c_str()) != 0) status = HostFailure(errno, hostPath);
    if (!status.ok()) {
        ::unlink(temporary.c_str());
        return status.failure();
    }
    return exists ? FileWas::Present : FileWas::Absent;
}

}  // namespace pilkor::posix
