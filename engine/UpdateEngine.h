#pragma once
// The update: the run command, the stop command and the recent-files cut-off.
// A run places the walk cursor on the source, then runs the walk, the copy
// pass and the flush of the destination in that order; the parts share the
// run's state and controls (UpdateRun).

#include "engine/CopyPass.h"
#include "engine/UpdateControls.h"
#include "engine/UpdateRun.h"
#include "engine/UpdateState.h"
#include "engine/Walk.h"
#include "engine/WalkCursor.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

namespace pilkor {

class UpdateEngine {
public:
    UpdateEngine(UpdateState& state, UpdateControls& controls, FileSystem& fs, Dialogs& dialogs, const Clock& clock);
    // The parts hold the run by reference.
    UpdateEngine(const UpdateEngine&) = delete;
    UpdateEngine& operator=(const UpdateEngine&) = delete;

    // Handlers wired by the window.
    void Command3_Click();    // the run command
    void cmdExit_Click();     // stop, then quit
    void RecomputeDateLim();  // from the text of TextNBJOURS
    // The program ends (the window closed, "&Quitter"): at once, or during a
    // run once the run has stopped, its copies already whole are committed
    // and what it wrote is flushed.
    void EndProgram();

    // The whole run: cursor, walk, copy pass, flush.
    void RunUpdate();

    // The record of the last run, for whoever reads how it ended.
    const RunReport& report() const { return run_.report; }

    // The parts, for whoever drives one step alone.
    Walk& walk() { return walk_; }
    CopyPass& copyPass() { return copyPass_; }

private:
    // Whether the destination's drive is there; when it is not, the run is
    // declined with a box that names it, before anything is written.
    bool DestinationDriveIsThere();
    // Waits, yielding, until what the run wrote is on the destination's
    // device; a flush that fails takes the disk-full end with its reason,
    // unless the run has already stopped. True when all the run wrote is
    // on the device.
    bool FlushDestination();

    UpdateRun run_;
    UpdateState& s_;
    UpdateControls& c_;
    const Clock& clock_;
    WalkCursor cursor_;
    Walk walk_;
    CopyPass copyPass_;
    // A run is under way; the program is to end once it has unwound.
    bool running_ = false;
    bool endWhenUnwound_ = false;
};

// What the current-file label shows while the run waits for the device.
inline constexpr const char* kFlushing = "Enregistrement des données sur le disque de destination...";

}  // namespace pilkor
