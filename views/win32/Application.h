#pragma once
// What the program sets up on Windows before its window opens.

namespace pilkor::win32 {

// No "insert a disk" box from the system for an empty removable drive (the
// program tells what failed in its own words); COM on the window's thread
// for the shell's pictures and open action; the common controls.
void SetUpApplication();

}  // namespace pilkor::win32
