/*
 * Decides destination presence from a status read, counting names starting with a dot as hidden.
 */
#include "engine/CopyChoices.h"

#include "platform/WinPath.h"

namespace pilkor {

bool CountsAsFile(std::string_view path, const Result<FileStatus>& status) {
    return status.ok() && !status->isFolder && !winpath::NameOf(path).starts_with('.');
}

}  // namespace pilkor
