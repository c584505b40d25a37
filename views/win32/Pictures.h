#pragma once
// The program's pictures by the names the window gives them: "icon" (the
// window's icon), "run", "swap", "help", "folder". Each is an icon resource
// of the program, loaded at its designed size scaled to the monitor's DPI
// and kept for the life of the program.

#include "views/win32/Win32.h"

#include <string_view>

namespace pilkor::win32 {

// nullptr for "" or an unknown name.
HICON Picture(std::string_view name, int dpi);
SIZE PictureSize(std::string_view name, int dpi);
// The window's icon at a size in pixels (title bar, task bar).
HICON WindowIcon(int size);
// The link labels' custom pointer: the window's icon, pointing from its top
// left corner.
HCURSOR IconPointer(int dpi);

}  // namespace pilkor::win32
