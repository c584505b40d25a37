// Listings and searches of the POSIX backend.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/NameMatch.h"
#include "platform/WinPath.h"
#include "platform/linux/LinuxErrors.h"
#include "platform/linux/LinuxFileSystem.h"

namespace pilkor {

namespace {

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};
using FolderHandle = std::unique_ptr<DIR, FolderCloser>;

bool IsHidden(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// What a listed name is: a folder, a file (a link to a file is one), or
// nothing that is listed (system entries, links to folders, broken links).
enum class Kind { Folder, File, Unlisted };

Kind KindOf(int folderFd, const char* name, unsigned char type) {
    struct stat status;
    if (type == DT_UNKNOWN) {
        if (::fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Unlisted;
        type = S_ISDIR(status.st_mode)   ? DT_DIR
               : S_ISREG(status.st_mode) ? DT_REG
               : S_ISLNK(status.st_mode) ? DT_LNK
                                         : DT_FIFO;
    }
    if (type == DT_DIR) return Kind::Folder;
    if (type == DT_REG) return Kind::File;
    if (type == DT_LNK && ::fstatat(folderFd, name, &status, 0) == 0 && S_ISREG(status.st_mode)) {
        return Kind::File;
    }
    return Kind::Unlisted;
}

// The listed entries of a folder whose names match `pattern`; 0 or the errno.
// The folder's entries are read in large blocks straight from the kernel.
int ReadEntries(const std::string& hostFolder, bool folders, bool files, std::string_view pattern,
                std::vector<ListedEntry>& entries) {
    const int fd = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    alignas(dirent64) char block[32 * 1024];
    for (;;) {
        const ssize_t size = ::getdents64(fd, block, sizeof block);
        if (size < 0) return errno;
        if (size == 0) return 0;
        for (ssize_t offset = 0; offset < size;) {
            const auto* entry = reinterpret_cast<const dirent64*>(block + offset);
            offset += entry->d_reclen;
            if (IsHidden(entry->d_name)) continue;
            std::string name = DriveTable::HostNameToWindows(entry->d_name);
            if (!MatchesWildcard(name, pattern)) continue;
            const Kind kind = KindOf(fd, entry->d_name, entry->d_type);
            if ((kind == Kind::Folder && folders) || (kind == Kind::File && files))
                entries.push_back({std::move(name), kind == Kind::Folder});
        }
    }
}

// Listing a folder that is missing is a missing path, whatever its parent.
Failure FolderFailure(int error, const std::string& hostFolder) {
    return IsMissing(error) ? MakeFailure(FailureKind::PathNotFound) : posix::HostFailure(error, hostFolder);
}

// The listed entries of a folder; fails as a listing does.
Result<std::vector<ListedEntry>> ListedEntries(const std::string& hostFolder, bool folders, bool files,
                                               std::string_view pattern) {
    std::vector<ListedEntry> entries;
    if (int error = ReadEntries(hostFolder, folders, files, pattern, entries)) return FolderFailure(error, hostFolder);
    return entries;
}

// A search of one exact name: one status read.
Result<std::string> SearchName(const std::string& hostPath, std::string_view name, bool foldersToo) {
    if (IsHidden(name)) return std::string();
    struct stat status;
    if (::lstat(hostPath.c_str(), &status) != 0) {
        if (IsMissing(errno)) return std::string();
        return posix::HostFailure(errno, hostPath);
    }
    if (S_ISLNK(status.st_mode) && (::stat(hostPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode))) {
        return std::string();  // broken, or a link to a folder, which is not listed either
    }
    if (S_ISREG(status.st_mode) || (S_ISDIR(status.st_mode) && foldersToo)) return std::string(name);
    return std::string();
}

}  // namespace

Result<std::vector<std::string>> LinuxFileSystem::ListFolders(std::string_view folder) {
    auto host = HostPath(folder);
    if (!host) return host.failure();
    NamesFirstIn(*host);
    auto entries = ListedEntries(*host, true, false, "*");
    if (!entries) return entries.failure();
    return SortListing(std::move(entries).value(), folder, paths_->programDirectory, "*").folders;
}

Result<std::vector<std::string>> LinuxFileSystem::ListFiles(std::string_view folder, std::string_view pattern) {
    auto host = HostPath(folder);
    if (!host) return host.failure();
    NamesFirstIn(*host);
    auto entries = ListedEntries(*host, false, true, pattern);
    if (!entries) return entries.failure();
    return SortListing(std::move(entries).value(), folder, paths_->programDirectory, "*").files;
}

Result<FolderContents> LinuxFileSystem::ListFolder(std::string_view folder, std::string_view filePattern) {
    // First, as for every request: a stick unmounted since is a missing path
    // even where its folders were listed ahead.
    auto host = HostPath(folder);
    if (!host) return host.failure();
    NamesFirstIn(*host);
    if (auto readAhead = listingsAhead_.Take(folder, filePattern)) return *std::move(readAhead);
    auto listing = ListingAt(*host, folder, paths_->programDirectory, filePattern);
    if (listing) listingsAhead_.Passed(folder, *host, *listing);
    return listing;
}

Result<FolderContents> LinuxFileSystem::ListingAt(const std::string& hostFolder, std::string_view windowsFolder,
                                                  std::string_view currentFolder, std::string_view filePattern) {
    auto entries = ListedEntries(hostFolder, true, true, "*");
    if (!entries) return entries.failure();
    return SortListing(std::move(entries).value(), windowsFolder, currentFolder, filePattern);
}

void LinuxFileSystem::ReadListingsAhead(std::string_view folder, std::string_view filePattern) {
    // A folder that cannot be located is left to its own listing, which tells why.
    auto host = folder.empty() ? Result<std::string>(MakeFailure(FailureKind::PathNotFound)) : HostPath(folder);
    if (!host) {
        listingsAhead_.Name({}, {}, {}, {});
        return;
    }
    listingsAhead_.Name(std::string(folder), std::move(host).value(), ProgramDirectory(), std::string(filePattern));
}

Result<std::string> LinuxFileSystem::Search(std::string_view path, bool foldersToo) {
    const auto [folder, name] = winpath::SplitSearch(path);
    auto location = Locate(folder);
    if (location) NamesFirstIn(location->hostPath);
    if (!location) {
        if (location.failure().kind != FailureKind::PathNotFound) return location.failure();
        return MakeFailure(FailureKind::OtherFailure, kDeviceUnavailable, "no such drive");
    }
    const std::string& hostFolder = location->hostPath;

    if (!name.empty() && !HasWildcards(name))
        return SearchName(DriveTable::HostChild(hostFolder, name), name, foldersToo);

    // A folder's entries: as on Windows, a folder other than a drive root
    // lists its own "." first.
    const std::string_view pattern = name.empty() ? std::string_view("*") : name;
    if (foldersToo && !location->isDriveRoot && MatchesWildcard(".", pattern)) {
        FolderHandle opened(::opendir(hostFolder.c_str()));
        if (opened) return std::string(".");
        if (IsMissing(errno)) return std::string();
        return posix::HostFailure(errno, hostFolder);
    }
    std::vector<ListedEntry> entries;
    if (int error = ReadEntries(hostFolder, foldersToo, true, pattern, entries)) {
        if (IsMissing(error)) return std::string();
        return posix::HostFailure(error, hostFolder);
    }
    const auto first = std::min_element(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        return NameLess(a.name, b.name);
    });
    return first == entries.end() ? std::string() : std::move(first->name);
}

}  // namespace pilkor
