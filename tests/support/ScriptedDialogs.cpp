#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace pilkor::testing {

namespace {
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

ScriptedDialogs::~ScriptedDialogs() {
    for (const auto& [box, answer] : boxes_) ADD_FAILURE() << "Boîte attendue jamais montrée : \"" << box.text << "\"";
    for (const auto& input : inputs_) ADD_FAILURE() << "Saisie attendue jamais demandée : \"" << input.prompt << "\"";
}

ScriptedDialogs& ScriptedDialogs::ExpectBox(MessageBoxRequest box, Answer answer) {
    boxes_.emplace_back(std::move(box), answer);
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
        return request.buttons == Buttons::AbortRetryIgnore ? Answer::Ignore
               : request.buttons == Buttons::Ok             ? Answer::Ok
                                                            : Answer::No;
    }
    auto [expected, answer] = boxes_.front();
    boxes_.pop_front();
    EXPECT_EQ(request.text, expected.text);
    EXPECT_EQ(request.title, expected.title) << "box \"" << request.text << "\"";
    EXPECT_STREQ(ButtonsName(request.buttons), ButtonsName(expected.buttons)) << "box \"" << request.text << "\"";
    EXPECT_STREQ(IconName(request.icon), IconName(expected.icon)) << "box \"" << request.text << "\"";
    EXPECT_EQ(request.defaultButton, expected.defaultButton) << "box \"" << request.text << "\"";
    return answer;
}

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

void ScriptedDialogs::DoEvents() {
    ++doEventsCount;
    if (onDoEvents) onDoEvents(doEventsCount);
}

void ScriptedDialogs::OpenAddress(std::string_view verb, std::string_view address, std::string_view workingFolder) {
    opened.push_back({std::string(verb), std::string(address), std::string(workingFolder)});
}

}  // namespace pilkor::testing
