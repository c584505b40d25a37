/*
 * Closes file descriptors on the calling thread until one such close takes kSlowClose or longer,
 * then hands every later close to a small pool of detached threads. Close returns a Pending that
 * shares a Slot with whichever side makes the close; Pending::Wait blocks on the made condition
 * until the slot is marked made, then returns its error number. A thread is created only when none
 * is idle, up to kThreads. The threads hold the shared state, so they finish the queue after the
 * Closers is destroyed.
 */
#include "platform/linux/Closers.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace pilkor::posix {

struct Closers::Slot {
    int error = 0;
    bool made = false;
};

// Shared with the threads, which may outlive their owner.
struct Closers::Shared {
    CloseCall close;
    SteadyNow now;
    std::atomic<bool> slow{false};
    std::mutex mutex;
    std::condition_variable work;  // a close handed over, or the owner gone
    std::condition_variable made;  // a close made aside
    std::deque<std::pair<int, std::shared_ptr<Slot>>> queue;
    std::size_t threads = 0;
    std::size_t idle = 0;
    bool ownerGone = false;
};

Closers::Closers(CloseCall close, SteadyNow now) : shared_(std::make_shared<Shared>()) {
    // The default close returns 0 on success and the errno value on failure.
    shared_->close = close ? std::move(close) : CloseCall([](int fd) { return ::close(fd) == 0 ? 0 : errno; });
    shared_->now = now ? std::move(now) : SteadyNow([] { return std::chrono::steady_clock::now(); });
}

Closers::~Closers() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->ownerGone = true;
    }
    shared_->work.notify_all();
}

int Closers::Pending::Wait() const {
    std::unique_lock lock(shared_->mutex);
    shared_->made.wait(lock, [&] { return slot_->made; });
    return slot_->error;
}

Closers::Pending Closers::Close(int fd) {
    Pending pending;
    pending.shared_ = shared_;
    pending.slot_ = std::make_shared<Slot>();
    Shared& shared = *shared_;
    // The slow flag is only ever set, never cleared, so one slow close sends every later close to
    // the threads.
    if (!shared.slow.load(std::memory_order_relaxed)) {
        const auto start = shared.now();
        const int error = shared.close(fd);
        if (shared.now() - start >= kSlowClose) shared.slow.store(true, std::memory_order_relaxed);
        // The slot is filled under the same mutex that Pending::Wait reads it under.
        std::lock_guard lock(shared.mutex);
        pending.slot_->error = error;
        pending.slot_->made = true;
        return pending;
    }
    {
        std::lock_guard lock(shared.mutex);
        shared.queue.emplace_back(fd, pending.slot_);
        if (shared.idle == 0 && shared.threads < kThreads) {
            ++shared.threads;
            std::thread([shared = shared_] { Run(shared); }).detach();
        }
    }
    shared.work.notify_one();
    return pending;
}

void Closers::Run(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        ++shared->idle;
        shared->work.wait(lock, [&] { return shared->ownerGone || !shared->queue.empty(); });
        --shared->idle;
        // A thread woken with work left keeps closing even after the owner is gone, so every
        // queued descriptor is closed before the thread ends.
        if (shared->queue.empty()) break;  // the owner is gone and nothing is left to close
        auto [fd, slot] = std::move(shared->queue.front());
        shared->queue.pop_front();
        lock.unlock();
        const int error = shared->close(fd);
        lock.lock();
        slot->error = error;
        slot->made = true;
        shared->made.notify_all();
    }
    --shared->threads;
}

}  // namespace pilkor::posix
