#pragma once
// What the parts of one update share: the window's state and controls they
// work on, the host's services, and what the run has come to so far. The
// engine owns it; the walk and the copy pass hold it by reference.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/DiskTimes.h"
#include "engine/FilePlan.h"
#include "engine/RunReport.h"
#include "engine/UpdateControls.h"
#include "engine/UpdateState.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

namespace pilkor {

// Folder names looked up as they are cut from a path, with no copy.
struct FolderNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct UpdateRun {
    UpdateState& state;
    UpdateControls& controls;
    FileSystem& fs;
    Dialogs& dialogs;
    // Abort was chosen in the copy handler: the program is ending, so nothing
    // more is asked or done (a real end does not return).
    bool programEnding = false;
    // This run created a folder or copied a file: the destination needs a flush.
    bool wroteToDestination = false;
    // The destination folders this run made, as the walk names them (no
    // separator at the end): nothing stands in one but what this run copied
    // there (engine/DestinationFolders.h).
    std::unordered_set<std::string, FolderNameHash, std::equal_to<>> madeFolders{};
    // What the destination's disk can take, asked once before the walk.
    VolumeRules rules{};
    // How that disk keeps times, read in the local zone.
    DiskTimes times{};
    // What the run has done so far and why it ended: the one record its
    // counters, lists, status, exit code and log line are drawn from.
    RunReport report{controls};
    // From the walk's start to the copy pass's end cmdExit stops the run
    // ("Arrêter"); otherwise it quits ("&Quitter").
    bool exitStopsRun = false;

    void ShowExitCommand(bool stopsRun) {
        exitStopsRun = stopsRun;
        controls.cmdExit.caption = stopsRun ? kStop : kQuit;
    }
    // The mark of this run on the destination (engine/RunMark.h): where it
    // lies, whether it is there, whether the disk refused it; whether the
    // last run there left its own (so that this one sweeps what that one
    // left), and whether a commit of this run failed on the device (older
    // files stay aside, and the mark with them, for the next run's sweep).
    struct Mark {
        std::string path;
        bool written = false;
        bool refused = false;
        bool earlierUnfinished = false;
        bool deviceFailed = false;
    };
    Mark mark{};
};

// What the plans of this run's files are decided by (FilePlan.h).
inline PlanRules PlanRulesOf(const UpdateRun& run) {
    return {static_cast<ExistingFileChoice>(run.controls.QueFaireSelected), run.rules.largestFile, run.times};
}

// A part of the update, with the run's state and controls under the names
// the design gives them (s_.A, c_.Dir1...).
class RunPart {
protected:
    explicit RunPart(UpdateRun& run) : run_(run), s_(run.state), c_(run.controls), fs_(run.fs), dialogs_(run.dialogs) {}

    UpdateRun& run_;
    UpdateState& s_;
    UpdateControls& c_;
    FileSystem& fs_;
    Dialogs& dialogs_;
};

}  // namespace pilkor
