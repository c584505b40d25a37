#pragma once
// Status reads done before they are asked for, on a second processor: a
// caller about to read the statuses of many files (the copy pass) names
// them; a helper thread reads them from the last one back while the caller
// goes on, and each request of a named path is answered once from its read.
// A path the helper has not reached yet is read by the caller itself, so the
// two share the reading whatever the caller does besides. On a host where
// one status read costs a few microseconds of kernel time, this is most of
// what a run with little to copy waits for.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/linux/HostPaths.h"

namespace pilkor::posix {

// How long a status read ahead answers for its path: long enough for a batch
// of small files to be copied, short enough that a file changed meanwhile by
// someone else is seen as a status read at its turn would see it.
inline constexpr std::chrono::milliseconds kReadAheadFreshFor{100};

class StatusReadAhead {
public:
    // readOne: the status of one host path, as a status read at its turn
    // gives it; called from two threads at once.
    using ReadOne = Result<FileStatus> (*)(const std::string& hostPath);
    explicit StatusReadAhead(ReadOne readOne);
    ~StatusReadAhead();
    StatusReadAhead(const StatusReadAhead&) = delete;
    StatusReadAhead& operator=(const StatusReadAhead&) = delete;

    // Names the Windows paths about to be asked for, in the order they will
    // be, in place of those named before; the helper finds them on the host
    // through `hostPaths`.
    void Name(std::vector<std::string> paths, std::shared_ptr<const HostPaths> hostPaths);
    // The status for `key`, once, if it was named, the helper has read it and
    // it is still fresh. Without it, the caller reads the status itself.
    std::optional<Result<FileStatus>> Take(std::string_view key);
    // What `key` names has changed (the backend wrote there).
    void Forget(std::string_view key);

private:
    enum State : int { kWaiting, kReading, kRead };
    struct Entry {
        std::string key;
        std::size_t hash = 0;
        bool answers = true;                       // false once taken, passed or forgotten
        std::optional<Result<FileStatus>> status;  // none: left to the caller
        std::atomic<int> state{kWaiting};
    };

    // The entry at or after the next one that answers for `key`, or count_.
    std::size_t Find(std::string_view key, std::size_t hash) const;
    // Claims an entry for reading; false when the other thread has it.
    static bool Claim(Entry& entry);
    void HelperLoop();
    // Stops the helper on the current entries and waits until it has.
    void StopHelper();

    ReadOne readOne_;
    std::shared_ptr<const HostPaths> hostPaths_;
    FolderCache helperFolders_;  // the helper's own
    // Kept from one naming to the next, so that a pass naming a batch at a
    // time reuses the same memory.
    std::unique_ptr<Entry[]> entries_;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
    // Requests come in the order of the naming: the next one is looked for
    // here first, without hashing its path.
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point namedAt_;

    // The helper thread (none on a host with one processor), woken for each
    // naming; it reads until it meets an entry the caller has claimed.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool helperHasWork_ = false;
    bool helperBusy_ = false;
    std::atomic<bool> helperStop_{false};
    bool quitting_ = false;
    std::thread helper_;
};

}  // namespace pilkor::posix
