#pragma once
// The file system of the machine the program runs on. Each backend (Linux,
// Windows) defines it; nothing above the platform names a backend class.

#include <memory>

#include "platform/FileSystem.h"

namespace pilkor {

// The drives of this machine and the program directory, the folder that
// holds the running program.
std::unique_ptr<FileSystem> MakeHostFileSystem();

}  // namespace pilkor
