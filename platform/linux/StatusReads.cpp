#include "platform/linux/StatusReads.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace pilkor::posix {

namespace {

// How many paths one side takes at a time: few enough that the two sides
// end together, enough that the lock is rarely taken.
constexpr std::size_t kPathsPerTake = 8;

// Shared with the executor's job, which may start after the caller is done:
// it then finds nothing left to take, and never reaches the caller's paths.
struct SharedReads {
    std::span<const char* const> paths;
    std::span<std::optional<Result<FileStatus>>> statuses;
    StatusRead read = nullptr;
    std::mutex mutex;
    std::condition_variable allRead;
    std::size_t front = 0;  // the paths before it are taken
    std::size_t back = 0;   // those from it on are taken
    std::size_t done = 0;
};

enum class Side { Front, Back };

void ReadOne(SharedReads& shared, std::size_t i) {
    if (shared.paths[i]) shared.statuses[i] = shared.read(shared.paths[i]);
}

// Takes paths from one side and reads them, until none is left.
void ReadFrom(SharedReads& shared, Side side) {
    for (;;) {
        std::size_t from = 0;
        std::size_t to = 0;
        {
            std::lock_guard lock(shared.mutex);
            const std::size_t left = shared.back - shared.front;
            if (left == 0) return;
            const std::size_t take = std::min(left, kPathsPerTake);
            if (side == Side::Front) {
                from = shared.front;
                shared.front += take;
                to = shared.front;
            } else {
                shared.back -= take;
                from = shared.back;
                to = from + take;
            }
        }
        for (std::size_t i = from; i < to; ++i) ReadOne(shared, i);
        bool last = false;
        {
            std::lock_guard lock(shared.mutex);
            shared.done += to - from;
            last = shared.done == shared.paths.size();
        }
        if (last && side == Side::Back) shared.allRead.notify_one();
    }
}

}  // namespace

void ReadStatusesTogether(BackgroundWork* aside, std::span<const char* const> hostPaths,
                          std::span<std::optional<Result<FileStatus>>> statuses, StatusRead read) {
    auto shared = std::make_shared<SharedReads>();
    shared->paths = hostPaths;
    shared->statuses = statuses;
    shared->read = read;
    shared->back = hostPaths.size();
    if (!aside || hostPaths.size() < kStatusesWorthSharing) {
        for (std::size_t i = 0; i < hostPaths.size(); ++i) ReadOne(*shared, i);
        return;
    }
    aside->Post([shared] { ReadFrom(*shared, Side::Back); });
    ReadFrom(*shared, Side::Front);
    // The executor may still be reading what it took.
    std::unique_lock lock(shared->mutex);
    shared->allRead.wait(lock, [&] { return shared->done == shared->paths.size(); });
}

}  // namespace pilkor::posix
