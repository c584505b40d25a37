#pragma once
// What every view's message boxes have in common.

#include "platform/Dialogs.h"

namespace pilkor::views {

// What a box answers when it is closed without one of its buttons (Escape,
// the close box) or cannot show: the harmless choice. For Abort, Retry and
// Ignore that is Ignore, never Abort, which ends the program.
Answer HarmlessAnswer(Buttons buttons);

}  // namespace pilkor::views
