#pragma once
// Copies waiting for their names (POSIX backend). Each copy is written whole
// under a hidden temporary name beside its destination; the names are given
// a batch at a time, once the file system has put that batch's data and
// times on the device (syncfs), so that a stick pulled out at any moment
// holds, under each name, the older file or the complete new one. One sync
// per batch, not per file, which a stick could not afford; and while one
// batch is being written, the batch before it goes to the device on a
// helper thread, so that the device works while the copy goes on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Result.h"
#include "platform/linux/HostPaths.h"
#include "platform/linux/LinuxReplace.h"
#include "platform/linux/SyncAside.h"

namespace pilkor::posix {

// A batch is full with this many copies or bytes. Two batches of unnamed
// files held open stay well below the 1024 descriptors a process may have.
inline constexpr std::size_t kBatchFiles = 400;
inline constexpr std::uint64_t kBatchBytes = std::uint64_t{64} << 20;

class NameBatches {
public:
    // The syncs run on `work`, which outlives the batches.
    explicit NameBatches(BackgroundWork& work) : work_(work) {}
    NameBatches(const NameBatches&) = delete;
    NameBatches& operator=(const NameBatches&) = delete;
    ~NameBatches();

    // Before a copy is written to hostDestination. A write error the kernel
    // meets later is told by the sync of the file system's descriptor opened
    // before the write, so that descriptor is opened here; a folder on
    // another file system gives the names waiting on the last one first.
    Status Prepare(const std::string& hostDestination, const std::function<void()>& whileWaiting);
    // A copy written whole under its temporary name, `bytes` long. When the
    // batch is full, the batch before it, synced meanwhile, gets its names,
    // and this one goes to the device.
    Status Add(WrittenFile written, std::string hostDestination, std::uint64_t bytes,
               const std::function<void()>& whileWaiting);
    // Whether a copy meant for this place, however spelt, may still be
    // waiting for its name.
    bool Holds(const PathKey& place) const { return !waiting_.empty() && waiting_.count(place.folded()) > 0; }
    // Whether a temporary file belongs to a copy still waiting.
    bool HoldsTemporary(const std::string& hostPath) const;
    bool Empty() const { return waiting_.empty(); }
    // Every copy gets its name, its data synced first; calls whileWaiting
    // every few dozen milliseconds while the device works.
    Status Settle(const std::function<void()>& whileWaiting);
    // Gives up every copy still without its name: their temporary files are
    // removed, the destinations keep what they held.
    void Abandon();
    // Once every copy has its name: the descriptor kept on the destination's
    // file system is closed, so that the stick can be ejected while the
    // program stays open.
    void Release();

private:
    struct Entry {
        WrittenFile written;
        std::string destination;
        std::string place;  // the destination with letters folded
    };
    struct Batch {
        std::vector<Entry> entries;
        std::uint64_t bytes = 0;
    };
    // Waits for the batch in flight, names it, then sends the filling one.
    Status Cycle(const std::function<void()>& whileWaiting);
    Status NameSynced(const std::function<void()>& whileWaiting);
    void StartSync();
    Status Fail(Failure failure);

    BackgroundWork& work_;
    int syncFd_ = -1;
    std::uint64_t device_ = 0;
    std::string lastFolder_;  // the folder of the last copy prepared
    Batch filling_;
    Batch inFlight_;
    // The sync of the batch in flight, if any.
    std::optional<SyncAside> synced_;
    // The places, letters folded: two names that differ by case only, on a
    // disk that keeps case, are two copies waiting.
    std::unordered_multiset<std::string> waiting_;
};

}  // namespace pilkor::posix
