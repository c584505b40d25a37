#pragma once
// Dialogs for running the program unattended: the bench drivers, the
// pictures, a fuzz target. Nothing is shown; every box is answered at once
// with the choice that lets the work go on (OK, Yes, Ignore: never Abort,
// which ends the program), and a yield runs what the caller hands in, such
// as a view's pending events.

#include <functional>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/Dialogs.h"

namespace pilkor {

class AnsweringDialogs : public Dialogs {
public:
    // How many boxes were answered: a run that expects none reports them.
    int boxes = 0;
    // Each box is told on the error stream, unless this is false.
    bool tellBoxes = true;
    // Runs at every yield.
    std::function<void()> onYield;
    // EndProgram returns, as a double's does; the caller unwinds and looks here.
    bool ended = false;

    Answer MessageBox(const MessageBoxRequest& request) override {
        ++boxes;
        if (tellBoxes) std::cerr << "box: " << request.title << " | " << request.text << '\n';
        switch (request.buttons) {
            case Buttons::Ok:
                return Answer::Ok;
            case Buttons::YesNo:
            case Buttons::YesNoCancel:
                return Answer::Yes;
            case Buttons::AbortRetryIgnore:
                return Answer::Ignore;
        }
        return Answer::Ok;
    }
    std::string InputBox(std::string_view, std::string_view) override { return {}; }
    void Beep() override {}
    void DoEvents() override {
        if (onYield) onYield();
    }
    void OpenAddress(std::string_view, std::string_view, std::string_view) override {}
    void OpenHelp(std::string_view) override {}
    void EndProgram() override { ended = true; }
};

}  // namespace pilkor
