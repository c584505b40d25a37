/*
 * Turns a source path into its place under the destination by plain prefix matching, and fails for
 * any path outside the source.
 */
#include "engine/PathMapping.h"

#include "platform/WinPath.h"

namespace pilkor {

// With Source "C:\Photos" and p "C:\Photos\2020\a.jpg", rest is "\2020\a.jpg"; its leading
// separators are dropped and "2020\a.jpg" is joined to the destination. The prefix test is exact,
// so a path differing only in case counts as outside.
Result<std::string> MapToDestination(std::string_view Source, std::string_view Destination, std::string_view p) {
    const std::string_view source = winpath::WithoutTrailingSeparator(Source);
    const std::string_view destination = winpath::WithoutTrailingSeparator(Destination);
    const auto outside = [] {
        return MakeFailure(FailureKind::OtherFailure, "Argument ou appel de procédure incorrect",
                           "chemin hors du dossier source");
    };
    if (source.empty() || p.substr(0, source.size()) != source) return outside();

    std::string_view rest = p.substr(source.size());
    if (!winpath::IsDriveRoot(source)) {
        if (rest.empty()) return std::string(destination);
        if (rest.front() != '\\') return outside();  // C:\Photos2 is not inside C:\Photos
    }
    while (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
    if (rest.empty()) return std::string(destination);
    return winpath::Join(destination, rest);
}

}  // namespace pilkor
