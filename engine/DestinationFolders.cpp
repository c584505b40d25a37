#include "engine/DestinationFolders.h"

#include "engine/Walk.h"
#include "platform/WinPath.h"

namespace pilkor {

void CreateDestinationFolder(UpdateRun& run, std::string_view p) {
    const FoldersMade made = CreateFolderPath(run.fs, p);
    if (made.any) run.wroteToDestination = true;
    if (made.folder) run.madeFolders.emplace(winpath::WithoutTrailingSeparator(p));
}

Result<FileStatus> DestinationStatus(const UpdateRun& run, std::string_view path) {
    if (run.madeFolders.contains(winpath::FolderOf(path)))
        return MakeFailure(FailureKind::FileNotFound, "in a folder this run made");
    return run.fs.Stat(path);
}

}  // namespace pilkor
