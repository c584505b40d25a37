/*
 * Counts the bytes written and, once kWritebackEvery bytes have piled up with no helper busy,
 * starts a detached thread that calls syncfs on a copy of the descriptor. Settle waits for that
 * thread and takes any error it recorded.
 */
#include "platform/linux/LinuxWriteback.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace pilkor::posix {

void Writeback::Note(std::uint64_t bytes, int fd) {
    since_ += bytes;
    if (since_ < kWritebackEvery || shared_->busy.load()) return;
    // The helper's own descriptor: the caller's goes with its file.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // If the descriptor cannot be copied, the count is kept, so the next Note tries again.
    if (own < 0) return;
    since_ = 0;
    shared_->busy.store(true);
    std::thread([own, shared = shared_] {
        if (::syncfs(own) != 0) {
            int none = 0;
            // Only the first errno is kept until Settle resets it to 0.
            shared->error.compare_exchange_strong(none, errno);
        }
        ::close(own);
        shared->busy.store(false);
    }).detach();
}

int Writeback::Settle(const std::function<void()>& whileWaiting) {
    while (shared_->busy.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        whileWaiting();
    }
    since_ = 0;
    return shared_->error.exchange(0);
}

}  // namespace pilkor::posix
