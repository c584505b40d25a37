#pragma once
// The file-system service on Linux, through a drive table.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/linux/BackgroundWork.h"
#include "platform/linux/Closers.h"
#include "platform/linux/CopyWorker.h"
#include "platform/linux/DriveTable.h"
#include "platform/linux/HostPaths.h"
#include "platform/linux/ListingReadAhead.h"
#include "platform/linux/NameBatches.h"
#include "platform/linux/OpenFolder.h"
#include "platform/linux/ProgramPlace.h"

namespace pilkor {

class LinuxFileSystem : public FileSystem {
public:
    // programDirectory in Windows form ("E:\Pilkor", or "E:\"); helpFolder
    // too, the program directory when empty.
    // readAheadClock: when a reading made ahead was made, for its freshness
    // (the steady clock when none; tests set it). batches: when a batch of
    // pending copies is due; sync: how a batch, and a flush, go to the
    // device (syncfs when none); tests set both.
    LinuxFileSystem(DriveTable table, std::string programDirectory, std::string helpFolder = {},
                    posix::ReadAheadClock readAheadClock = {}, posix::BatchLimits batches = {},
                    posix::SyncCall sync = {});
    // The file system of a program whose folders are `place`'s host paths,
    // written with the table's letters.
    static std::unique_ptr<LinuxFileSystem> Placed(DriveTable table, const ProgramPlace& place);

    std::string ProgramDirectory() const override { return paths_->programDirectory; }
    std::string HelpFolder() const override { return helpFolder_.empty() ? ProgramDirectory() : helpFolder_; }
    std::vector<DriveInfo> Drives() const override;
    std::optional<std::string> HostPathOf(std::string_view path) const override;
    // From the disk itself: its type (FAT, exFAT, NTFS) and whether a name
    // written in another case finds the same entry.
    Result<VolumeRules> VolumeRulesAt(std::string_view path) override;
    // statvfs's blocks available to this user (LinuxVolume.cpp).
    Result<std::uint64_t> FreeSpaceAt(std::string_view path) override;
    // On the drive of the longest root that holds it, a stick plugged in
    // since the start included.
    std::optional<std::string> FromHostPath(std::string_view hostPath) const override;
    // Valid until a stick is plugged in.
    const DriveTable& table() const { return paths_->table; }
    // Where to read the host's mount points again, so that a stick plugged in
    // after the start becomes a drive. Without it the table stays as built.
    void WatchMounts(std::function<std::vector<std::string>()> mountPoints);
    // Until the work aside has read all it will of what was named ahead:
    // tests know then what a request will be answered from.
    void DrainReadAhead();
    // Until the files let go of so far are closed (tests).
    void DrainLetGo();
    // Every copy's data moved on the program's own thread, as with a single
    // processor (to measure what the copy worker buys). Before any copy.
    void CopyOnOneThread() { copies_.reset(); }

    Result<std::vector<std::string>> ListFolders(std::string_view folder) override;
    Result<std::vector<std::string>> ListFiles(std::string_view folder, std::string_view pattern) override;
    Result<FolderContents> ListFolder(std::string_view folder, std::string_view filePattern) override;
    Result<std::string> Search(std::string_view path, bool foldersToo) override;
    Result<FileStatus> Stat(std::string_view path) override;
    std::vector<Result<FileStatus>> StatMany(std::span<const std::string_view> paths) override;
    // Listed on a second thread, a bounded way ahead of the caller.
    void ReadListingsAhead(std::string_view folder, std::string_view filePattern) override;
    // Leaves the copy pending in a batch (NameBatches).
    Result<CopyOutcome> Copy(std::string_view source, std::string_view destination, bool destinationFoundAbsent = false,
                             const std::function<bool()>& keepGoing = {},
                             std::optional<FileTime> modified = std::nullopt) override;
    std::vector<GivenUpCopy> Commit(const std::function<void()>& whileWaiting) override;
    // Once a batch is full: the batch before it, synced meanwhile, takes its
    // names, and the full one goes to the device.
    std::vector<GivenUpCopy> CommitDue(const std::function<void()>& whileWaiting) override;
    Status Delete(std::string_view path) override;
    Status CreateFolder(std::string_view path) override;
    // Commits the pending copies, then waits until the device has
    // everything.
    Status Flush(std::string_view path, const std::function<void()>& whileWaiting) override;
    // Once per folder until the next Flush, as a copy into it would.
    void SweepLeftovers(std::string_view folder) override;
    void AbandonUnfinished() override;
    Result<std::vector<std::string>> ReadLines(std::string_view path, std::size_t maxLines) override;
    Status WriteLines(std::string_view path, const std::vector<std::string>& lines) override;
    // An exclusive flock on the hidden hold file beside the path.
    Result<UpdateHold> HoldUpdate(std::string_view path) override;

private:
    Result<std::string> HostPath(std::string_view windowsPath) const;
    // The status at a host path; safe to call from several threads.
    static Result<FileStatus> StatusAt(const char* hostPath);
    // A folder's listing from its host path; safe to call from several threads.
    static Result<FolderContents> ListingAt(const std::string& hostFolder, std::string_view windowsFolder,
                                            std::string_view currentFolder, std::string_view filePattern);
    // What was read ahead of a place the backend is about to write, and of
    // the folder that holds it, under every spelling.
    void ForgetReadAhead(const posix::PathKey& place);
    // Where a path lands, on a drive that is there: a volume that was
    // unmounted is a missing path, never its empty mount folder.
    Result<HostLocation> Locate(std::string_view windowsPath) const;
    // Where a path lands, its drive not yet asked whether it is there.
    Result<HostLocation> Place(std::string_view windowsPath) const;
    // Pending copies are committed before an operation that could see their
    // names; `hostPath` for one that looks at one place only. Not while a
    // commit waits: the place is then seen as it stands.
    void NamesFirst();
    void NamesFirst(const std::string& hostPath);
    // For an operation that looks at the files of one folder.
    void NamesFirstIn(const std::string& hostFolder);
    // Removes the temporary files that an interrupted run left in a folder,
    // and puts back an older file it left moved aside where its name is
    // free.
    void RemoveLeftovers(const std::string& hostFolder);
    // Every operation that writes counts itself first: what it writes is
    // not on the device until the next sync.
    void Wrote();
    // Commits every pending copy; everything written before is then on the
    // device when that commit's sync succeeded.
    void SettleNames(const std::function<void()>& whileWaiting);
    // Takes in the mounts that appeared since; true when a drive was added.
    bool RefreshMounts() const;

    // Mutable: plugging a stick in changes the table behind const questions.
    mutable std::shared_ptr<const posix::HostPaths> paths_;
    mutable posix::FolderCache folders_;
    std::string helpFolder_;
    std::function<std::vector<std::string>()> mountPoints_;
    // The work aside: the syncs, left to end by themselves when the program
    // ends; the reads ahead, none with a single processor. Declared before
    // what hands them work.
    posix::BackgroundWork syncs_{posix::BackgroundWork::AtEnd::Leave};
    std::unique_ptr<posix::BackgroundWork> readsAside_;
    // The closes of the copies' temporary files, and the data of small
    // copies (none with a single processor).
    posix::Closers closers_;
    std::unique_ptr<posix::CopyWorker> copies_;
    // Where a copy stopped or given up is closed, made at the first: the
    // last close of a large file frees what it held in memory, a tenth of a
    // second a GiB, which neither the stop nor the flush after it waits for.
    std::unique_ptr<posix::BackgroundWork> letGo_;
    posix::BackgroundWork& LetGo();
    posix::NameBatches names_;
    // The destination of the copy under way, if any (its host path, which
    // lives as long as the copy).
    const std::string* inHand_ = nullptr;
    // The folders whose leftovers were removed since the last flush.
    std::unordered_set<std::string> sweptFolders_;
    posix::ListingReadAhead listingsAhead_;
    // The host folders this file system made during the run, with the
    // device they are on: a file first written into one needs no search for
    // what an interrupted run left, as it left nothing, nor a status read to
    // know its device.
    std::unordered_map<std::string, std::uint64_t> madeFolders_;
    // The writes made so far, and the last sync that succeeded: its device
    // and the writes made before it began, all on the device since. A flush
    // with nothing written since, on that device, needs no sync of its own.
    // What a commit let go of after its sync (older files moved aside) need
    // not be on the device: a run that ends unflushed leaves its mark, and
    // the next one sweeps them.
    std::uint64_t writes_ = 0;
    struct Synced {
        std::uint64_t device;
        std::uint64_t writes;
    };
    std::optional<Synced> synced_;
    // What the copies' syncs go through (syncfs when none; tests hold it).
    posix::SyncCall sync_;
    // The folder the last copy read from, held open while the copies stay in
    // it. Not the destination's: a folder removed or a stick pulled there
    // must be seen by its path, as the box that follows tells it.
    posix::OpenFolder sourceFolder_;
};

}  // namespace pilkor
