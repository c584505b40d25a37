#pragma once
// The dialogs of a view's tests: a script answers the boxes, and a yield
// first lets the view handle its pending events, as the program's own
// dialogs do.

#include <functional>
#include <string>
#include <utility>

#include "platform/Dialogs.h"
#include "tests/support/ScriptedDialogs.h"

namespace pilkor::testing {

class YieldingScript : public Dialogs {
public:
    // `pump` handles the view's pending events.
    YieldingScript(ScriptedDialogs& script, std::function<void()> pump) : script_(script), pump_(std::move(pump)) {}

    // Runs as each box is shown, before the script answers it.
    std::function<void(const MessageBoxRequest&)> onBox;

    Answer MessageBox(const MessageBoxRequest& request) override {
        if (onBox) onBox(request);
        return script_.MessageBox(request);
    }
    std::string InputBox(std::string_view prompt, std::string_view title) override {
        return script_.InputBox(prompt, title);
    }
    void Beep() override { script_.Beep(); }
    void DoEvents() override {
        if (pump_) pump_();
        script_.DoEvents();
    }
    void OpenAddress(std::string_view verb, std::string_view address, std::string_view folder) override {
        script_.OpenAddress(verb, address, folder);
    }
    void OpenHelp(std::string_view helpFile) override { script_.OpenHelp(helpFile); }
    void EndProgram() override { script_.EndProgram(); }

private:
    ScriptedDialogs& script_;
    std::function<void()> pump_;
};

}  // namespace pilkor::testing
