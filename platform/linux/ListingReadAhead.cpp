#include "platform/linux/ListingReadAhead.h"

#include <algorithm>
#include <iterator>

#include "platform/WinPath.h"
#include "platform/linux/DriveTable.h"

namespace pilkor::posix {

namespace {

// How far the helper may run ahead of the caller: enough to keep it busy
// through a few wide folders, little enough to be fresh when taken.
constexpr std::size_t kMaxEntriesAhead = 16384;
constexpr std::size_t kMaxListingsAhead = 1024;

}  // namespace

ListingReadAhead::ListingReadAhead(ReadOne readOne) : readOne_(readOne) {
    if (std::thread::hardware_concurrency() > 1) helper_ = std::thread([this] { HelperLoop(); });
}

ListingReadAhead::~ListingReadAhead() {
    if (!helper_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    changed_.notify_all();
    helper_.join();
}

bool ListingReadAhead::HelperMayList() const {
    return !toList_.empty() && entriesAhead_ < kMaxEntriesAhead && listed_.size() < kMaxListingsAhead;
}

void ListingReadAhead::HelperLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quitting_ || HelperMayList(); });
        if (quitting_) return;
        Folder folder = std::move(toList_.back());
        toList_.pop_back();
        listingNow_ = folder;
        listingNowSpoiled_ = false;
        const std::uint64_t naming = naming_;
        const std::string currentFolder = currentFolder_, pattern = pattern_;
        lock.unlock();
        auto contents = readOne_(folder.host, folder.windows, currentFolder, pattern);
        const auto readAt = std::chrono::steady_clock::now();
        lock.lock();
        listingNow_.reset();
        // A folder that cannot be listed is left to the caller's own request,
        // which tells why.
        if (naming == naming_ && !listingNowSpoiled_ && contents) {
            // Its subfolders come next, the last one first.
            for (const std::string& subfolder : contents->folders)
                toList_.push_back({subfolder, DriveTable::HostChild(folder.host, winpath::NameOf(subfolder))});
            listed_.push_back({std::move(folder), *std::move(contents), readAt});
            entriesAhead_ += listed_.back().Entries();
        }
        changed_.notify_all();
    }
}

void ListingReadAhead::Name(std::string windowsFolder, std::string hostFolder, std::string currentFolder,
                            std::string filePattern) {
    if (!helper_.joinable()) return;
    named_ = !windowsFolder.empty();
    {
        std::lock_guard lock(mutex_);
        ++naming_;
        toList_.clear();
        listed_.clear();
        entriesAhead_ = 0;
        currentFolder_ = std::move(currentFolder);
        pattern_ = std::move(filePattern);
        if (named_) toList_.push_back({std::move(windowsFolder), std::move(hostFolder)});
    }
    changed_.notify_all();
}

void ListingReadAhead::DropListed(std::deque<Listing>::iterator end) {
    for (auto listing = listed_.begin(); listing != end; ++listing) entriesAhead_ -= listing->Entries();
    listed_.erase(listed_.begin(), end);
    changed_.notify_all();
}

bool ListingReadAhead::HelperIsAbout(std::string_view windowsFolder) const {
    // The helper lists the tree in the caller's order: from a folder above,
    // it comes down to this one next.
    auto isOrLeadsTo = [&](const Folder& folder) { return winpath::IsSameOrInside(windowsFolder, folder.windows); };
    if (listingNow_ && isOrLeadsTo(*listingNow_)) return true;
    return !toList_.empty() && isOrLeadsTo(toList_.back()) && HelperMayList();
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
            entriesAhead_ -= listed_.front().Entries();
            Listing listing = std::move(listed_.front());
            listed_.pop_front();
            // Read too long ago: the folder may have changed since.
            if (std::chrono::steady_clock::now() - listing.readAt > kReadAheadFreshFor) return std::nullopt;
            return std::move(listing.contents);
        }
        // Waiting for the helper costs less than reading the folder twice.
        if (!HelperIsAbout(windowsFolder)) return std::nullopt;
        changed_.wait(lock);
    }
}

void ListingReadAhead::Passed(std::string_view windowsFolder, const std::string& hostFolder,
                              const FolderContents& contents) {
    if (!named_) return;
    std::lock_guard lock(mutex_);
    const auto pending = std::find_if(toList_.rbegin(), toList_.rend(),
                                      [&](const Folder& folder) { return folder.windows == windowsFolder; });
    if (pending == toList_.rend()) return;
    // The helper fell behind the caller: what it would list before this
    // folder is behind the caller too. It goes on from the folder's
    // subfolders instead.
    toList_.erase(std::prev(pending.base()), toList_.end());
    DropListed(listed_.end());
    for (const std::string& subfolder : contents.folders)
        toList_.push_back({subfolder, DriveTable::HostChild(hostFolder, winpath::NameOf(subfolder))});
    changed_.notify_all();
}

void ListingReadAhead::Forget(std::string_view hostFolder) {
    if (!named_) return;
    std::lock_guard lock(mutex_);
    if (listingNow_ && listingNow_->host == hostFolder) listingNowSpoiled_ = true;
    const auto stale = std::find_if(listed_.begin(), listed_.end(),
                                    [&](const Listing& listing) { return listing.folder.host == hostFolder; });
    if (stale == listed_.end()) return;
    entriesAhead_ -= stale->Entries();
    listed_.erase(stale);
    changed_.notify_all();
}

}  // namespace pilkor::posix
