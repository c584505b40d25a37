#include "platform/linux/LinuxReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

bool IsTemporaryName(std::string_view name) {
    return name.size() > kTemporarySuffix.size() + 1 && name.starts_with('.') && name.ends_with(kTemporarySuffix);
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

// A name the destination's file system will not make (FAT: "a:b"): that
// file's own refusal, not the disk's.
Failure CreationFailure(int error, const std::string& hostPath) {
    if (error == EINVAL || error == EILSEQ)
        return MakeFailure(FailureKind::FileRefused, "Nom refusé par ce disque", std::strerror(error));
    return HostFailure(error, hostPath);
}

}  // namespace

Result<WrittenFile> WriteTemporary(const std::string& hostPath, const std::function<Status(int fd)>& fill,
                                   std::optional<mode_t> mode, bool surelyAbsent) {
    struct stat existing;
    const bool exists = !surelyAbsent && ::stat(hostPath.c_str(), &existing) == 0;
    if (exists) {
        if (Status refused = RefusalToReplace(hostPath, existing); !refused.ok()) return refused.failure();
    }

    WrittenFile written{TemporaryPathFor(hostPath), exists ? FileWas::Present : FileWas::Absent};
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
        CloseAside(fd);
        return filled.failure();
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

Status PutInPlace(const WrittenFile& written, const std::string& hostPath) {
    if (::rename(written.temporary.c_str(), hostPath.c_str()) == 0) return {};
    Failure failed = HostFailure(errno, hostPath);
    ::unlink(written.temporary.c_str());
    return failed;
}

// No fsync: the rename is what protects the destination from a process
// killed at any point. What a copy needs beyond that (its data on the device
// before its name) the copy's batches of names give.
Result<FileWas> ReplaceFile(const std::string& hostPath, const std::function<Status(int fd)>& fill,
                            std::optional<mode_t> mode) {
    Result<WrittenFile> written = WriteTemporary(hostPath, fill, mode);
    if (!written) return written.failure();
    if (Status placed = PutInPlace(*written, hostPath); !placed) return placed.failure();
    return written->was;
}

}  // namespace pilkor::posix
