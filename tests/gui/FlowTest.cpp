// What a user does through the Qt window, written once for every view
// (tests/views/ViewFlows.h): clicks, typed texts and keys reach the window's
// handlers; a new action file made through the window; whole runs with a
// question and the stop button.

#include "tests/gui/GuiWorld.h"
#include "tests/views/ViewFlows.h"

namespace pilkor::testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ViewFlowTest, GuiWorld);

}  // namespace pilkor::testing
