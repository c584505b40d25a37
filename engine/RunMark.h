#pragma once
// The mark of a run under way: a small hidden file in the destination
// folder, put on the device before the run's first write and
// removed once the end-of-run flush is done. A run that finds it knows that
// the last run there never ended (the stick pulled out, the program killed,
// the PC off), which may have damaged the stick's file system where Pilkor
// cannot see it: it says so and tells how to have the stick checked.

#include <string>

#include "engine/UpdateRun.h"

namespace pilkor {

// The mark's name: hidden on every host (a dot on Linux, the hidden
// attribute on Windows).
inline constexpr const char* kRunMarkName = ".pilkor-en-cours";

// Where the mark of a run to `destination` lies.
std::string RunMarkPath(const std::string& destination);

// The box of a run that finds the mark of one that did not end.
MessageBoxRequest UnfinishedRunBox(const std::string& destination);

// At the run's start, before anything is written: when an earlier run left
// its mark, the box; false when the user stops the run there. A run that
// goes on past it sweeps each destination folder its walk finds
// (FileSystem::SweepLeftovers), not only those it copies into.
bool EarlierRunEnded(UpdateRun& run);
// Before each write of the run: the first one puts the mark on the device,
// making the destination folder first if it is not there yet (the one
// write before the mark). A folder that takes no mark is written without one.
void MarkBeforeWrite(UpdateRun& run);
// Once the end-of-run flush is done: the mark goes, and its removal reaches
// the device too, so that the next run does not warn for nothing. It stays
// after a commit the device failed: what that commit gave up may have left
// older files aside, which the next run sweeps.
void RemoveRunMark(UpdateRun& run);

}  // namespace pilkor
