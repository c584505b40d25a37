/*
 * Judges found files against the destination disk's rules. Each name below the destination folder
 * is checked against Windows' naming rules when the volume applies them. CaseTwins keeps the first
 * spelling met under a folded key, per folder and per folder level, and reports a later different
 * spelling as its twin. EarlierTwinOf resets its per-folder map whenever the folder changes, so it
 * relies on a folder's files arriving together; Forget drops everything.
 */
#include "engine/DiskRules.h"

#include "platform/WinPath.h"
#include "platform/WindowsNames.h"

namespace pilkor {

std::optional<std::string> WhyDiskRefuses(const VolumeRules& rules, std::string_view destination,
                                          std::string_view path) {
    if (!rules.windowsNames) return std::nullopt;
    const std::string_view top = winpath::WithoutTrailingSeparator(destination);
    // Destination "E:\Backup\" and path "E:\Backup\A\B.txt" leave "\A\B.txt", whose names "A" and
    // "B.txt" are judged in turn; a path outside the destination has only its last name judged.
    std::string_view below = path.starts_with(top) ? path.substr(top.size()) : winpath::NameOf(path);
    while (!below.empty()) {
        const auto cut = below.find('\\');
        const std::string_view name = below.substr(0, cut);
        if (!name.empty()) {
            if (auto why = WhyWindowsRefusesName(name)) return why;
        }
        if (cut == std::string_view::npos) break;
        below.remove_prefix(cut + 1);
    }
    return std::nullopt;
}

std::optional<std::string> WhyDiskCannotTake(const VolumeRules& rules, std::string_view destination,
                                             std::string_view path, const std::optional<std::string>& twin) {
    // A refused name is reported before a twin.
    if (auto refused = WhyDiskRefuses(rules, destination, path)) return refused;
    if (twin) return TwinReason(*twin);
    return std::nullopt;
}

std::optional<std::string> CaseTwins::EarlierTwinOf(std::string_view path) {
    const std::string_view name = winpath::NameOf(path);
    const std::string_view folder = path.substr(0, path.size() - name.size());
    if (folder != folder_) {
        folder_ = folder;
        firstByFolded_.clear();
        // Computed once per folder change, then returned for each of that folder's files.
        folderTwin_ = FolderTwinOf(folder);
    }
    if (folderTwin_) return folderTwin_;
    const auto [first, isNew] = firstByFolded_.try_emplace(FoldedName(name), name);
    // The same spelling again is no twin; only another spelling under one folded key is.
    if (isNew || first->second == name) return std::nullopt;
    return first->second;
}

std::optional<std::string> CaseTwins::FolderTwinOf(std::string_view folder) {
    // Each level, from the top: "C:\", "C:\src\", "C:\src\Photos\"...
    for (std::size_t cut = folder.find('\\'); cut != std::string_view::npos; cut = folder.find('\\', cut + 1)) {
        const std::string_view level = folder.substr(0, cut);
        const auto [first, isNew] = folderByFolded_.try_emplace(FoldedName(level), level);
        // The last name of the spelling met first: after "C:\src\Photos", the level
        // "C:\src\photos" yields "Photos".
        if (!isNew && first->second != level) return std::string(winpath::NameOf(first->second));
    }
    return std::nullopt;
}

void CaseTwins::Forget() {
    folder_.clear();
    folderTwin_.reset();
    firstByFolded_.clear();
    folderByFolded_.clear();
}

std::string TwinReason(std::string_view earlierName) {
    return "Même nom que « " + std::string(earlierName) + " » aux majuscules près";
}

}  // namespace pilkor
