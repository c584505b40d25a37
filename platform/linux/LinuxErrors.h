#pragma once
// Host errors in the program's failure categories (POSIX backend only).

#include <string>

#include "platform/Failure.h"

namespace pilkor::posix {

// The failure for errno value `error` met on `hostPath`. A missing entry is
// FileNotFound when its folder exists and PathNotFound when it does not.
Failure HostFailure(int error, const std::string& hostPath);

}  // namespace pilkor::posix
