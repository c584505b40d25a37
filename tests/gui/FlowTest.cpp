// What a user does through the Qt window, written once for every view
// (tests/views/ViewFlows.h): clicks, typed texts and keys reach the window's
// handlers; a new action file made through the window; whole runs with a
// question and the stop button.

#include "tests/gui/GuiWorld.h"
#include "tests/views/ViewFlows.h"

namespace pilkor::testing {
namespace {

using FlowTest = GuiWorld;

TEST_F(FlowTest, ClicksReachTheirHandlersAndTheWidgetsShowTheNewTexts) {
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
