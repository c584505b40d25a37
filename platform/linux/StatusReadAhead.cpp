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
            // A path the snapshot cannot place (a stick plugged in since) is
            // left to the caller, who can look at the mounts again.
            Result<HostLocation> location = helperFolders_.Find(*hostPaths_, entry.key);
            if (location) {
                Result<HostLocation> mounted = OnMountedDrive(*hostPaths_, std::move(location));
                entry.status = mounted ? readOne_(mounted->hostPath) : Result<FileStatus>(mounted.failure());
            }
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

void StatusReadAhead::Name(std::vector<std::string> paths, std::shared_ptr<const HostPaths> hostPaths) {
    StopHelper();
    hostPaths_ = std::move(hostPaths);
    if (paths.size() > capacity_) {
        entries_ = std::make_unique<Entry[]>(paths.size());
        capacity_ = paths.size();
    }
    count_ = paths.size();
    next_ = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        Entry& entry = entries_[i];
        entry.key = std::move(paths[i]);
        entry.hash = std::hash<std::string_view>{}(entry.key);
        entry.answers = true;
        entry.status.reset();
        entry.state.store(kWaiting, std::memory_order_relaxed);
    }
    namedAt_ = std::chrono::steady_clock::now();
    if (!helper_.joinable() || count_ == 0) return;
    {
        std::lock_guard lock(mutex_);
        helperHasWork_ = true;
    }
    changed_.notify_all();
}

std::size_t StatusReadAhead::Find(std::string_view key, std::size_t hash) const {
    for (std::size_t i = next_; i < count_; ++i) {
        const Entry& entry = entries_[i];
        if (entry.answers && entry.hash == hash && entry.key == key) return i;
    }
    return count_;
}

std::optional<Result<FileStatus>> StatusReadAhead::Take(std::string_view key) {
    if (next_ == count_) return std::nullopt;
    std::size_t i = next_;
    if (!entries_[i].answers || entries_[i].key != key) {
        i = Find(key, std::hash<std::string_view>{}(key));
        if (i == count_) return std::nullopt;
    }
    // Those passed over answer no more: requests go on in order.
    next_ = i + 1;
    Entry& entry = entries_[i];
    entry.answers = false;
    if (Claim(entry)) return std::nullopt;  // not reached by the helper: read at its turn
    entry.state.wait(kReading, std::memory_order_acquire);
    // Read too long ago: the file may have changed since.
    if (std::chrono::steady_clock::now() - namedAt_ > kReadAheadFreshFor) return std::nullopt;
    return std::move(entry.status);
}

void StatusReadAhead::Forget(std::string_view key) {
    if (next_ == count_) return;
    // Every entry for the path: it may have been named more than once.
    const std::size_t hash = std::hash<std::string_view>{}(key);
    for (std::size_t i = Find(key, hash); i < count_; i = Find(key, hash)) entries_[i].answers = false;
}

}  // namespace pilkor::posix
