#include "engine/WalkCursor.h"

#include <algorithm>

#include "platform/WinPath.h"

namespace pilkor {

Status WalkCursor::MoveTo(const std::string& folder, bool reread) {
    // The listings are what the folder held when the cursor came onto it: a
    // move onto the same folder, as at every turn of a visit's loop, reads
    // nothing again, and neither does the move back from a subfolder.
    if (!reread && Dir1_.path == folder && File1_.path == folder) return {};
    if (!reread && !parked_.empty() && parked_.back().path == folder) {
        Unpark();
        return {};
    }
    return MoveTogether(Dir1_, File1_, folder);
}

void WalkCursor::Park() {
    if (Dir1_.path != File1_.path) return;
    parked_.push_back({Dir1_.path, std::move(Dir1_.subfolders), std::move(File1_.names)});
}

void WalkCursor::Unpark() {
    ParkedListing& listing = parked_.back();
    Dir1_.path = listing.path;
    Dir1_.subfolders = std::move(listing.subfolders);
    File1_.path = std::move(listing.path);
    File1_.names = std::move(listing.names);
    File1_.listIndex = -1;
    parked_.pop_back();
}

void WalkCursor::Forget(std::size_t kept) { parked_.resize(std::min(parked_.size(), kept)); }

bool WalkCursor::ReadyOn(std::string_view source) {
    if (source.empty() || winpath::WithoutTrailingSeparator(Dir1_.path) != winpath::WithoutTrailingSeparator(source))
        return false;
    File1_.pattern = "*.*";
    return MoveTo(Dir1_.path, /*reread=*/true).ok();
}

void WalkCursor::Rejoin() {
    if (File1_.path == Dir1_.path) return;
    if (auto files = File1_.fs->ListFiles(Dir1_.path, File1_.pattern)) {
        File1_.path = Dir1_.path;
        File1_.names = std::move(files).value();
        File1_.listIndex = -1;
    }
}

}  // namespace pilkor
