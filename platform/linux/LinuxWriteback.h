#pragma once
// The destination's write-back, started aside while a run copies: once
// enough has been written since the last start, a helper thread asks the
// kernel to write the file system out (syncfs), so that the device works
// while the copy goes on and the flush at the end of the run has little
// left. A failure met there is kept for that flush to tell.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace pilkor::posix {

// How much is written between two starts.
inline constexpr std::uint64_t kWritebackEvery = std::uint64_t{64} << 20;

class Writeback {
public:
    // `bytes` more were written into the open file `fd`.
    void Note(std::uint64_t bytes, int fd);
    // Waits, calling whileWaiting every few dozen milliseconds, until no
    // write-back started here is under way. The errno of a failure one met
    // since the last call, or 0.
    int Settle(const std::function<void()>& whileWaiting);

private:
    struct Shared {
        std::atomic<bool> busy{false};
        std::atomic<int> error{0};
    };
    std::uint64_t since_ = 0;
    // Shared with the helper thread, which may outlive a run (never waited
    // for at the program's end: the kernel goes on writing without it).
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace pilkor::posix
