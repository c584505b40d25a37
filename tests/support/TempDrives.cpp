// What the temporary drives of every host share; each host's own file
// (linux/, win32/) makes and removes the drives.
#include "tests/support/TempDrives.h"

#include <stdexcept>

namespace pilkor::testing {

std::string TempDrives::Host(std::string_view windowsPath) const {
    auto host = fs_->HostPathOf(windowsPath);
    if (!host) throw std::runtime_error("TempDrives: no host path for " + std::string(windowsPath));
    return *host;
}

}  // namespace pilkor::testing
