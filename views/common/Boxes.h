#pragma once
// What every view's message boxes have in common.

#include <string_view>

#include "platform/Dialogs.h"

namespace pilkor::views {

// What a box answers when it is closed without one of its buttons (Escape,
// the close box) or cannot show: the harmless choice. For Abort, Retry and
// Ignore that is Ignore, never Abort, which ends the program.
Answer HarmlessAnswer(Buttons buttons);

// The title a box shows: its own, or the program's name when it has none.
std::string_view BoxTitle(std::string_view title);

}  // namespace pilkor::views
