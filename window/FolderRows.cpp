/*
 * Turns a folder listing into the rows of a drive-rooted tree: the root, one row per path
 * component, then the subfolders.
 */
#include "window/FolderRows.h"

#include "platform/WinPath.h"

namespace pilkor {

std::vector<FolderRow> FolderRows(const FolderListing& listing) {
    std::vector<FolderRow> rows;
    const std::string& current = listing.path;
    if (!winpath::HasDrive(current)) return rows;

    // The root, then one row per component of the current path.
    rows.push_back({winpath::DriveRootOf(current), winpath::DriveRootOf(current), 0, true, false});
    std::size_t start = 3;
    while (start < current.size()) {
        std::size_t cut = current.find('\\', start);
        if (cut == std::string::npos) cut = current.size();
        if (cut > start)
            rows.push_back({current.substr(0, cut), current.substr(start, cut - start), static_cast<int>(rows.size()),
                            true, false});
        start = cut + 1;
    }
    rows.back().current = true;

    const int childLevel = static_cast<int>(rows.size());
    for (const std::string& sub : listing.subfolders)
        rows.push_back({sub, std::string(winpath::NameOf(sub)), childLevel, false, false});
    return rows;
}

}  // namespace pilkor
