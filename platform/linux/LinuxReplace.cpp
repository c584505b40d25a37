#include "platform/linux/LinuxReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/LeftoverNames.h"
#include "platform/linux/BackgroundWork.h"
#include "platform/linux/HostPaths.h"
#include "platform/linux/LinuxErrors.h"

namespace pilkor::posix {

namespace {
constexpr std::size_t kMaxNameBytes = 255;
using leftovers::kAsideSuffix;
using leftovers::kHashedPrefix;
using leftovers::kTemporarySuffix;
constexpr std::string_view kHoldSuffix = ".pilkor-hold";

// ".name" + suffix beside hostPath, or a hash of the name where that would
// be longer than a name may be.
std::string HiddenPathFor(const std::string& hostPath, std::string_view suffix) {
    const auto cut = hostPath.rfind('/') + 1;  // npos + 1 == 0: a bare name
    const std::string name = hostPath.substr(cut);
    std::string hidden = "." + name + std::string(suffix);
    if (hidden.size() > kMaxNameBytes) {
        char hash[24];
        std::snprintf(hash, sizeof hash, "%016zx", std::hash<std::string>{}(name));
        hidden = std::string(kHashedPrefix) + std::string(hash) + std::string(suffix);
    }
    return hostPath.substr(0, cut) + hidden;
}
}  // namespace

std::string TemporaryPathFor(const std::string& hostPath, TemporaryName naming) {
    if (naming == TemporaryName::Shared) return HiddenPathFor(hostPath, kTemporarySuffix);
    return HiddenPathFor(hostPath, "." + std::to_string(::getpid()) + std::string(kTemporarySuffix));
}
std::string HoldPathFor(const std::string& hostPath) { return HiddenPathFor(hostPath, kHoldSuffix); }
std::string AsidePathFor(const std::string& hostPath) { return HiddenPathFor(hostPath, kAsideSuffix); }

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
    static std::atomic<bool> throughProc{false};
    if (!throughProc.load()) {
        if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
        if (errno != ENOENT) return errno;
    }
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    // The kernel refused the descriptor's own name, not the path: from now
    // on the link is the way.
    throughProc.store(true);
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

// Why a file standing at hostPath may not be replaced, if it may not.
Status RefusalToReplace(const std::string& hostPath, const struct stat& existing) {
    if (S_ISDIR(existing.st_mode)) return HostFailure(EISDIR, hostPath);
    if (!(existing.st_mode & S_IWUSR))
        return MakeFailure(FailureKind::OtherFailure, kPermissionDenied, "read-only file");
    return {};
}

// The same as an errno: 0, EISDIR, or EACCES for a read-only file.
int RefusalNumber(const struct stat& existing) {
    if (S_ISDIR(existing.st_mode)) return EISDIR;
    return existing.st_mode & S_IWUSR ? 0 : EACCES;
}

// A name the destination's file system will not make (FAT: "a:b"; exFAT
// through FUSE says "no such file" in a folder that is there): that file's
// own refusal, not the disk's.
Failure CreationFailure(int error, const std::string& hostPath) {
    Failure failure = HostFailure(error, hostPath);
    if (error == EINVAL || error == EILSEQ || failure.kind == FailureKind::FileNotFound)
        return MakeFailure(FailureKind::FileRefused, kNameRefusedByDisk, std::move(failure.hostReason));
    return failure;
}

}  // namespace

Result<WrittenFile> WriteTemporary(const std::string& hostPath, const std::function<Status(int fd)>& fill,
                                   std::optional<mode_t> mode, bool surelyAbsent, bool mayStayUnnamed,
                                   TemporaryName naming) {
    struct stat existing;
    const bool exists = !surelyAbsent && ::stat(hostPath.c_str(), &existing) == 0;
    if (exists) {
        if (Status refused = RefusalToReplace(hostPath, existing); !refused.ok()) return refused.failure();
    }
    // A name the host could never give: refused now, not when it is given.
    if (hostPath.size() >= PATH_MAX) return HostFailure(ENAMETOOLONG, hostPath);
    if (mayStayUnnamed && !exists && UnnamedFilesCanBeNamed()) {
        const int fd = ::open(FolderOf(hostPath).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode.value_or(0666));
        // Else no unnamed files on this file system (FAT, network shares),
        // or a refusal that the named way reports in its own terms.
        if (fd >= 0) {
            // Made with the mode asked: only bits the mask took need a change.
            if (mode && (*mode & CreationMask())) GivePermissions(fd, *mode);
            if (Status filled = fill(fd); !filled.ok()) {
                ::close(fd);
                return filled.failure();
            }
            return WrittenFile{{}, fd, FileWas::Absent};
        }
    }

    WrittenFile written{TemporaryPathFor(hostPath, naming), -1, exists ? FileWas::Present : FileWas::Absent};
    constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(written.temporary.c_str(), kCreate, 0666);
    if (fd < 0 && errno == EEXIST) {
        // Left over by an interrupted run. Removed only when found, since a
        // removal of a name that is not there still searches the folder.
        ::unlink(written.temporary.c_str());
        fd = ::open(written.temporary.c_str(), kCreate, 0666);
    }
    if (fd < 0) return CreationFailure(errno, hostPath);
    if (mode)
        GivePermissions(fd, *mode);
    else if (exists)
        ::fchmod(fd, existing.st_mode & 0777);

    if (Status filled = fill(fd); !filled.ok()) {
        ::unlink(written.temporary.c_str());
        ::close(fd);
        return filled.failure();
    }
    // Its namer closes it, with others, before it gives the name.
    if (mayStayUnnamed) {
        written.unclosed = fd;
        return written;
    }
    // A late write error (a full disk seen only now) means the file may lack
    // data: it must never get the name.
    if (::close(fd) != 0) {
        Failure failed = HostFailure(errno, hostPath);
        ::unlink(written.temporary.c_str());
        return failed;
    }
    return written;
}

namespace {

// The unnamed file `fd`, complete, put over a file that appeared at hostPath
// after it was found absent: named as the temporary file, then renamed.
int PutOver(int fd, const std::string& hostPath) {
    struct stat existing;
    if (::stat(hostPath.c_str(), &existing) == 0) {
        if (const int refused = RefusalNumber(existing)) return refused;
    }
    const std::string temporary = TemporaryPathFor(hostPath);
    int error = Name(fd, temporary);
    if (error == EEXIST) {
        ::unlink(temporary.c_str());
        error = Name(fd, temporary);
    }
    if (error) return error;
    return NameWritten(WrittenFile{temporary, -1, FileWas::Present}, hostPath);
}

}  // namespace

int NameWritten(const WrittenFile& written, const std::string& hostPath) {
    if (written.fd >= 0) {
        int error = Name(written.fd, hostPath);
        if (error == EEXIST) error = PutOver(written.fd, hostPath);
        ::close(written.fd);
        return error;
    }
    if (::rename(written.temporary.c_str(), hostPath.c_str()) == 0) return 0;
    const int error = errno;
    ::unlink(written.temporary.c_str());
    return error;
}

Status PutInPlace(const WrittenFile& written, const std::string& hostPath) {
    if (const int error = NameWritten(written, hostPath)) return HostFailure(error, hostPath);
    return {};
}

int MoveAside(const std::string& hostPath, std::string& aside) {
    aside.clear();
    struct stat existing;
    if (::lstat(hostPath.c_str(), &existing) != 0) return errno == ENOENT ? 0 : errno;
    if (const int refused = RefusalNumber(existing)) return refused;
    std::string path = AsidePathFor(hostPath);
    if (::rename(hostPath.c_str(), path.c_str()) != 0) return errno;
    aside = std::move(path);
    return 0;
}

void Discard(const WrittenFile& written, BackgroundWork& aside) {
    if (!written.temporary.empty()) ::unlink(written.temporary.c_str());
    if (const int fd = written.fd >= 0 ? written.fd : written.unclosed; fd >= 0) aside.Post([fd] { ::close(fd); });
}

// No fsync: the rename is what protects the destination from a process
// killed at any point. What a copy needs beyond that (its data on the device
// before its name) the copy's batches of names give.
Result<FileWas> ReplaceFile(const std::string& hostPath, const std::function<Status(int fd)>& fill,
                            std::optional<mode_t> mode) {
    Result<WrittenFile> written = WriteTemporary(hostPath, fill, mode, /*surelyAbsent=*/false, /*mayStayUnnamed=*/false,
                                                 TemporaryName::OfThisProcess);
    if (!written) return written.failure();
    if (Status placed = PutInPlace(*written, hostPath); !placed) return placed.failure();
    return written->was;
}

}  // namespace pilkor::posix
