/*
 * Runs posted jobs one at a time on a single thread, in the order they were posted. Post numbers
 * each job with an increasing ticket, and the thread counts finished jobs in done, so done >=
 * ticket means that job and all earlier ones have run; Wait and Drain block on this under the
 * shared mutex. The state lives in a shared block that the thread also owns, so a detached thread
 * can keep using it after its owner is destroyed.
 */
#include "platform/linux/BackgroundWork.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace pilkor::posix {

// Shared with the thread, which may outlive its owner (AtEnd::Leave).
struct BackgroundWork::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> jobs;
    Ticket posted = 0;
    Ticket done = 0;
    bool quitting = false;
};

BackgroundWork::BackgroundWork(AtEnd atEnd) : atEnd_(atEnd), shared_(std::make_shared<Shared>()) {
    thread_ = std::thread([shared = shared_] { Run(shared); });
}

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->quitting = true;
        // Jobs not yet started are dropped and never run; only a job already running finishes.
        shared_->jobs.clear();
    }
    shared_->changed.notify_all();
    if (atEnd_ == AtEnd::Wait)
        thread_.join();
    else
        thread_.detach();
}

void BackgroundWork::Run(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->changed.wait(lock, [&] { return shared->quitting || !shared->jobs.empty(); });
        if (shared->quitting) return;
        std::function<void()> job = std::move(shared->jobs.front());
        shared->jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // what it holds goes before it counts as done
        lock.lock();
        ++shared->done;
        shared->changed.notify_all();
    }
}

BackgroundWork::Ticket BackgroundWork::Post(std::function<void()> job) {
    Ticket ticket;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back(std::move(job));
        ticket = ++shared_->posted;
    }
    shared_->changed.notify_all();
    return ticket;
}

void BackgroundWork::Wait(Ticket ticket, const std::function<void()>& whileWaiting) {
    std::unique_lock lock(shared_->mutex);
    auto ran = [&] { return shared_->done >= ticket; };
    if (!whileWaiting) {
        shared_->changed.wait(lock, ran);
        return;
    }
    // With a callback, the wait wakes every 20 ms and calls it with the mutex released.
    while (!shared_->changed.wait_for(lock, std::chrono::milliseconds(20), ran)) {
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
}

void BackgroundWork::Drain() {
    Ticket last;
    {
        std::lock_guard lock(shared_->mutex);
        // Only jobs posted before this point are waited for; later ones may still be running when
        // Drain returns.
        last = shared_->posted;
    }
    Wait(last);
}

}  // namespace pilkor::posix
