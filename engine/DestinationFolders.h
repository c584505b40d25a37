#pragma once
// The destination folders a run makes, and what that spares it: nothing
// stands in a folder the run made but what the run itself copied there.

#include <string_view>

#include "engine/UpdateRun.h"

namespace pilkor {

// Makes every missing level of a destination folder of the run (failures
// are passed over); the run then knows it wrote, and whether the folder is
// its own (UpdateRun::madeFolders).
void CreateDestinationFolder(UpdateRun& run, std::string_view p);

// The status of a destination: a file or a folder. None is read in a folder
// this run made, where each found file has a name of its own (a case twin
// is left out before its turn), so one not copied yet is absent; were a
// file put there meanwhile by another program, the copy still finds it
// (FileSystem::Copy).
Result<FileStatus> DestinationStatus(const UpdateRun& run, std::string_view path);
// Whether DestinationStatus reads the file system for `path`.
bool NeedsStatusRead(const UpdateRun& run, std::string_view path);

}  // namespace pilkor
