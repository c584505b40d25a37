/*
 * Plays the dialog service for tests: message boxes and input boxes are matched in arrival order
 * against queues that ExpectBox, ExpectUnansweredBox and ExpectInput fill. Each mismatch is a
 * nonfatal gtest failure, so the code under test keeps running after it. Every box is first
 * recorded in shown and passed to onBox. The destructor reports any expectation still queued, so
 * the object must outlive the calls it scripts.
 */
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace pilkor::testing {

namespace {
// Comparing these names with EXPECT_STREQ prints readable button kinds on a mismatch; a value
// outside the listed cases reads "?".
const char* ButtonsName(Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return "Ok";
        case Buttons::YesNo:
            return "YesNo";
        case Buttons::YesNoCancel:
            return "YesNoCancel";
        case Buttons::AbortRetryIgnore:
            return "AbortRetryIgnore";
    }
    return "?";
}
const char* IconName(Icon i) {
    switch (i) {
        case Icon::None:
            return "None";
        case Icon::Critical:
            return "Critical";
        case Icon::Question:
            return "Question";
    }
    return "?";
}
}  // namespace

// Each leftover box or input gives one failure of its own.
ScriptedDialogs::~ScriptedDialogs() {
    for (const Expected& expected : boxes_)
        ADD_FAILURE() << "Boîte attendue jamais montrée : \"" << expected.box.text << "\"";
    for (const auto& input : inputs_) ADD_FAILURE() << "Saisie attendue jamais demandée : \"" << input.prompt << "\"";
}

ScriptedDialogs& ScriptedDialogs::ExpectBox(MessageBoxRequest box, Answer answer) {
    boxes_.push_back({std::move(box), answer, nullptr});
    return *this;
}

// The stored Answer::Ok is never returned: MessageBox replaces it with the request's harmless
// answer.
ScriptedDialogs& ScriptedDialogs::ExpectUnansweredBox(MessageBoxRequest box, FakeClock& clock) {
    boxes_.push_back({std::move(box), Answer::Ok, &clock});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectInput(std::string prompt, std::string title, std::string typed) {
    inputs_.push_back({std::move(prompt), std::move(title), std::move(typed)});
    return *this;
}

Answer ScriptedDialogs::MessageBox(const MessageBoxRequest& request) {
    shown.push_back(request);
    if (onBox) onBox(request);
    if (boxes_.empty()) {
        ADD_FAILURE() << "Boîte inattendue : \"" << request.text << "\" titre \"" << request.title << "\"";
        // A box nobody expected still gets one of its own buttons: Ignore for AbortRetryIgnore, Ok
        // for Ok, No for YesNo and YesNoCancel.
        return request.buttons == Buttons::AbortRetryIgnore ? Answer::Ignore
               : request.buttons == Buttons::Ok             ? Answer::Ok
                                                            : Answer::No;
    }
    // Whoever asks names the answer a box takes when nobody is there: one
    // of its own buttons.
    const char* buttons = ButtonsName(request.buttons);
    // The last two cases go by the order of Answer's values: for YesNoCancel any answer below
    // Abort except Ok passes, and for AbortRetryIgnore any answer from Abort up.
    const bool harmlessIsAButton =
        request.buttons == Buttons::Ok            ? request.harmless == Answer::Ok
        : request.buttons == Buttons::YesNo       ? request.harmless == Answer::Yes || request.harmless == Answer::No
        : request.buttons == Buttons::YesNoCancel ? request.harmless != Answer::Ok && request.harmless < Answer::Abort
                                                  : request.harmless >= Answer::Abort;
    EXPECT_TRUE(harmlessIsAButton) << "box \"" << request.text << "\" (" << buttons << ")";
    // The binding copies the front entry, so answer can be overwritten after the pop.
    auto [expected, answer, unansweredOn] = boxes_.front();
    boxes_.pop_front();
    if (unansweredOn) {
        EXPECT_GT(request.answerBy, 0.0) << "box \"" << request.text << "\" waits for ever";
        // The clock only moves forward: with answerBy 30 and Now 10 it is set to 30, while at Now
        // 40 it stays.
        if (request.answerBy > unansweredOn->Now()) unansweredOn->Set(request.answerBy);
        answer = request.harmless;
    }
    // An expectation without a text takes any: its figures are another
    // test's matter. One left unanswered is known by its title alone.
    if (!expected.text.empty()) {
        EXPECT_EQ(request.text, expected.text);
    }
    EXPECT_EQ(request.title, expected.title) << "box \"" << request.text << "\"";
    // An unanswered box is matched by title alone, so its buttons, icon and default button go
    // unchecked.
    if (unansweredOn) return answer;
    EXPECT_STREQ(ButtonsName(request.buttons), ButtonsName(expected.buttons)) << "box \"" << request.text << "\"";
    EXPECT_STREQ(IconName(request.icon), IconName(expected.icon)) << "box \"" << request.text << "\"";
    EXPECT_EQ(request.defaultButton, expected.defaultButton) << "box \"" << request.text << "\"";
    return answer;
}

// An input nobody expected reads as an empty string typed.
std::string ScriptedDialogs::InputBox(std::string_view prompt, std::string_view title) {
    if (inputs_.empty()) {
        ADD_FAILURE() << "Saisie inattendue : \"" << prompt << "\"";
        return {};
    }
    Input expected = inputs_.front();
    inputs_.pop_front();
    EXPECT_EQ(prompt, expected.prompt);
    EXPECT_EQ(title, expected.title);
    return expected.typed;
}

// The count goes up before the callback runs, so the first yield passes 1.
void ScriptedDialogs::DoEvents() {
    ++doEventsCount;
    if (onDoEvents) onDoEvents(doEventsCount);
}

// Each string_view is copied into a string, so the record stays valid after the caller's text is
// gone.
void ScriptedDialogs::OpenAddress(std::string_view verb, std::string_view address, std::string_view workingFolder) {
    opened.push_back({std::string(verb), std::string(address), std::string(workingFolder)});
}

}  // namespace pilkor::testing
