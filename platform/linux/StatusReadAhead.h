#pragma once
// Status reads done before they are asked for, on a second processor: a
// caller about to read the statuses of many files (the copy pass) names
// them; the work aside reads them from the last one back while the caller
// goes on, and each request of a named path is answered once from its read.
// A path the helper has not reached yet is read by the caller itself, so the
// two share the reading whatever the caller does besides. On a host where
// one status read costs a few microseconds of kernel time, this is most of
// what a run with little to copy waits for.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/linux/BackgroundWork.h"
#include "platform/linux/DriveTable.h"
#include "platform/linux/HostPaths.h"

namespace pilkor::posix {

// How long a reading made ahead answers, from the moment it was made: long
// enough for a batch of small files to be copied, short enough that a file
// changed meanwhile by someone else is seen as a read at its turn would see it.
inline constexpr std::chrono::milliseconds kReadAheadFreshFor{100};
using ReadAheadClock = std::function<std::chrono::steady_clock::time_point()>;

class StatusReadAhead {
public:
    // readOne: the status of one host path, as a status read at its turn
    // gives it; called from two threads at once.
    using ReadOne = std::function<Result<FileStatus>(const std::string& hostPath)>;
    // A path as the caller will ask for it, and where it lands (none: the
    // caller finds it at its turn, a stick plugged in since, say).
    struct Named {
        std::string path;
        std::optional<HostLocation> location;
    };
    // Where a named path lands, and its status when it was read ahead and
    // is still fresh.
    struct Answer {
        HostLocation location;
        std::optional<Result<FileStatus>> status;
    };

    // Without work aside (one processor), nothing is read ahead.
    StatusReadAhead(BackgroundWork* work, ReadOne readOne, ReadAheadClock now);
    ~StatusReadAhead();
    StatusReadAhead(const StatusReadAhead&) = delete;
    StatusReadAhead& operator=(const StatusReadAhead&) = delete;

    bool ReadsAhead() const { return work_ != nullptr; }
    // Names the paths about to be asked for, in the order they will be, in
    // place of those named before.
    void Name(std::vector<Named> named);
    // The answer for `path`, once, if it was named as written and not
    // forgotten since.
    std::optional<Answer> Take(std::string_view path);
    // A write at `written`: what was or will be read there answers no more.
    void Forget(const PathKey& written);
    // Many places changed at once (copies given their names).
    void ForgetAll();
    // Until the helper has read all it will of the current naming.
    void Drain();

private:
    enum State : int { kWaiting, kReading, kRead };
    struct Entry {
        std::string path;
        std::size_t hash = 0;
        std::optional<HostLocation> location;
        PathKey key;                               // of the location, when there is one
        bool answers = true;                       // false once taken, passed or forgotten
        std::optional<Result<FileStatus>> status;  // none: left to the caller
        std::chrono::steady_clock::time_point readAt;
        std::atomic<int> state{kWaiting};
    };

    // The entry at or after the next one that answers for `path`, or count_.
    std::size_t Find(std::string_view path, std::size_t hash) const;
    // Claims an entry for reading; false when the other thread has it.
    static bool Claim(Entry& entry);
    // The job aside: reads from the last entry back until it meets one the
    // caller has claimed.
    void ReadFromTheEnd();
    void StopHelper();

    BackgroundWork* work_;
    ReadOne readOne_;
    ReadAheadClock now_;
    // Kept from one naming to the next, so that a pass naming a batch at a
    // time reuses the same memory; as large as the largest naming.
    std::unique_ptr<Entry[]> entries_;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
    // Requests come in the order of the naming: the next one is looked for
    // here first, without hashing its path.
    std::size_t next_ = 0;
    std::atomic<bool> stop_{false};
    std::optional<BackgroundWork::Ticket> job_;
};

}  // namespace pilkor::posix
