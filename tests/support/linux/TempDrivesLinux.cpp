// Temporary drives on Linux: a drive table of temporary folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/WinPath.h"
#include "platform/linux/LinuxFileSystem.h"
#include "tests/support/TempDrives.h"

namespace pilkor::testing {

namespace fs = std::filesystem;

namespace {

// The message ends with strerror(errno), so it describes whatever system call failed last.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("TempDrives: " + what + ": " + std::strerror(errno));
}

// Gives the owner every right back below `path`, so that a test's unreadable
// or read-only entries can be removed.
void RestoreOwnerRights(const fs::path& path) {
    // lstat leaves a symbolic link alone, because chmod on it would change its target. Then 07777
    // keeps the mode's permission bits and S_IRWXU adds read, write and enter for the owner.
    // Errors are ignored throughout.
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || S_ISLNK(status.st_mode)) return;
    ::chmod(path.c_str(), (status.st_mode & 07777) | S_IRWXU);
    if (!S_ISDIR(status.st_mode)) return;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(path, ignored)) RestoreOwnerRights(entry.path());
}

// Rights are restored first because remove_all cannot enter a folder with mode 0, such as one made
// by Unreadable. Errors are ignored so that the destructor never throws.
void RemoveAll(const fs::path& path) {
    RestoreOwnerRights(path);
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void SetHostTime(const std::string& host, FileTime modified) {
    // UTIME_OMIT leaves the access time as it is; the modification time is whole seconds with zero
    // nanoseconds.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(modified), 0}};
    // AT_SYMLINK_NOFOLLOW sets the time of a link itself, not of its target.
    if (::utimensat(AT_FDCWD, host.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) Fail("utimensat " + host);
}

void ListTree(const fs::path& folder, const std::string& prefix, std::vector<std::string>& out) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = prefix + DriveTable::HostNameToWindows(entry.path().filename().string());
        // A link to a folder is listed as an entry and not entered, so a link pointing back up
        // cannot loop.
        if (entry.is_directory() && !entry.is_symlink()) {
            out.push_back(name + "\\");
            ListTree(entry.path(), name + "\\", out);
        } else {
            out.push_back(name);
        }
    }
    // A folder a test made unreadable shows without its contents.
    if (error && prefix.empty()) {
        // Only a failure at the top folder throws; deeper failures are swallowed.
        throw std::runtime_error("TempDrives: cannot list " + folder.string() + ": " + error.message());
    }
}

}  // namespace

TempDrives::TempDrives(std::string_view letters, std::string programDirectory) {
    std::vector<DriveMount> drives;
    for (char letter : letters) {
        std::string pattern = "/tmp/pilkor-" + std::string(1, letter) + "-XXXXXX";
        // mkdtemp replaces the XXXXXX in pattern in place, so roots_ holds the real folder name.
        if (!::mkdtemp(pattern.data())) Fail("mkdtemp");
        roots_.push_back(pattern);
        letters_.push_back(letter);
        drives.push_back({letter, pattern, fs::path(pattern).filename().string()});
    }
    fs_ = std::make_unique<LinuxFileSystem>(
        DriveTable(std::move(drives)), std::move(programDirectory), std::string(), [time = readAheadTime_] {
            return std::chrono::steady_clock::time_point(std::chrono::milliseconds(time->load()));
        });
    // This runs last because Host goes through fs_, which must exist first.
    Folder(fs_->ProgramDirectory());
}

std::unique_ptr<FileSystem> TempDrives::AnotherFileSystem() const {
    std::vector<DriveMount> drives;
    for (std::size_t i = 0; i < letters_.size(); ++i)
        drives.push_back({letters_[i], roots_[i], fs::path(roots_[i]).filename().string()});
    // Same roots, but it gets no read-ahead clock argument, so the drives' readAheadTime_ does not
    // drive it.
    return std::make_unique<LinuxFileSystem>(DriveTable(std::move(drives)), fs_->ProgramDirectory());
}

TempDrives::~TempDrives() {
    for (const std::string& root : roots_) RemoveAll(root);
}

void TempDrives::File(std::string_view windowsPath, std::string_view contents, std::optional<FileTime> modified) {
    const fs::path host = Host(windowsPath);
    fs::create_directories(host.parent_path());
    {
        // trunc makes an existing file take exactly the new contents.
        std::ofstream out(host, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // A failed open also leaves out in a failed state, so this one check covers both the open
        // and the write.
        if (!out) Fail("cannot write " + host.string());
    }
    if (modified) SetHostTime(host, *modified);
}

void TempDrives::Folder(std::string_view windowsPath) { fs::create_directories(Host(windowsPath)); }

void TempDrives::ReadOnly(std::string_view windowsPath, bool readOnly) {
    const std::string host = Host(windowsPath);
    struct stat status;
    if (::stat(host.c_str(), &status) != 0) Fail("stat " + host);
    // Only the owner's write bit changes: 0644 becomes 0444 and goes back to 0644.
    const mode_t mode = readOnly ? status.st_mode & ~S_IWUSR : status.st_mode | S_IWUSR;
    if (::chmod(host.c_str(), mode & 07777) != 0) Fail("chmod " + host);
}

void TempDrives::SetTime(std::string_view windowsPath, FileTime modified) { SetHostTime(Host(windowsPath), modified); }

void TempDrives::Remove(std::string_view windowsPath) { RemoveAll(Host(windowsPath)); }

std::string TempDrives::HiddenFile(std::string_view folder, std::string_view name, std::string_view contents) {
    // The returned path carries the dot, so tests name the entry as it is actually stored.
    const std::string path = winpath::Join(folder, "." + std::string(name));
    File(path, contents);
    return path;
}

std::string TempDrives::SystemEntry(std::string_view folder, std::string_view name) {
    const std::string path = winpath::Join(folder, name);
    Fifo(path);
    return path;
}

void TempDrives::Fifo(std::string_view windowsPath) {
    const std::string host = Host(windowsPath);
    if (::mkfifo(host.c_str(), 0644) != 0) Fail("mkfifo " + host);
}

void TempDrives::Link(std::string_view windowsPath, std::string_view windowsTarget) {
    const std::string host = Host(windowsPath);
    if (::symlink(Host(windowsTarget).c_str(), host.c_str()) != 0) Fail("symlink " + host);
}

void TempDrives::Unreadable(std::string_view windowsPath, bool unreadable) {
    const std::string host = Host(windowsPath);
    // Restoring sets 0755, not the mode the folder had before.
    if (::chmod(host.c_str(), unreadable ? 0 : 0755) != 0) Fail("chmod " + host);
}

// The effective user 0 passes permission checks, so refused rights cannot be shown then.
bool TempDrives::PermissionsApply() { return ::geteuid() != 0; }

// The static_cast holds because the constructor always makes fs_ a LinuxFileSystem.
void TempDrives::SettleReadAhead() { static_cast<LinuxFileSystem&>(*fs_).DrainReadAhead(); }

// Settling first lets readings still in flight be aged too. The clock, kept in milliseconds, then
// moves by 1000 times kReadAheadFreshFor's count; a count of 2 moves it from 0 to 2000.
void TempDrives::AgeReadAhead() {
    SettleReadAhead();
    *readAheadTime_ += 1000 * posix::kReadAheadFreshFor.count();
}

bool TempDrives::Exists(std::string_view windowsPath) const {
    struct stat status;
    // lstat makes a dangling link count as existing.
    return ::lstat(Host(windowsPath).c_str(), &status) == 0;
}

std::string TempDrives::Read(std::string_view windowsPath) const {
    std::ifstream in(Host(windowsPath), std::ios::binary);
    if (!in) Fail("cannot read " + std::string(windowsPath));
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

FileTime TempDrives::TimeOf(std::string_view windowsPath) const {
    const std::string host = Host(windowsPath);
    struct stat status;
    if (::stat(host.c_str(), &status) != 0) Fail("stat " + host);
    // Only whole seconds are returned, which matches what SetHostTime writes.
    return status.st_mtim.tv_sec;
}

std::vector<std::string> TempDrives::Tree(std::string_view windowsFolder) const {
    std::vector<std::string> entries;
    ListTree(Host(windowsFolder), "", entries);
    // Sorting makes the result independent of the order the directory is read in.
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace pilkor::testing
