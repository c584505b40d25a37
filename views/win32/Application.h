#pragma once
// What the program sets up on Windows before its window opens.

#include <string>
#include <vector>

namespace pilkor::win32 {

// No "insert a disk" box from the system for an empty removable drive (the
// program tells what failed in its own words); COM on the window's thread
// for the shell's pictures and open action; the common controls.
void SetUpApplication();

// The arguments after the program's name, in UTF-8, cut as Windows cuts its
// command line (quoted paths, as the Explorer gives a file dropped onto the
// program); a relative path made full from the current folder.
std::vector<std::string> CommandLineArguments();

}  // namespace pilkor::win32
