#include "engine/DiskRules.h"

#include "platform/WinPath.h"
#include "platform/WindowsNames.h"

namespace pilkor {

std::optional<std::string> WhyDiskRefuses(const VolumeRules& rules, std::string_view destination,
                                          std::string_view path) {
    if (!rules.windowsNames) return std::nullopt;
    const std::string_view top = winpath::WithoutTrailingSeparator(destination);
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

std::optional<std::string> CaseTwins::EarlierTwinOf(std::string_view path) {
    const std::string_view name = winpath::NameOf(path);
    const std::string_view folder = path.substr(0, path.size() - name.size());
    if (folder != folder_) {
        folder_ = folder;
        firstByFolded_.clear();
    }
    const auto [first, isNew] = firstByFolded_.try_emplace(FoldedName(name), name);
    if (isNew || first->second == name) return std::nullopt;
    return first->second;
}

void CaseTwins::Forget() {
    folder_.clear();
    firstByFolded_.clear();
}

}  // namespace pilkor
