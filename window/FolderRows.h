#pragma once
// The rows of a classic folder list: the current folder's path open from the
// drive root down, then its subfolders one level deeper. The view draws these
// rows; a double-click on one writes its path into the listing and raises
// Change.

#include <string>
#include <vector>

#include "controls/Controls.h"

namespace pilkor {

struct FolderRow {
    std::string path;   // full Windows path of the folder
    std::string name;   // what the row shows: "C:\" for the root, else the folder's name
    int level = 0;      // indentation, 0 for the root
    bool open = false;  // the root, an ancestor or the current folder (an open folder picture)
    bool current = false;
};

std::vector<FolderRow> FolderRows(const FolderListing& listing);

}  // namespace pilkor
