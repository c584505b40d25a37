#include "engine/DestinationFolders.h"

#include <string>
#include <vector>

#include "platform/WinPath.h"

namespace pilkor {

namespace {

// What CreateFolderPath made: some level of the path, the folder itself.
struct FoldersMade {
    bool any = false;
    bool folder = false;
};

// Creates every missing level of a folder path; failures are passed over.
FoldersMade CreateFolderPath(FileSystem& fs, std::string_view p) {
    // Every level below the drive, in order: "E:\Backup", "E:\Backup\Rome"...
    // A "/" separates levels too, as everywhere else in a Windows path.
    std::string_view rest = p;
    std::string level;
    if (winpath::HasDrive(p)) {
        level = std::string(p.substr(0, 2));
        rest.remove_prefix(2);
    }
    std::vector<std::string> levels;
    while (!rest.empty()) {
        const auto cut = rest.find_first_of("\\/");
        const std::string_view name = rest.substr(0, cut);
        if (!name.empty()) {
            level += '\\';
            level += name;
            levels.push_back(level);
        }
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    // Failures are passed over. Start from the deepest level and climb only
    // while a parent is missing, so that an existing tree costs one call.
    FoldersMade made;
    int k = static_cast<int>(levels.size()) - 1;
    while (k >= 0) {
        const Status level = fs.CreateFolder(levels[k]);
        made.any = made.folder = level.ok();
        if (level || level.failure().kind != FailureKind::PathNotFound) break;
        --k;
    }
    for (std::size_t j = k + 1; j < levels.size(); ++j) {
        made.folder = fs.CreateFolder(levels[j]).ok();
        made.any = made.any || made.folder;
    }
    return made;
}

}  // namespace

void CreateDestinationFolder(UpdateRun& run, std::string_view p) {
    const FoldersMade made = CreateFolderPath(run.fs, p);
    if (made.any) run.wroteToDestination = true;
    if (made.folder) run.madeFolders.emplace(winpath::WithoutTrailingSeparator(p));
}

bool NeedsStatusRead(const UpdateRun& run, std::string_view path) {
    return !run.madeFolders.contains(winpath::FolderPartOf(path));
}

Result<FileStatus> DestinationStatus(const UpdateRun& run, std::string_view path) {
    if (!NeedsStatusRead(run, path)) return MakeFailure(FailureKind::FileNotFound, "in a folder this run made");
    return run.fs.Stat(path);
}

}  // namespace pilkor
