/*
 * Runs a read-ahead of the named tree on a BackgroundWork job while the caller walks it. The
 * caller's thread calls Name, Take, Passed and Forget. The posted job ListWhileAllowed pops
 * folders from toList_, lists them outside the lock and appends them to listed_. All shared fields
 * are under mutex_, and changed_ wakes a Take or Drain waiting on the helper. naming_ marks each
 * Name, so a listing begun for an older naming is dropped.
 */
#include "platform/linux/ListingReadAhead.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/WinPath.h"
#include "platform/linux/DriveTable.h"

namespace pilkor::posix {

ListingReadAhead::ListingReadAhead(BackgroundWork* work, ReadOne readOne, ReadAheadClock now)
    : work_(work), readOne_(std::move(readOne)), now_(std::move(now)) {}

// quitting_ stops the helper at its next check, and the destructor waits for the last job, which
// may first finish a readOne already running.
ListingReadAhead::~ListingReadAhead() {
    if (!work_) return;
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    work_->Wait(lastJob_);
}

bool ListingReadAhead::HelperMayList() const {
    // The caller must hold mutex_. Listing stops once 16384 entries or 1024 listings are held
    // unread.
    return !quitting_ && !toList_.empty() && entriesAhead_ < kMaxEntriesAhead && listed_.size() < kMaxListingsAhead;
}

void ListingReadAhead::PostIfRoom() {
    // At most one job is posted at a time; the job clears jobPosted_ itself when it ends.
    if (jobPosted_ || !HelperMayList()) return;
    jobPosted_ = true;
    lastJob_ = work_->Post([this] { ListWhileAllowed(); });
}

// Each child's host path is built from the parent's host path and the child's own name.
void ListingReadAhead::ListNext(std::string_view parentHost, const std::vector<std::string>& subfolders) {
    // The last subfolder is listed first, as the walk enters it first.
    for (const std::string& subfolder : subfolders)
        toList_.push_back({subfolder, DriveTable::HostChild(parentHost, winpath::NameOf(subfolder))});
}

void ListingReadAhead::ListWhileAllowed() {
    std::unique_lock lock(mutex_);
    while (HelperMayList()) {
        Folder folder = std::move(toList_.back());
        toList_.pop_back();
        listingNow_.emplace(folder.host);
        listingNowWindows_ = folder.windows;
        listingNowSpoiled_ = false;
        // These are copied so that readOne runs without the lock while the caller may rename, take
        // or forget meanwhile.
        const std::uint64_t naming = naming_;
        const std::string currentFolder = currentFolder_, pattern = pattern_;
        lock.unlock();
        auto contents = readOne_(folder.host, folder.windows, currentFolder, pattern);
        const auto readAt = now_();
        lock.lock();
        PathKey key = std::move(*listingNow_);
        listingNow_.reset();
        // A folder that cannot be listed is left to the caller's own request,
        // which tells why.
        if (naming == naming_ && !listingNowSpoiled_ && contents) {
            // Queuing the subfolders before the next pop keeps the walk depth first.
            ListNext(folder.host, contents->folders);
            listed_.push_back({std::move(folder), std::move(key), *std::move(contents), readAt});
            entriesAhead_ += listed_.back().Entries();
        }
        // This wakes a Take waiting for this folder.
        changed_.notify_all();
    }
    jobPosted_ = false;
    // Drain and the caller's PostIfRoom rely on this wake-up after jobPosted_ is cleared.
    changed_.notify_all();
}

void ListingReadAhead::Name(std::string windowsFolder, std::string hostFolder, std::string currentFolder,
                            std::string filePattern) {
    if (!work_) return;
    // named_ is read without the lock, so only this thread sets it.
    named_ = !windowsFolder.empty();
    std::lock_guard lock(mutex_);
    // Bumping naming_ makes a listing the helper is reading now count for nothing.
    ++naming_;
    toList_.clear();
    listed_.clear();
    entriesAhead_ = 0;
    currentFolder_ = std::move(currentFolder);
    pattern_ = std::move(filePattern);
    if (named_) toList_.push_back({std::move(windowsFolder), std::move(hostFolder)});
    PostIfRoom();
}

void ListingReadAhead::Drain() {
    if (!work_) return;
    std::unique_lock lock(mutex_);
    // This returns once the job ends, that is, when HelperMayList turns false.
    changed_.wait(lock, [this] { return !jobPosted_; });
}

void ListingReadAhead::DropListed(std::deque<Listing>::iterator end) {
    // entriesAhead_ is kept equal to the sum of Entries() over listed_.
    for (auto listing = listed_.begin(); listing != end; ++listing) entriesAhead_ -= listing->Entries();
    listed_.erase(listed_.begin(), end);
    PostIfRoom();
}

bool ListingReadAhead::HelperIsAbout(std::string_view windowsFolder) const {
    // The helper lists the tree in the caller's order: from a folder above,
    // it comes down to this one next.
    auto isOrLeadsTo = [&](std::string_view folder) { return winpath::IsSameOrInside(windowsFolder, folder); };
    if (listingNow_ && isOrLeadsTo(listingNowWindows_)) return true;
    // The back of toList_ is the helper's next folder. It counts only while the helper may still
    // list; otherwise the wait would never end.
    return !toList_.empty() && isOrLeadsTo(toList_.back().windows) && HelperMayList();
}

std::optional<FolderContents> ListingReadAhead::Take(std::string_view windowsFolder, std::string_view filePattern) {
    if (!named_) return std::nullopt;
    std::unique_lock lock(mutex_);
    if (filePattern != pattern_) return std::nullopt;
    for (;;) {
        const auto found = std::find_if(listed_.begin(), listed_.end(), [&](const Listing& listing) {
            return listing.folder.windows == windowsFolder;
        });
        if (found != listed_.end()) {
            // Those before it belong to folders the caller did not enter.
            DropListed(found);
            // After the drop, `found` is the front.
            entriesAhead_ -= listed_.front().Entries();
            Listing listing = std::move(listed_.front());
            listed_.pop_front();
            PostIfRoom();
            // Read too long ago: the folder may have changed since.
            if (now_() - listing.readAt > kReadAheadFreshFor) return std::nullopt;
            return std::move(listing.contents);
        }
        // Waiting for the helper costs less than reading the folder twice.
        if (!HelperIsAbout(windowsFolder)) return std::nullopt;
        // The loop searches again after each change; Name or Forget may also wake it.
        changed_.wait(lock);
    }
}

void ListingReadAhead::Passed(std::string_view windowsFolder, const std::string& hostFolder,
                              const FolderContents& contents) {
    if (!named_) return;
    std::lock_guard lock(mutex_);
    // The search runs from the back, where the helper's nearest folders are.
    const auto pending = std::find_if(toList_.rbegin(), toList_.rend(),
                                      [&](const Folder& folder) { return folder.windows == windowsFolder; });
    if (pending == toList_.rend()) return;
    // The helper fell behind the caller: what it would list before this
    // folder is behind the caller too. It goes on from the folder's
    // subfolders instead.
    toList_.erase(std::prev(pending.base()), toList_.end());
    ListNext(hostFolder, contents.folders);
    // Everything listed ahead belongs to folders the caller has already passed.
    DropListed(listed_.end());
}

void ListingReadAhead::Forget(const PathKey& folder) {
    if (!named_) return;
    std::lock_guard lock(mutex_);
    // The helper's result is thrown away when it relocks.
    if (listingNow_ && listingNow_->MayBeChangedBy(folder)) listingNowSpoiled_ = true;
    for (auto listing = listed_.begin(); listing != listed_.end();) {
        // Each listing whose key MayBeChangedBy the folder is dropped, and its entries are
        // subtracted.
        if (!listing->key.MayBeChangedBy(folder)) {
            ++listing;
            continue;
        }
        entriesAhead_ -= listing->Entries();
        listing = listed_.erase(listing);
    }
    // Dropped listings free room, so the helper may be posted again.
    PostIfRoom();
}

}  // namespace pilkor::posix
