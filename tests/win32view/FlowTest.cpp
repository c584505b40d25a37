// What a user does through the native window, written once for every view
// (tests/views/ViewFlows.h): clicks, typed texts and keys reach the window's
// handlers; a new action file made through the window; whole runs with a
// question and the stop button.

#include "tests/views/ViewFlows.h"
#include "tests/win32view/Win32World.h"

namespace pilkor::testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, ViewFlowTest, Win32World);

}  // namespace pilkor::testing
