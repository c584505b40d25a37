// What the disk that holds a folder can keep (POSIX backend), from the disk
// itself: its type, and whether it ignores case, which a probe tells.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/WindowsNames.h"
#include "platform/linux/LinuxErrors.h"
#include "platform/linux/LinuxFileSystem.h"
#include "platform/linux/LinuxReplace.h"
#include "platform/linux/LinuxTimes.h"

namespace pilkor {

namespace {

// The types that statfs tells (linux/magic.h), for the disks of Windows.
constexpr long kFatType = 0x4d44;
constexpr long kExfatType = 0x2011BAB0;
constexpr long kNtfsType = 0x5346544e;
constexpr long kNtfs3Type = 0x7366746e;

bool HasAsciiLetter(std::string_view name) {
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

std::string SwappedCase(std::string_view name) {
    std::string swapped(name);
    for (char& c : swapped) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 0x20);
    }
    return swapped;
}

enum class CaseAnswer { Ignored, Kept, Unknown };

bool Lists(const std::string& folder, std::string_view name) {
    DIR* opened = ::opendir(folder.c_str());
    if (!opened) return true;  // unknown: the answer the disk gave stands
    bool found = false;
    while (const dirent* entry = ::readdir(opened))
        if ((found = name == entry->d_name)) break;
    ::closedir(opened);
    return found;
}

// Whether the entry `name` of `folder` is found again under its name with
// every letter in the other case.
CaseAnswer CaseOf(const std::string& folder, std::string_view name) {
    const std::string base = folder == "/" ? std::string() : folder;
    struct stat asWritten;
    struct stat swapped;
    if (::lstat((base + "/" + std::string(name)).c_str(), &asWritten) != 0) return CaseAnswer::Unknown;
    if (::lstat((base + "/" + SwappedCase(name)).c_str(), &swapped) != 0)
        return errno == ENOENT ? CaseAnswer::Kept : CaseAnswer::Unknown;
    if (asWritten.st_dev == swapped.st_dev && asWritten.st_ino == swapped.st_ino) return CaseAnswer::Ignored;
    // A FUSE driver may number one entry differently under each spelling:
    // the swapped name is then another entry only if the folder lists it.
    return Lists(folder, SwappedCase(name)) ? CaseAnswer::Kept : CaseAnswer::Ignored;
}

// The case rule of the disk that holds `folder`: asked of a name it holds
// already (the folder's own, one above it on the same disk, or one of its
// entries), else of a probe file made and removed at once.
bool IgnoresCaseIn(const std::string& folder, dev_t device) {
    for (std::string path = folder; path != "/";) {
        const std::string parent = posix::FolderOf(path);
        struct stat status;
        if (::stat(parent.c_str(), &status) != 0 || status.st_dev != device) break;
        const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
        if (HasAsciiLetter(name)) {
            if (const CaseAnswer answer = CaseOf(parent, name); answer != CaseAnswer::Unknown)
                return answer == CaseAnswer::Ignored;
        }
        path = parent;
    }
    if (DIR* opened = ::opendir(folder.c_str())) {
        CaseAnswer answer = CaseAnswer::Unknown;
        while (const dirent* entry = ::readdir(opened)) {
            if (!HasAsciiLetter(entry->d_name)) continue;
            if ((answer = CaseOf(folder, entry->d_name)) != CaseAnswer::Unknown) break;
        }
        ::closedir(opened);
        if (answer != CaseAnswer::Unknown) return answer == CaseAnswer::Ignored;
    }
    const std::string probe = (folder == "/" ? std::string() : folder) + "/.pilkor-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    const bool ignored = CaseOf(folder, ".pilkor-probe") == CaseAnswer::Ignored;
    ::unlink(probe.c_str());
    return ignored;
}

// Whether the disk refuses a name Windows refuses, asked of a probe file: a
// driver can keep Windows's rules on a disk that keeps case apart (NTFS
// through ntfs-3g with "windows_names", as desktops mount it).
bool RefusesWindowsNames(const std::string& folder) {
    const std::string probe = (folder == "/" ? std::string() : folder) + "/.pilkor-probe:";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EINVAL || errno == ENOENT || errno == EILSEQ || errno == EPERM;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

// The offset by which vfat turns the wall times of the disk on `device` into
// universal time: the options of its mount, else the kernel's zone.
std::int64_t FatOffsetOf(dev_t device) {
    std::ifstream file("/proc/self/mountinfo");
    const std::string mountinfo((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto mount = posix::MountOptionsOf(mountinfo, major(device), minor(device));
    return posix::FatWallOffset(mount ? mount->options : std::string(), posix::KernelMinutesWest());
}

// The nearest folder that exists at or above a host path: a destination is
// made by the run, and before it its disk is that of a folder above it.
Result<std::string> NearestFolder(const std::string& hostPath, struct stat& status) {
    std::string folder = hostPath;
    while (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        if (folder == "/") return posix::HostFailure(ENOENT, hostPath);
        folder = posix::FolderOf(folder);
    }
    return folder;
}

}  // namespace

Result<std::uint64_t> LinuxFileSystem::FreeSpaceAt(std::string_view path) {
    auto location = Locate(path);
    if (!location) return location.failure();
    struct stat status;
    auto folder = NearestFolder(location->hostPath, status);
    if (!folder) return folder.failure();
    struct statvfs disk;
    if (::statvfs(folder->c_str(), &disk) != 0) return posix::HostFailure(errno, *folder);
    // What this user may write: the blocks kept for the system's own use are not his.
    return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
}

Result<VolumeRules> LinuxFileSystem::VolumeRulesAt(std::string_view path) {
    Wrote();  // its probe file
    auto location = Locate(path);
    if (!location) return location.failure();
    struct stat status;
    auto nearest = NearestFolder(location->hostPath, status);
    if (!nearest) return nearest.failure();
    const std::string& folder = *nearest;
    struct statfs disk;
    if (::statfs(folder.c_str(), &disk) != 0) return posix::HostFailure(errno, folder);

    VolumeRules rules;
    rules.ignoresCase = IgnoresCaseIn(folder, status.st_dev);
    const long type = static_cast<long>(disk.f_type);
    const bool windowsDisk = type == kFatType || type == kExfatType || type == kNtfsType || type == kNtfs3Type;
    // A disk that ignores case is one of Windows's, whatever driver mounts it
    // (exFAT through FUSE tells no type of its own).
    rules.windowsNames = windowsDisk || rules.ignoresCase || RefusesWindowsNames(folder);
    if (type == kFatType) {
        rules.largestFile = kFat32LargestFile;
        // FAT keeps wall times; exFAT (through FUSE, or the kernel's driver)
        // keeps their offset with them, and is read as universal time.
        rules.wallClockTimes = true;
        rules.wallClockOffset = FatOffsetOf(status.st_dev);
    }
    // The block a file is counted in: the cluster on FAT and exFAT.
    if (disk.f_bsize > 0) rules.allocationUnit = static_cast<std::uint64_t>(disk.f_bsize);
    return rules;
}

}  // namespace pilkor
