#pragma once
// Where a source path lands in the destination tree.

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace pilkor {

// Destination joined by one "\" to what follows Source in p. A path that
// does not lie under Source has no destination.
Result<std::string> MapToDestination(std::string_view Source, std::string_view Destination, std::string_view p);

}  // namespace pilkor
