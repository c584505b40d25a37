#pragma once
// Host errors in the program's failure categories (POSIX backend only).

#include <string>

#include "platform/Failure.h"

namespace pilkor::posix {

inline constexpr const char* kPermissionDenied = "Permission refusée";
inline constexpr const char* kDiskFull = "Disque plein";
inline constexpr const char* kDeviceUnavailable = "Périphérique non disponible";

// The failure for errno value `error` met on `hostPath`. A missing entry is
// FileNotFound when its folder exists and PathNotFound when it does not.
Failure HostFailure(int error, const std::string& hostPath);

}  // namespace pilkor::posix
