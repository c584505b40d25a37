#pragma once
#include <string>

#include "platform/FileSystem.h"

namespace pilkor {

// A Linux path typed, pasted or given to the program
// ("/media/marie/CLE/Sauvegarde") is taken in the form of the drive that
// holds it ("D:\Sauvegarde"), so that an action file stays portable; any
// other text, or a path no drive holds, as it is.
inline std::string InDriveForm(const FileSystem& fs, const std::string& typed) {
    if (!typed.starts_with('/')) return typed;
    return fs.FromHostPath(typed).value_or(typed);
}

}  // namespace pilkor
