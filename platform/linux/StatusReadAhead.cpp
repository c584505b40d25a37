#include "platform/linux/StatusReadAhead.h"

namespace pilkor::posix {

StatusReadAhead::StatusReadAhead(ReadOne readOne) : readOne_(readOne) {
    if (std::thread::hardware_concurrency() > 1) helper_ = std::thread([this] { HelperLoop(); });
}

StatusReadAhead::~StatusReadAhead() {
    if (!helper_.joinable()) return;
    StopHelper();
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    changed_.notify_all();
    helper_.join();
}

bool StatusReadAhead::Claim(Entry& entry) {
    int waiting = kWaiting;
    return entry.state.compare_exchange_strong(waiting, kReading, std::memory_order_acquire);
}

void StatusReadAhead::HelperLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quitting_ || helperHasWork_; });
        if (quitting_) return;
        helperHasWork_ = false;
        helperBusy_ = true;
        lock.unlock();
        // From the last entry back: the caller takes them from the first, so
        // the two meet where their shares of the work end.
        for (std::size_t i = count_; i-- > 0 && !helperStop_.load(std::memory_order_relaxed);) {
            Entry& entry = entries_[i];
            if (!Claim(entry)) break;
            entry.status = readOne_(entry.hostPath);
            entry.state.store(kRead, std::memory_order_release);
            entry.state.notify_all();
        }
        lock.lock();
        helperBusy_ = false;
        changed_.notify_all();
    }
}

void StatusReadAhead::StopHelper() {
    if (!helper_.joinable()) return;
    helperStop_.store(true, std::memory_order_relaxed);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !helperBusy_ && !helperHasWork_; });
    helperStop_.store(false, std::memory_order_relaxed);
}

void StatusReadAhead::Name(std::vector<std::pair<std::string, std::string>> paths) {
    StopHelper();
    index_.clear();
    index_.reserve(paths.size());
    entries_ = std::make_unique<Entry[]>(paths.size());
    count_ = 0;
    for (auto& [key, hostPath] : paths) {
        // A path named twice is read once.
        if (!index_.try_emplace(std::move(key), count_).second) continue;
        entries_[count_++].hostPath = std::move(hostPath);
    }
    namedAt_ = std::chrono::steady_clock::now();
    if (!helper_.joinable() || count_ == 0) return;
    {
        std::lock_guard lock(mutex_);
        helperHasWork_ = true;
    }
    changed_.notify_all();
}

std::optional<Result<FileStatus>> StatusReadAhead::Take(std::string_view key) {
    if (index_.empty()) return std::nullopt;
    const auto found = index_.find(key);
    if (found == index_.end()) return std::nullopt;
    Entry& entry = entries_[found->second];
    index_.erase(found);
    if (Claim(entry)) return readOne_(entry.hostPath);  // not reached by the helper: read at its turn
    entry.state.wait(kReading, std::memory_order_acquire);
    // Read too long ago: the file may have changed since.
    if (std::chrono::steady_clock::now() - namedAt_ > kReadAheadFreshFor) return std::nullopt;
    return std::move(entry.status);
}

void StatusReadAhead::Forget(std::string_view key) {
    if (index_.empty()) return;
    if (const auto found = index_.find(key); found != index_.end()) index_.erase(found);
}

}  // namespace pilkor::posix
