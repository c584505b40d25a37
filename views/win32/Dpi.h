#pragma once
// The DPI calls of Windows 10, looked up when the program starts so that it
// still opens, at 96 dpi, where they are missing.

#include "views/win32/Win32.h"

namespace pilkor::win32 {

// The DPI of the monitor the window is on.
int DpiOf(HWND hwnd);
// The outer rectangle of a window whose client area is `client`.
RECT OuterRect(RECT client, DWORD style, DWORD exStyle, int dpi);
// A system measure at a DPI (SM_CXSMICON...).
int SystemMetric(int index, int dpi);

}  // namespace pilkor::win32
