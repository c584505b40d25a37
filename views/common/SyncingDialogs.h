#pragma once
// The dialogs as the window's handlers reach them through the view. Before a
// box the view copies the controls onto its widgets, so that the user sees
// the window as it is; at a yield it does the same, but at most a few dozen
// times a second, so that a run over many files spends its time copying
// files, not painting. Everything is then passed on to the desktop's dialogs
// (the view's own in the program, a script in tests).

#include <chrono>
#include <functional>

#include "platform/Dialogs.h"

namespace pilkor::views {

class SyncingDialogs : public Dialogs {
public:
    static constexpr std::chrono::milliseconds kYieldSyncInterval{40};

    explicit SyncingDialogs(Dialogs& desktop) : desktop_(desktop) {}
    // What copies the controls onto the widgets; the view sets it.
    void SetSync(std::function<void()> sync) { sync_ = std::move(sync); }

    Answer MessageBox(const MessageBoxRequest& request) override;
    std::string InputBox(std::string_view prompt, std::string_view title) override;
    void Beep() override { desktop_.Beep(); }
    void DoEvents() override;
    void OpenAddress(std::string_view verb, std::string_view address, std::string_view workingFolder) override {
        desktop_.OpenAddress(verb, address, workingFolder);
    }
    void OpenHelp(std::string_view helpFile) override;
    void EndProgram() override { desktop_.EndProgram(); }

private:
    void SyncNow();

    Dialogs& desktop_;
    std::function<void()> sync_;
    std::chrono::steady_clock::time_point lastSync_{};
};

}  // namespace pilkor::views
