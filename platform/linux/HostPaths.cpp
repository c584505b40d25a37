/*
 * Holds the helpers that translate and key host paths for the file system. FolderCache lets Find
 * reuse the host folder of a recently translated Windows folder, skipping the drive table for the
 * next file in that folder. PathKey normalizes a host path and folds its letters, so readings and
 * writes can be matched across case spellings. NoteMountParent records the device of a mount
 * point's parent. DriveMounted later compares a drive root's device against it, to tell a bare
 * mount folder from a mounted volume.
 */
#include "platform/linux/HostPaths.h"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/WinPath.h"
#include "platform/WindowsNames.h"

namespace pilkor::posix {

namespace {
// A full path ("E:\dst\a.txt") cut before its last name when that name is a
// plain one: the folder as written, and the name.
bool SplitPlain(std::string_view windowsPath, std::string_view& folder, std::string_view& name) {
    // A drive, a separator and at least one more character are required; otherwise the path goes
    // to the table.
    if (windowsPath.size() < 4 || !winpath::HasDrive(windowsPath) || (windowsPath[2] != '\\' && windowsPath[2] != '/'))
        return false;
    // A loop, since find_last_of calls memchr on its set for each byte; the
    // third character is a separator, so the loop stops there at the latest.
    std::size_t cut = windowsPath.size() - 1;
    while (windowsPath[cut] != '\\' && windowsPath[cut] != '/') --cut;
    name = windowsPath.substr(cut + 1);
    // Empty, ".", ".." and NUL-holding names fall back to Locate, which treats them itself.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) return false;
    folder = windowsPath.substr(0, cut);
    return true;
}
}  // namespace

void HostPaths::NoteMountParent(const DriveMount& drive) {
    if (!drive.mustBeMounted) return;
    // The folder holding the mount point; the max keeps "/" for a root such as "/mnt", whose last
    // "/" is at 0.
    const std::string parent = drive.hostRoot.substr(0, std::max<std::size_t>(drive.hostRoot.rfind('/'), 1));
    struct stat status;
    // If the parent cannot be read, nothing is noted and DriveMounted does not check this drive.
    if (::stat(parent.c_str(), &status) == 0) mountParentDevices.emplace_back(drive.letter, status.st_dev);
}

Result<HostLocation> FolderCache::Find(const HostPaths& paths, std::string_view windowsPath) {
    std::string_view windowsFolder, name;
    const bool plain = SplitPlain(windowsPath, windowsFolder, name);
    if (plain) {
        for (const TranslatedFolder& folder : folders_) {
            // A zero letter marks an unused slot; folders match as written, so "E:\dst" and
            // "e:\DST" take separate slots.
            if (folder.letter == 0 || folder.windowsFolder != windowsFolder) continue;
            return HostLocation{DriveTable::HostChild(folder.hostFolder, name), folder.letter, false};
        }
    }
    // Paths with no drive or root are completed from the program's directory.
    Result<HostLocation> location = paths.table.Locate(windowsPath, paths.programDirectory);
    if (location && plain) {
        // Slots are filled in turn, so the fifth folder replaces the first.
        TranslatedFolder& folder = folders_[next_++ % folders_.size()];
        folder.windowsFolder = windowsFolder;
        folder.hostFolder = FolderOf(location->hostPath);
        folder.letter = location->letter;
    }
    return location;
}

std::string FolderOf(const std::string& hostPath) {
    const auto cut = hostPath.rfind('/');
    // A path with no "/" is in the current folder.
    if (cut == std::string::npos) return ".";
    return cut == 0 ? std::string("/") : hostPath.substr(0, cut);
}

PathKey::PathKey(std::string_view hostPath) {
    if (hostPath.find("//") == std::string_view::npos) {
        host_ = hostPath;
    } else {
        host_.reserve(hostPath.size());
        for (char c : hostPath) {
            // A "/" right after another is skipped, so "/a//b" keys as "/a/b".
            if (c == '/' && !host_.empty() && host_.back() == '/') continue;
            host_ += c;
        }
    }
    // A trailing "/" goes, except on "/" itself.
    if (host_.size() > 1 && host_.back() == '/') host_.pop_back();
    folded_ = FoldedName(host_);
    hash_ = std::hash<std::string>{}(folded_);
}

std::optional<std::pair<std::size_t, std::size_t>> PathKey::FolderCuts() const {
    // Folding keeps every "/" where it is: the folder's folded text is the
    // same cut of folded_, with no second fold.
    const std::size_t hostCut = host_.rfind('/');
    const std::size_t foldedCut = folded_.rfind('/');
    // A place directly under "/", or with no "/", gets no cut; Folder then uses FolderOf, giving
    // "/" for "/x".
    if (hostCut == std::string::npos || hostCut == 0 || foldedCut == std::string::npos) return std::nullopt;
    return std::pair(hostCut, foldedCut);
}

PathKey PathKey::Folder() const {
    const auto cuts = FolderCuts();
    if (!cuts) return PathKey(FolderOf(host_));
    PathKey folder;
    folder.host_ = host_.substr(0, cuts->first);
    folder.folded_ = folded_.substr(0, cuts->second);
    folder.hash_ = std::hash<std::string>{}(folder.folded_);
    return folder;
}

std::size_t PathKey::FolderHash() const {
    const auto cuts = FolderCuts();
    if (!cuts) return Folder().hash();
    // Hashing the same characters as a view gives the same value as hashing them as a string, so
    // this equals Folder().hash().
    return std::hash<std::string_view>{}(std::string_view(folded_).substr(0, cuts->second));
}

Status DriveMounted(const HostPaths& paths, char letter) {
    for (const auto& [driveLetter, parentDevice] : paths.mountParentDevices) {
        if (driveLetter != letter) continue;
        const DriveMount* drive = paths.table.Find(letter);
        struct stat root;
        // An unmounted drive's root either cannot be read or shows its parent's device.
        if (::stat(drive->hostRoot.c_str(), &root) != 0 || root.st_dev == parentDevice)
            return MakeFailure(FailureKind::PathNotFound, "drive not mounted: " + drive->hostRoot);
    }
    return {};
}

}  // namespace pilkor::posix
