#pragma once
// The walk cursor: the folder list Dir1 and the file list File1 that follows
// it, moved together from folder to folder. The listings of the folders the
// walk went down from wait for the way back, so that coming back reads
// nothing again.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Controls.h"
#include "platform/Result.h"

namespace pilkor {

class WalkCursor {
public:
    WalkCursor(FolderListing& Dir1, FileListing& File1) : Dir1_(Dir1), File1_(File1) {}

    // Moves Dir1 and File1 together to a folder: both move or neither does.
    // A move to the folder the cursor already stands on reads nothing again
    // unless `reread` asks for a fresh listing.
    Status MoveTo(const std::string& folder, bool reread = false);
    // Keeps the listing of the folder the cursor leaves for a subfolder, when
    // both lists stand on it; Unpark puts the last one back on the cursor.
    void Park();
    void Unpark();
    // How many listings wait; Forget drops those beyond the first `kept`.
    std::size_t Parked() const { return parked_.size(); }
    void Forget(std::size_t kept = 0);
    // The cursor stands on the source folder, read afresh with every file:
    // files may have come or gone since the pair was opened.
    bool ReadyOn(std::string_view source);
    // Brings File1 back onto Dir1's folder when the two came apart.
    void Rejoin();

private:
    struct ParkedListing {
        std::string path;
        std::vector<std::string> subfolders;
        std::vector<std::string> names;
    };
    FolderListing& Dir1_;
    FileListing& File1_;
    std::vector<ParkedListing> parked_;  // the folders the walk went down from, nearest last
};

}  // namespace pilkor
