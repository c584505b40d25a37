#include "platform/linux/LinuxFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>

#include "platform/HostFileSystem.h"
#include "platform/linux/LinuxErrors.h"
#include "platform/linux/LinuxReplace.h"
#include "platform/linux/StatusReads.h"

namespace pilkor {

namespace {

bool IsOctal(std::string_view digits) {
    for (char c : digits) {
        if (c < '0' || c > '7') return false;
    }
    return true;
}

// /proc/self/mounts writes blanks, tabs, newlines and backslashes in octal ("\040").
std::string UnescapeMountField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field.substr(i + 1, 3))) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<std::string> HostMountPoints() {
    std::vector<std::string> points;
    std::ifstream mounts("/proc/self/mounts");
    for (std::string line; std::getline(mounts, line);) {
        const auto first = line.find(' ');
        if (first == std::string::npos) continue;
        const auto second = line.find(' ', first + 1);
        points.push_back(UnescapeMountField(std::string_view(line).substr(first + 1, second - first - 1)));
    }
    return points;
}

std::string ExecutableFolder() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "/";
    path.resize(static_cast<std::size_t>(length));
    const auto cut = path.rfind('/');
    return cut == 0 || cut == std::string::npos ? std::string("/") : path.substr(0, cut);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::unique_ptr<FileSystem> MakeHostFileSystem() {
    auto fs = LinuxFileSystem::Placed(DriveTable::FromMountPoints(HostMountPoints()),
                                      FindProgramPlace(ExecutableFolder(), Environment("XDG_DATA_HOME"),
                                                       Environment("HOME"), PlaceProbe::OfThisMachine()));
    fs->WatchMounts(HostMountPoints);
    return fs;
}

std::unique_ptr<LinuxFileSystem> LinuxFileSystem::Placed(DriveTable table, const ProgramPlace& place) {
    std::string programDirectory = table.ToWindows(place.programFolder).value_or("C:\\");
    std::string helpFolder = table.ToWindows(place.helpFolder).value_or(programDirectory);
    return std::make_unique<LinuxFileSystem>(std::move(table), std::move(programDirectory), std::move(helpFolder));
}

namespace {
std::unique_ptr<posix::BackgroundWork> ReadsAside() {
    if (!posix::BackgroundWork::HelpsOnThisHost()) return nullptr;
    return std::make_unique<posix::BackgroundWork>(posix::BackgroundWork::AtEnd::Wait);
}

posix::ReadAheadClock SteadyUnlessSet(posix::ReadAheadClock clock) {
    if (clock) return clock;
    return [] { return std::chrono::steady_clock::now(); };
}
}  // namespace

LinuxFileSystem::LinuxFileSystem(DriveTable table, std::string programDirectory, std::string helpFolder,
                                 posix::ReadAheadClock readAheadClock, posix::BatchLimits batches, posix::SyncCall sync)
    : helpFolder_(std::move(helpFolder)),
      readsAside_(ReadsAside()),
      copies_(posix::BackgroundWork::HelpsOnThisHost() ? std::make_unique<posix::CopyWorker>() : nullptr),
      names_(syncs_, batches, sync),
      listingsAhead_(readsAside_.get(), &LinuxFileSystem::ListingAt, SteadyUnlessSet(readAheadClock)),
      sync_(std::move(sync)) {
    auto paths =
        std::make_shared<posix::HostPaths>(posix::HostPaths{std::move(table), std::move(programDirectory), {}});
    for (const DriveMount& drive : paths->table.drives()) paths->NoteMountParent(drive);
    paths_ = std::move(paths);
}

void LinuxFileSystem::WatchMounts(std::function<std::vector<std::string>()> mountPoints) {
    mountPoints_ = std::move(mountPoints);
}

bool LinuxFileSystem::RefreshMounts() const {
    if (!mountPoints_) return false;
    // A new snapshot: a helper thread may be reading with the one it has.
    auto paths = std::make_shared<posix::HostPaths>(*paths_);
    const std::vector<char> added = paths->table.AddNewMounts(mountPoints_());
    if (added.empty()) return false;
    for (char letter : added) paths->NoteMountParent(*paths->table.Find(letter));
    paths_ = std::move(paths);
    return true;
}

std::vector<DriveInfo> LinuxFileSystem::Drives() const {
    RefreshMounts();
    std::vector<DriveInfo> drives;
    for (const DriveMount& mount : paths_->table.drives()) drives.push_back({mount.letter, mount.label});
    return drives;
}

std::optional<std::string> LinuxFileSystem::HostPathOf(std::string_view path) const {
    auto host = HostPath(path);
    if (!host) return std::nullopt;
    return std::move(host).value();
}

std::optional<std::string> LinuxFileSystem::FromHostPath(std::string_view hostPath) const {
    RefreshMounts();
    return paths_->table.ToWindows(hostPath);
}

Result<HostLocation> LinuxFileSystem::Place(std::string_view windowsPath) const {
    Result<HostLocation> location = folders_.Find(*paths_, windowsPath);
    // An unknown letter may be a stick plugged in since the start.
    if (!location && location.failure().kind == FailureKind::PathNotFound && RefreshMounts())
        location = folders_.Find(*paths_, windowsPath);
    return location;
}

Result<HostLocation> LinuxFileSystem::Locate(std::string_view windowsPath) const {
    Result<HostLocation> location = Place(windowsPath);
    if (!location) return location;
    if (Status mounted = posix::DriveMounted(*paths_, location->letter); !mounted) return mounted.failure();
    return location;
}

Result<std::string> LinuxFileSystem::HostPath(std::string_view windowsPath) const {
    auto location = Locate(windowsPath);
    if (!location) return location.failure();
    return std::move(location).value().hostPath;
}

void LinuxFileSystem::DrainReadAhead() { listingsAhead_.Drain(); }

void LinuxFileSystem::DrainLetGo() {
    if (letGo_) letGo_->Drain();
}

posix::BackgroundWork& LinuxFileSystem::LetGo() {
    if (!letGo_) letGo_ = std::make_unique<posix::BackgroundWork>(posix::BackgroundWork::AtEnd::Leave);
    return *letGo_;
}

void LinuxFileSystem::NamesFirst() {
    if (names_.Empty()) return;
    names_.Settle({});
}

void LinuxFileSystem::NamesFirst(const std::string& hostPath) {
    if (names_.Empty() || !names_.Holds(posix::PathKey(hostPath))) return;
    NamesFirst();
}

void LinuxFileSystem::NamesFirstIn(const std::string& hostFolder) {
    if (names_.Empty() || !names_.HoldsIn(posix::PathKey(hostFolder))) return;
    NamesFirst();
}

Result<FileStatus> LinuxFileSystem::Stat(std::string_view path) {
    Result<HostLocation> location = Locate(path);
    if (!location) return location.failure();
    // A copy waits for its name there: read once it has it (or was given
    // up). While a commit waits, the place is read as it stands.
    NamesFirst(location->hostPath);
    return StatusAt(location->hostPath.c_str());
}

std::vector<Result<FileStatus>> LinuxFileSystem::StatMany(std::span<const std::string_view> paths) {
    // Placed and named here, on the program's thread; only the reads are
    // shared. The host paths lie end to end in one text, not one string each.
    std::vector<std::optional<Result<FileStatus>>> placed(paths.size());
    std::string hostText;
    std::size_t written = 0;
    for (std::string_view path : paths) written += path.size() + 1;
    hostText.reserve(written + written / 2);  // a host root longer than a drive letter
    std::vector<std::size_t> starts(paths.size(), std::string::npos);
    // Whether a stick is still mounted is asked once per drive for the
    // whole request, not once per path: the statuses are read together, as
    // of one moment, and a read on a stick unmounted meanwhile finds nothing
    // in its empty mount folder. (Asked per path, it added a status read to
    // each: three a file, not two, in a run to a stick that copies nothing.)
    std::vector<std::pair<char, Status>> mounted;
    const auto onMountedDrive = [&](char letter) -> const Status& {
        for (const auto& [checked, status] : mounted)
            if (checked == letter) return status;
        return mounted.emplace_back(letter, posix::DriveMounted(*paths_, letter)).second;
    };
    for (std::size_t i = 0; i < paths.size(); ++i) {
        Result<HostLocation> location = Place(paths[i]);
        if (location) {
            if (const Status& there = onMountedDrive(location->letter); !there) location = there.failure();
        }
        if (!location) {
            placed[i] = location.failure();
            continue;
        }
        NamesFirst(location->hostPath);
        starts[i] = hostText.size();
        hostText += location->hostPath;
        hostText += '\0';
    }
    std::vector<const char*> hostPaths(paths.size(), nullptr);
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (starts[i] != std::string::npos) hostPaths[i] = hostText.c_str() + starts[i];
    posix::ReadStatusesTogether(readsAside_.get(), hostPaths, placed, &LinuxFileSystem::StatusAt);
    std::vector<Result<FileStatus>> statuses;
    statuses.reserve(paths.size());
    for (std::optional<Result<FileStatus>>& status : placed) statuses.push_back(std::move(*status));
    return statuses;
}

Result<FileStatus> LinuxFileSystem::StatusAt(const char* hostPath) {
    struct stat status;
    if (::stat(hostPath, &status) != 0) return posix::HostFailure(errno, hostPath);
    FileStatus result;
    result.isFolder = S_ISDIR(status.st_mode);
    result.modified = status.st_mtim.tv_sec;
    result.size = result.isFolder ? 0 : static_cast<std::uint64_t>(status.st_size);
    if (!(status.st_mode & S_IWUSR)) result.attributes |= kAttrReadOnly;
    if (result.isFolder) result.attributes |= kAttrFolder;
    return result;
}

void LinuxFileSystem::ForgetReadAhead(const posix::PathKey& place) {
    // Most writes come with nothing named (the copy pass): no folder key.
    if (listingsAhead_.Named()) listingsAhead_.Forget(place.Folder());
}

Status LinuxFileSystem::Delete(std::string_view path) {
    Wrote();
    auto host = HostPath(path);
    if (!host) return host.failure();
    NamesFirst(*host);
    ForgetReadAhead(posix::PathKey(*host));
    // Windows refuses to delete a read-only file; so does the program.
    struct stat status;
    if (::lstat(host->c_str(), &status) == 0 && S_ISREG(status.st_mode) && !(status.st_mode & S_IWUSR)) {
        return MakeFailure(FailureKind::OtherFailure, kPermissionDenied, "read-only file");
    }
    if (::unlink(host->c_str()) != 0) return posix::HostFailure(errno, *host);
    return {};
}

Status LinuxFileSystem::CreateFolder(std::string_view path) {
    Wrote();
    auto host = HostPath(path);
    if (!host) return host.failure();
    ForgetReadAhead(posix::PathKey(*host));
    if (::mkdir(host->c_str(), 0777) != 0) return posix::HostFailure(errno, *host);
    // A folder just made lies on its parent's device: read once at the top
    // of what the run makes.
    std::uint64_t device = 0;
    if (const auto parent = madeFolders_.find(posix::FolderOf(*host)); parent != madeFolders_.end()) {
        device = parent->second;
    } else {
        struct stat made;
        if (::stat(host->c_str(), &made) != 0) return {};  // made; its copies read it then
        device = static_cast<std::uint64_t>(made.st_dev);
    }
    madeFolders_.emplace(std::move(host).value(), device);
    return {};
}

}  // namespace pilkor
