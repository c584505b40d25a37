#pragma once
// Folder listings done before they are asked for, on a second processor: a
// caller about to list a whole tree folder by folder (the walk) names its
// top; a helper thread lists the tree in the caller's order, depth first and
// the last subfolder first, a bounded way ahead, and each listing answers the
// caller's request for its folder once. The caller is left with what only it
// can do (its found list, the destination folders), instead of also reading,
// translating and sorting every folder's names.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/linux/StatusReadAhead.h"

namespace pilkor::posix {

class ListingReadAhead {
public:
    // readOne: one folder's listing, as a listing at its turn gives it, from
    // its host path; called from two threads at once.
    using ReadOne = Result<FolderContents> (*)(const std::string& hostFolder, std::string_view windowsFolder,
                                               std::string_view currentFolder, std::string_view filePattern);
    explicit ListingReadAhead(ReadOne readOne);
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
    // The backend wrote in this host folder: its listing read ahead is stale.
    void Forget(std::string_view hostFolder);

private:
    struct Folder {
        std::string windows;
        std::string host;
    };
    struct Listing {
        Folder folder;
        FolderContents contents;
        std::chrono::steady_clock::time_point readAt;
        std::size_t Entries() const { return 1 + contents.folders.size() + contents.files.size(); }
    };

    void HelperLoop();
    bool HelperMayList() const;
    // The helper is listing the folder or about to: the caller had best wait.
    bool HelperIsAbout(std::string_view windowsFolder) const;
    void DropListed(std::deque<Listing>::iterator end);

    ReadOne readOne_;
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
    std::optional<Folder> listingNow_;  // the folder the helper is reading
    bool listingNowSpoiled_ = false;    // the backend wrote in it meanwhile
    bool quitting_ = false;
    std::thread helper_;
};

}  // namespace pilkor::posix
