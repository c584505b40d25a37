#pragma once
// Pending copies and their commit (POSIX backend). Each copy is written whole
// under a hidden temporary name beside its destination (or as an unnamed
// file) and waits in a batch. A batch is committed in turn: its data and
// times on the device (one syncfs for the whole batch, which a stick can
// afford where a sync per file it could not), then its names. While one batch
// fills, the batch before it goes to the device on a helper thread.
//
// A name given over an older file would free that file's clusters on FAT,
// and the next batch's data could take them before the new name is on the
// device: a stick pulled then would hold the name over someone else's data.
// So an older file is first moved aside under a hidden name, the new one
// takes the name, and the older one is removed only once the next sync has
// put that name on the device. An aside that an interrupted run left is
// swept at the next run: put back where its name is free, else removed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Result.h"
#include "platform/linux/CopyWorker.h"
#include "platform/linux/HostPaths.h"
#include "platform/linux/LinuxReplace.h"
#include "platform/linux/SyncAside.h"

namespace pilkor::posix {

// When a batch is full: the limits the room check counts with too.
using BatchLimits = NamingBatch;

class NameBatches {
public:
    // The syncs run on `work`, which outlives the batches, through `sync`
    // (syncfs when none; tests hold it).
    explicit NameBatches(BackgroundWork& work, BatchLimits limits = {}, SyncCall sync = {})
        : work_(work), limits_(limits), sync_(std::move(sync)) {}
    NameBatches(const NameBatches&) = delete;
    NameBatches& operator=(const NameBatches&) = delete;
    ~NameBatches();

    // Before a copy is written to hostDestination. A write error the kernel
    // meets later is told by the sync of the file system's descriptor opened
    // before the write, so that descriptor is opened here; a folder on
    // another file system commits what waits on the last one first.
    // `folderDevice`: the device of the destination's folder, when known.
    Status Prepare(const std::string& hostDestination, const std::function<void()>& whileWaiting,
                   std::optional<std::uint64_t> folderDevice = std::nullopt);
    // A copy written whole under its temporary name, `bytes` long, pending
    // for the host place `place`; source and destination as its caller named
    // them. With `data`, its data is still being written by a copy worker:
    // the batch waits for it before it goes to the device, and gives the
    // copy up if it failed or came out short. With `closed`, its temporary
    // file's close, asked for already: a close that fails keeps the copy
    // from its name.
    void Add(WrittenFile written, const PathKey& place, std::uint64_t bytes, std::string source,
             std::string destination, std::optional<CopyWorker::Pending> data = std::nullopt,
             std::optional<Closers::Pending> closed = std::nullopt);
    // The batch filling is full.
    bool Due() const { return filling_.entries.size() >= limits_.files || filling_.bytes >= limits_.bytes; }
    // Twice full: a caller that never commits must not run out of descriptors.
    bool Overfull() const { return filling_.entries.size() >= 2 * limits_.files; }
    // Whether a copy meant for this place, however spelt, may still be pending.
    bool Holds(const PathKey& place) const { return !waiting_.empty() && waiting_.count(place.hash()) > 0; }
    // Whether a copy may still be pending in this folder, however spelt.
    bool HoldsIn(const PathKey& folder) const {
        return !waitingFolders_.empty() && waitingFolders_.count(folder.hash()) > 0;
    }
    // Whether a hidden file (a temporary, an older file moved aside) belongs
    // to this run's copies, however its folder is spelt.
    bool HoldsHidden(const std::string& hostPath) const;
    bool Empty() const { return waiting_.empty() && asides_.empty() && !synced_; }
    // A commit waits for the device: a commit or an abandon asked meanwhile
    // (from whileWaiting) does nothing.
    bool Waiting() const { return waitingNow_; }

    // The batch in flight, once synced, takes its names; the filling one goes
    // to the device.
    void CommitDue(const std::function<void()>& whileWaiting);
    // Every pending copy takes its name, its data synced first, and the names
    // go to the device; calls whileWaiting every few dozen milliseconds while
    // the device works. True when it did so and its last sync succeeded:
    // everything written on that file system before it is on the device.
    bool Settle(const std::function<void()>& whileWaiting);
    // The device of the file system the batches sync, once one was prepared.
    std::uint64_t Device() const { return device_; }
    // The copies given up since the last call.
    std::vector<GivenUpCopy> TakeGivenUp() { return std::exchange(givenUp_, {}); }
    // Gives up every copy still without its name: their temporary files are
    // removed, the destinations keep what they held (older files moved aside
    // stay for the next run's sweep, their new names not being on the device).
    void Abandon();
    // Once every copy has its name: the descriptor kept on the destination's
    // file system is closed, so that the stick can be ejected while the
    // program stays open.
    void Release();

private:
    struct Entry {
        WrittenFile written;
        std::string hostDestination;
        std::size_t place;   // the key of the destination (PathKey::hash)
        std::size_t folder;  // the key of its folder
        std::string source;
        std::string destination;
        // Its place among the closes the sync in flight waited for, if its
        // temporary file's close was asked for.
        int closeSlot = -1;
        std::optional<CopyWorker::Pending> data;
        std::optional<Closers::Pending> closed;
    };
    struct Batch {
        std::vector<Entry> entries;
        std::uint64_t bytes = 0;
    };
    // Marks a commit that waits; a nested one finds it set.
    class WaitingNow;

    // Waits for the batch in flight, names it, then sends the filling one.
    void Cycle(const std::function<void()>& whileWaiting);
    // Waits for the sync in flight; false when it failed.
    bool SyncDone(const std::function<void()>& whileWaiting);
    void NameInFlight();
    // Sends the filling batch (none: the names given last) to the device,
    // once its copies' data is written.
    void StartSync(const std::function<void()>& whileWaiting);
    // Waits for the data of the filling batch's copies, and gives up those
    // whose data did not come whole.
    void TakeCopiedData(const std::function<void()>& whileWaiting);
    // Waits for what the copy worker did of the entry's data, and takes it
    // (with its temporary file's close, if asked for).
    static CopiedData DataOf(Entry& entry, const std::function<void()>& whileWaiting);
    void GiveUp(Entry& entry, Failure failure);
    // The entry waits no more.
    void Forget(const Entry& entry);
    void RemoveAsides(std::vector<std::string>& asides);

    BackgroundWork& work_;
    BatchLimits limits_;
    SyncCall sync_;
    int syncFd_ = -1;
    std::uint64_t device_ = 0;
    std::string lastFolder_;  // the folder of the last copy prepared
    Batch filling_;
    Batch inFlight_;
    // The sync in flight, if any: the data of inFlight_ and the names given
    // before it started; and what the closes it waited for first told, one
    // for each copy of inFlight_ whose temporary file's close was asked for.
    std::optional<SyncAside> synced_;
    std::shared_ptr<std::vector<int>> closeErrors_;
    // Older files moved aside: those whose new names the sync in flight
    // carries, and those named since it started.
    std::vector<std::string> asidesInSync_;
    std::vector<std::string> asides_;
    // Copies named since the last sync began, then those whose names the
    // sync in flight carries: a sync that fails gives them up too, since
    // their names may not be on the device.
    struct Named {
        std::string source;
        std::string destination;
        std::string hostDestination;
    };
    std::vector<Named> namedInSync_;
    std::vector<Named> named_;
    // The keys of the places, letters folded: two names that differ by case
    // only, on a disk that keeps case, are two copies waiting. Keys alone,
    // no text: two places that share a key are both held, and a commit made
    // for the other one is only made early.
    std::unordered_multiset<std::size_t> waiting_;
    std::unordered_multiset<std::size_t> waitingFolders_;
    std::vector<GivenUpCopy> givenUp_;
    bool waitingNow_ = false;
};

}  // namespace pilkor::posix
