#include "engine/CopyChoices.h"

#include "engine/PathMapping.h"
#include "platform/WinPath.h"

namespace pilkor {

bool CountsAsFile(std::string_view path, const Result<FileStatus>& status) {
    return status.ok() && !status->isFolder && !winpath::NameOf(path).starts_with('.');
}

std::vector<std::string> StatusesToRead(const UpdateControls& c, const UpdateState& s, int first, int end,
                                        bool destinationsToo) {
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(end - first) * (destinationsToo ? 2 : 1));
    for (int j = first; j < end; ++j) {
        const std::string& source = c.lstFoundFiles.items[j];
        paths.push_back(source);
        if (!destinationsToo) continue;
        if (auto mapped = MapToDestination(s.Source, s.Destination, source)) paths.push_back(std::move(mapped).value());
    }
    return paths;
}

}  // namespace pilkor
