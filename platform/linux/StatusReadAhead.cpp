#include "platform/linux/StatusReadAhead.h"

#include <utility>

namespace pilkor::posix {

StatusReadAhead::StatusReadAhead(BackgroundWork* work, ReadOne readOne, ReadAheadClock now)
    : work_(work), readOne_(std::move(readOne)), now_(std::move(now)) {}

StatusReadAhead::~StatusReadAhead() { StopHelper(); }

bool StatusReadAhead::Claim(Entry& entry) {
    int waiting = kWaiting;
    return entry.state.compare_exchange_strong(waiting, kReading, std::memory_order_acquire);
}

void StatusReadAhead::ReadFromTheEnd() {
    // From the last entry back: the caller takes them from the first, so
    // the two meet where their shares of the work end.
    for (std::size_t i = count_; i-- > 0 && !stop_.load(std::memory_order_relaxed);) {
        Entry& entry = entries_[i];
        if (!Claim(entry)) break;
        if (entry.location) {
            entry.status = readOne_(entry.location->hostPath);
            entry.readAt = now_();
        }
        entry.state.store(kRead, std::memory_order_release);
        entry.state.notify_all();
    }
}

void StatusReadAhead::StopHelper() {
    if (!job_) return;
    stop_.store(true, std::memory_order_relaxed);
    work_->Wait(*job_);
    job_.reset();
    stop_.store(false, std::memory_order_relaxed);
}

void StatusReadAhead::Drain() {
    if (job_) work_->Wait(*job_);
}

void StatusReadAhead::Name(std::vector<Named> named) {
    StopHelper();
    if (!work_) return;
    if (named.size() > capacity_) {
        entries_ = std::make_unique<Entry[]>(named.size());
        capacity_ = named.size();
    }
    count_ = named.size();
    next_ = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        Entry& entry = entries_[i];
        entry.path = std::move(named[i].path);
        entry.hash = std::hash<std::string_view>{}(entry.path);
        entry.location = std::move(named[i].location);
        entry.key = entry.location ? PathKey(entry.location->hostPath) : PathKey();
        entry.answers = true;
        entry.status.reset();
        entry.state.store(kWaiting, std::memory_order_relaxed);
    }
    if (count_ > 0) job_ = work_->Post([this] { ReadFromTheEnd(); });
}

std::size_t StatusReadAhead::Find(std::string_view path, std::size_t hash) const {
    for (std::size_t i = next_; i < count_; ++i) {
        const Entry& entry = entries_[i];
        if (entry.answers && entry.hash == hash && entry.path == path) return i;
    }
    return count_;
}

std::optional<StatusReadAhead::Answer> StatusReadAhead::Take(std::string_view path) {
    if (next_ == count_) return std::nullopt;
    std::size_t i = next_;
    if (!entries_[i].answers || entries_[i].path != path) {
        i = Find(path, std::hash<std::string_view>{}(path));
        if (i == count_) return std::nullopt;
    }
    // Those passed over answer no more: requests go on in order.
    next_ = i + 1;
    Entry& entry = entries_[i];
    entry.answers = false;
    if (!entry.location) return std::nullopt;
    Answer answer{*entry.location, std::nullopt};
    if (Claim(entry)) return answer;  // not reached by the helper: read at its turn
    entry.state.wait(kReading, std::memory_order_acquire);
    // Read too long ago: the file may have changed since.
    if (now_() - entry.readAt <= kReadAheadFreshFor) answer.status = std::move(entry.status);
    return answer;
}

void StatusReadAhead::Forget(const PathKey& written) {
    // Every entry for the place, whatever its spelling, read or not yet.
    for (std::size_t i = next_; i < count_; ++i) {
        Entry& entry = entries_[i];
        if (entry.answers && entry.location && entry.key.MayBeChangedBy(written)) entry.answers = false;
    }
}

void StatusReadAhead::ForgetAll() {
    for (std::size_t i = next_; i < count_; ++i) entries_[i].answers = false;
}

}  // namespace pilkor::posix
