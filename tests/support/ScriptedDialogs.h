#pragma once
// A dialog double: each expected box is checked (text, buttons, icon, default
// button, title) and answered from a queue; a box nobody expected fails the
// test. Yields can run a scripted action, such as a click on the stop command.

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Dialogs.h"
#include "tests/support/FakeClock.h"

namespace pilkor::testing {

class ScriptedDialogs : public Dialogs {
public:
    ~ScriptedDialogs() override;

    // The next box must be exactly this one; it is answered with `answer`.
    ScriptedDialogs& ExpectBox(MessageBoxRequest box, Answer answer);
    // The next box must be this one (by its title), and nobody answers it:
    // it must count down, and once `clock` reaches its time it takes its
    // harmless answer.
    ScriptedDialogs& ExpectUnansweredBox(MessageBoxRequest box, FakeClock& clock);
    // The next input box must show this prompt and title; it returns `typed`.
    ScriptedDialogs& ExpectInput(std::string prompt, std::string title, std::string typed);
    // Boxes still expected.
    std::size_t Pending() const { return boxes_.size() + inputs_.size(); }

    Answer MessageBox(const MessageBoxRequest& request) override;
    std::string InputBox(std::string_view prompt, std::string_view title) override;
    void Beep() override { ++beeps; }
    void DoEvents() override;
    void OpenAddress(std::string_view verb, std::string_view address, std::string_view workingFolder) override;
    void OpenHelp(std::string_view helpFile) override { helpOpened.emplace_back(helpFile); }
    void EndProgram() override { ++programEnds; }

    // Runs at every yield, with the yield's number from 1; for example a
    // click on the stop command at the third yield.
    std::function<void(int)> onDoEvents;
    // Runs while a message box is showing, before it is answered: what the
    // user does meanwhile, such as plugging a drive back in.
    std::function<void(const MessageBoxRequest&)> onBox;
    int doEventsCount = 0;
    int beeps = 0;
    int programEnds = 0;
    std::vector<MessageBoxRequest> shown;  // every box, in order
    std::vector<std::string> helpOpened;
    struct Opened {
        std::string verb, address, workingFolder;
    };
    std::vector<Opened> opened;

private:
    struct Expected {
        MessageBoxRequest box;
        Answer answer;
        FakeClock* leftUnansweredOn = nullptr;
    };
    std::deque<Expected> boxes_;
    struct Input {
        std::string prompt, title, typed;
    };
    std::deque<Input> inputs_;
};

}  // namespace pilkor::testing
