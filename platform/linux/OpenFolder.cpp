/*
 * Turns a host path into an open folder's descriptor and the name within it, keeping the
 * descriptor while successive paths share a folder and reopening it when the folder changes. A
 * file at the root, or one whose folder fails to open, is named by its whole path from AT_FDCWD.
 */
#include "platform/linux/OpenFolder.h"

#include <fcntl.h>
#include <unistd.h>

namespace pilkor::posix {

namespace {

// The folder part of an absolute path, none for a file at the root.
std::string_view FolderPart(const std::string& hostPath) {
    const std::size_t cut = hostPath.rfind('/');
    if (cut == std::string::npos || cut == 0) return {};
    return std::string_view(hostPath).substr(0, cut);
}

}  // namespace

FileAt OpenFolder::Place(const std::string& hostPath) {
    const std::string_view folder = FolderPart(hostPath);
    if (folder.empty()) return {AT_FDCWD, hostPath.c_str()};
    if (fd_ < 0 || folder != folder_) {
        Close();
        fd_ = ::open(std::string(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return {AT_FDCWD, hostPath.c_str()};
        folder_ = folder;
    }
    // Skips the folder and its slash: for "/a/b/c" the folder "/a/b" is 4 characters long, so the
    // name starts at "c".
    return {fd_, hostPath.c_str() + folder.size() + 1};
}

void OpenFolder::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    folder_.clear();
}

}  // namespace pilkor::posix
