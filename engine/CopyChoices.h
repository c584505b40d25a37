#pragma once
// What decides, for each found file, whether the copy pass copies it: the
// recent-files filter and the existing-file choice QueFaire, with
// "Remplacer si plus récent" comparing times as the disk keeps them
// (DiskTimes.h). The copy pass
// acts on them; the room check before it counts with them.

#include <string>
#include <string_view>

#include "engine/DiskTimes.h"
#include "engine/UpdateControls.h"
#include "engine/UpdateState.h"
#include "platform/FileSystem.h"

namespace pilkor {

// The option buttons of QueFaire, in the window's order.
enum ExistingFileChoice { kReplace = 0, kReplaceIfNewer = 1, kAsk = 2, kLeave = 3, kRename = 4 };

// The recent-files filter ("Fichiers récents") leaves this source out.
inline bool TooOldForFilter(const UpdateControls& c, const UpdateState& s, FileTime sourceModified) {
    return c.CheckNBjours.value == 1 && sourceModified < s.DateLim;
}

// Presence of a file at a destination, as a search for files only would
// answer it: a folder, a hidden name or a missing path is absent.
bool CountsAsFile(std::string_view path, const Result<FileStatus>& status);

}  // namespace pilkor
