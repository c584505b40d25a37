/*
 * Maps the names the window gives its pictures to their file names; "icon" gives the 32-pixel
 * icon, and any other name gives an empty view.
 */
#include "views/common/Appearance.h"

namespace pilkor::views {

std::string_view PictureFile(std::string_view name) {
    if (name == "icon") return "icon-32.png";
    if (name == "run") return "run.png";
    if (name == "swap") return "swap.png";
    if (name == "help") return "help.png";
    if (name == "folder") return "folder.png";
    return {};
}

}  // namespace pilkor::views
