/*
 * Gives the control values the behaviour that reads the file system or draws the strip: appends
 * bounded by capacity, folder and file listings refreshed through a FileSystem, and the progress
 * strip's pixel columns. Each listing method reads first and sets its fields only after the read
 * succeeded, so a failed read leaves the control as it was.
 */
#include "controls/Controls.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/NameMatch.h"
#include "platform/WinPath.h"

namespace pilkor {

Status TextList::AddItem(std::string text) {
    // With the default capacity of 4,000,000, the 4,000,001st append fails and the list stays
    // unchanged.
    if (items.size() >= capacity) return MakeFailure(FailureKind::ListFull);
    items.push_back(std::move(text));
    return {};
}

Status FolderListing::SetPath(std::string_view folder) {
    auto listed = fs->ListFolders(folder);
    if (!listed) return listed.failure();
    path = std::string(folder);
    subfolders = std::move(listed).value();
    return {};
}

Status FileListing::SetPath(std::string_view folder) {
    auto listed = fs->ListFiles(folder, pattern);
    if (!listed) return listed.failure();
    path = std::string(folder);
    names = std::move(listed).value();
    // Each such name missing from the listing but present as a file is inserted at its NameLess
    // place, so names stay sorted.
    for (const std::string& name : listedEvenIfHidden) {
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        const auto status = fs->Stat(winpath::Join(folder, name));
        if (!status || status->isFolder) continue;
        names.insert(std::upper_bound(names.begin(), names.end(), name,
                                      [](const std::string& a, const std::string& b) { return NameLess(a, b); }),
                     name);
    }
    // A selection beyond the new end is dropped rather than left pointing past names.
    if (listIndex >= ListCount()) listIndex = -1;
    return {};
}

Status MoveTogether(FolderListing& folders, FileListing& files, std::string_view folder) {
    auto listed = folders.fs->ListFolder(folder, files.pattern);
    if (!listed) return listed.failure();
    FolderContents contents = std::move(listed).value();
    folders.path = std::string(folder);
    folders.subfolders = std::move(contents.folders);
    files.path = std::string(folder);
    files.names = std::move(contents.files);
    files.listIndex = -1;
    return {};
}

std::string FileListing::SelectedName() const {
    return listIndex >= 0 && listIndex < ListCount() ? names[listIndex] : std::string();
}

std::string DriveListing::Entry(const DriveInfo& drive) {
    std::string entry(1, static_cast<char>(std::tolower(static_cast<unsigned char>(drive.letter))));
    entry += ": [" + drive.label + "]";
    return entry;
}

void ProgressStrip::SetScale(double right) { scaleRight = right; }

void ProgressStrip::FillBox(double x1, double x2) {
    if (pixelWidth <= 0 || !(scaleRight > 0)) return;
    if (filled.size() != static_cast<std::size_t>(pixelWidth)) filled.assign(pixelWidth, false);
    // Example: pixelWidth 574, scale 10, box 3 to 4 gives perUnit 57.4, from floor(172.2)=172 and
    // to floor(229.6)=229, so columns 172 to 228 fill.
    const double perUnit = pixelWidth / scaleRight;
    auto toPixel = [&](double x) {
        double px = std::floor(x * perUnit);
        return static_cast<int>(std::clamp(px, 0.0, static_cast<double>(pixelWidth)));
    };
    int from = toPixel(std::min(x1, x2));
    int to = std::max(toPixel(std::max(x1, x2)), from + 1);  // a box is never thinner than a pixel
    to = std::min(to, pixelWidth);
    bool changed = false;
    for (int px = from; px < to; ++px) {
        if (!filled[px]) {
            filled[px] = true;
            changed = true;
        }
    }
    // drawCount grows only when some column newly fills, so redrawing a drawn box asks views for
    // nothing.
    if (changed) ++drawCount;
}

void ProgressStrip::Clear() {
    filled.assign(std::max(pixelWidth, 0), false);
    ++drawCount;
}

}  // namespace pilkor
