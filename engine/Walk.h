#pragma once
// The walk: a post-order visit of the source tree, last subfolder first, that
// makes sure each destination folder exists and lists every source file in
// the found list lstFoundFiles.

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/UpdateRun.h"
#include "engine/WalkCursor.h"

namespace pilkor {

class Walk : RunPart {
public:
    Walk(UpdateRun& run, WalkCursor& cursor) : RunPart(run), cursor_(cursor) {}

    // The whole walk from the folder the cursor stands on.
    void StartScan();
    // One folder's visit; true when the walk is abandoned.
    bool ScanFolder(const std::string& NewPath, const std::string& BackUp);
    // Makes the destination folder of the cursor's folder exist.
    void MirrorFolder();
    // Makes every missing level of a folder path; failures are passed over.
    void MakeFolderPath(std::string_view p);

private:
    enum class FolderErrorOutcome { GoOn, LeaveMirrorFolder };

    // A folder the walk could not read: its box, then it is recorded and
    // passed over. True when the walk is abandoned (a full found list).
    bool FolderUnread(const std::string& folder, const Failure& failure);
    // The same for the folder of the visit in hand, whose visit ends: the
    // cursor goes back where the enclosing visit expects it.
    bool ScanFailed(const std::string& folder, const Failure& failure, const std::string& BackUp);
    // The folder is the destination folder, which the walk leaves out when
    // it lies inside the source.
    // Lists a folder the walk could not read or make, once, and counts it.
    void RecordFolderUnread(const std::string& folder, std::string_view reason);
    bool IsDestinationFolder(std::string_view folder) const;
    FolderErrorOutcome FolderError();

    WalkCursor& cursor_;
    std::string foundFolder_;  // the destination folder last found by a status read
    std::unordered_set<std::string> foldersRecorded_;
};

}  // namespace pilkor
