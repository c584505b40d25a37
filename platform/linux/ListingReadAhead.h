#pragma once
// Folder listings done before they are asked for, on a second processor: a
// caller about to list a whole tree folder by folder (the walk) names its
// top; the work aside lists the tree in the caller's order, depth first and
// the last subfolder first, a bounded way ahead, and each listing answers the
// caller's request for its folder once. The caller is left with what only it
// can do (its found list, the destination folders), instead of also reading,
// translating and sorting every folder's names.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/linux/BackgroundWork.h"
#include "platform/linux/HostPaths.h"

namespace pilkor::posix {

// How long a listing made ahead answers, from the moment it was made: long
// enough for the walk to reach it, short enough that a folder changed
// meanwhile by someone else is seen as a listing at its turn would see it.
inline constexpr std::chrono::milliseconds kReadAheadFreshFor{100};
using ReadAheadClock = std::function<std::chrono::steady_clock::time_point()>;

// How far the helper may run ahead of the caller: enough to keep it busy
// through a few wide folders, little enough to be fresh when taken.
inline constexpr std::size_t kMaxEntriesAhead = 16384;
inline constexpr std::size_t kMaxListingsAhead = 1024;

class ListingReadAhead {
public:
    // readOne: one folder's listing, as a listing at its turn gives it, from
    // its host path; called from two threads at once.
    using ReadOne = std::function<Result<FolderContents>(const std::string& hostFolder, std::string_view windowsFolder,
                                                         std::string_view currentFolder, std::string_view filePattern)>;
    // Without work aside (one processor), nothing is listed ahead.
    ListingReadAhead(BackgroundWork* work, ReadOne readOne, ReadAheadClock now);
    ~ListingReadAhead();
    ListingReadAhead(const ListingReadAhead&) = delete;
    ListingReadAhead& operator=(const ListingReadAhead&) = delete;

    // Names the tree under a folder (as written and on the host), in place of
    // the one named before; an empty folder names nothing.
    void Name(std::string windowsFolder, std::string hostFolder, std::string currentFolder, std::string filePattern);
    // The listing of a folder of the named tree, written as its parent's
    // listing wrote it, once, if it is still fresh. Without one, the caller
    // lists the folder itself and tells Passed, so that a helper left behind
    // goes on from there.
    std::optional<FolderContents> Take(std::string_view windowsFolder, std::string_view filePattern);
    void Passed(std::string_view windowsFolder, const std::string& hostFolder, const FolderContents& contents);
    // The backend wrote in this folder: its listing read ahead is stale,
    // and so is the one being read.
    void Forget(const PathKey& folder);
    // Whether a tree is named: only then may a listing need forgetting.
    bool Named() const { return named_; }
    // Until the helper has listed all it may for now.
    void Drain();

private:
    struct Folder {
        std::string windows;
        std::string host;
    };
    struct Listing {
        Folder folder;
        PathKey key;
        FolderContents contents;
        std::chrono::steady_clock::time_point readAt;
        std::size_t Entries() const { return 1 + contents.folders.size() + contents.files.size(); }
    };

    // The job aside: lists while it may, then ends. Posted again (under the
    // lock) whenever the caller makes room.
    void ListWhileAllowed();
    void PostIfRoom();
    bool HelperMayList() const;
    // The helper is listing the folder or about to: the caller had best wait.
    bool HelperIsAbout(std::string_view windowsFolder) const;
    void DropListed(std::deque<Listing>::iterator end);
    void ListNext(std::string_view parentHost, const std::vector<std::string>& subfolders);

    BackgroundWork* work_;
    ReadOne readOne_;
    ReadAheadClock now_;
    // Only the caller's thread names, so only it needs to know whether
    // anything is named, without the lock.
    bool named_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t naming_ = 0;  // a listing made for an earlier naming is dropped
    std::string currentFolder_;
    std::string pattern_;
    std::vector<Folder> toList_;  // the helper's next folder last
    std::deque<Listing> listed_;  // in the order the caller will take them
    std::size_t entriesAhead_ = 0;
    std::optional<PathKey> listingNow_;  // the folder the helper is reading
    std::string listingNowWindows_;
    bool listingNowSpoiled_ = false;  // the backend wrote in it meanwhile
    bool jobPosted_ = false;
    bool quitting_ = false;
    BackgroundWork::Ticket lastJob_ = 0;
};

}  // namespace pilkor::posix
