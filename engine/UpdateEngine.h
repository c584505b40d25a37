#pragma once
// The update: the walk of the source tree with the destination folders, and
// the copy pass with its decisions. Works on the window's state and controls.

#include <string>
#include <string_view>
#include <vector>

#include "engine/UpdateControls.h"
#include "engine/UpdateState.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

namespace pilkor {

class UpdateEngine {
public:
    UpdateEngine(UpdateState& state, UpdateControls& controls, FileSystem& fs, Dialogs& dialogs, const Clock& clock);

    // Handlers wired by the window.
    void Command3_Click();    // the run command
    void cmdExit_Click();     // stop, then quit
    void RecomputeDateLim();  // from the text of TextNBJOURS

    // The run and its steps.
    void RunUpdate();
    void StartScan();
    bool ScanFolder(const std::string& NewPath, const std::string& BackUp);  // true: abandon
    void MirrorFolder();
    void MakeFolderPath(std::string_view p);
    void CopyFoundFiles();
    Result<std::string> NextFreeName(std::string_view p);
    void ShowProgress(int i);

    // The destination path matching a path inside the source tree.
    Result<std::string> MapToDestination(std::string_view p) const;

private:
    enum class FolderErrorOutcome { GoOn, LeaveMirrorFolder };
    // What a file of the copy pass comes to once its existing-file choice is made.
    enum class Decision { Copy, Leave, CancelRun };

    // Moves Dir1 and File1 together to a folder: both move or neither does.
    // A move to the folder the cursor already stands on reads nothing again
    // unless `reread` asks for a fresh listing.
    Status MoveCursor(const std::string& folder, bool reread = false);
    // The listing of the folder the cursor leaves for a subfolder, kept for
    // the move back; Unpark puts the last one back on the cursor.
    void Park();
    void Unpark();
    // The cursor stands on Source and its folder can still be listed.
    bool CursorReadyOnSource();
    bool ScanFailed(const Failure& failure, const std::string& BackUp);
    // The folder is the destination folder, which the walk leaves out when
    // it lies inside the source.
    bool IsDestinationFolder(std::string_view folder) const;
    FolderErrorOutcome FolderError();

    enum class FileOutcome { Skipped, Decided, EndPass };

    // One file of the copy pass; false when the pass must end.
    bool CopyOneFile(int i);
    // Filter, mapping, refusal, decision and copy of the file in B.
    FileOutcome ProcessFile();
    // The existing-file choice for a destination that is present.
    Decision DecideExisting(const FileStatus& destination, FileTime sourceTime);
    // Copies B to A and checks it by size; false when the disk-full end was taken.
    bool CopyDecided(bool destinationExisted);
    void DiskFullEnd(const Failure* copyFailure, bool removeWhatThisCopyWrote);
    // Waits, yielding, until what the run wrote is on the destination's
    // device; a flush that fails takes the disk-full end with its reason,
    // unless the run has already stopped.
    void FlushDestination();
    // The copy handler: the Abort, Retry and Ignore box for a missing path.
    // True when the user asks to retry the failing step.
    bool RetryAfter(const Failure& failure);
    // Runs a step of the pass, again for as long as its box is answered Retry.
    template <class Step>
    auto WithRetry(Step step) {
        auto result = step();
        while (!result && RetryAfter(result.failure())) result = step();
        return result;
    }
    // Presence of a file for the copy pass, as a search for files only would
    // answer it: a folder, a hidden name or a missing path is absent.
    static bool CountsAsFile(std::string_view path, const Result<FileStatus>& status);

    UpdateState& s_;
    UpdateControls& c_;
    FileSystem& fs_;
    Dialogs& dialogs_;
    const Clock& clock_;
    // Abort was chosen in the copy handler: the program is ending, so nothing
    // more is asked or done (a real end does not return).
    bool programEnding_ = false;
    struct ParkedListing {
        std::string path;
        std::vector<std::string> subfolders;
        std::vector<std::string> names;
    };
    std::vector<ParkedListing> parked_;  // the folders the walk went down from, nearest last
    // This run created a folder or copied a file: the destination needs a flush.
    bool wroteToDestination_ = false;
};

// What the current-file label shows while the run waits for the device.
inline constexpr const char* kFlushing = "Enregistrement des données sur le disque de destination...";

// The number a text begins with: blanks ignored anywhere, an optional sign,
// digits with a point fraction and an exponent; 0 when there is none.
double LeadingNumber(std::string_view text);

}  // namespace pilkor
