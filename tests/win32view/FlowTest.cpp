// What a user does through the native window, written once for every view
// (tests/views/ViewFlows.h).

#include "tests/win32view/Win32World.h"
#include "tests/views/ViewFlows.h"

namespace pilkor::testing {
namespace {

using FlowTest = Win32World;

TEST_F(FlowTest, ClicksReachTheirHandlersAndTheControlsShowTheNewTexts) {
    flows::ClicksReachTheirHandlersAndTheWidgetsShowTheNewTexts(*this);
}

TEST_F(FlowTest, OptionsTypedTextsKeysAndClosingReachTheWindow) {
    flows::OptionsTypedTextsKeysAndClosingReachTheWindow(*this);
}

TEST_F(FlowTest, NewActionFileNamedPickedSavedAndRun) {
    flows::NamedPickedSavedAndRunThroughTheWindow(*this);
}

TEST_F(FlowTest, RunCopiesTheTreeAndShowsCountersStatusAndCopiedList) {
    flows::RunCopiesTheTreeAndShowsCountersStatusAndCopiedList(*this);
}

TEST_F(FlowTest, AQuestionDuringTheRunShowsTheCountersAsTheyAre) {
    flows::AQuestionDuringTheRunShowsTheCountersAsTheyAre(*this);
}

TEST_F(FlowTest, TheStopButtonPressedDuringTheRunEndsIt) {
    flows::TheStopButtonPressedDuringTheRunEndsIt(*this);
}

}  // namespace
}  // namespace pilkor::testing
