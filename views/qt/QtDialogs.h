#pragma once
// The desktop's dialogs through Qt: message boxes with French buttons (the
// application loads Qt's French translation), the input box, the beep, the
// processing of pending events, the desktop's handler for addresses and the
// help window.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/Clock.h"
#include "platform/Dialogs.h"

namespace pilkor::qt {

class HelpWindow;

class QtDialogs : public Dialogs {
public:
    // hostPath: the host path of one of the program's Windows paths, to open
    // the help file with the desktop; nothing when it has none.
    using HostPath = std::function<std::optional<std::string>(std::string_view)>;
    explicit QtDialogs(HostPath hostPath = {});
    ~QtDialogs() override;

    // The window the boxes belong to and are centred on.
    void SetOwner(QWidget* window) { owner_ = window; }
    // The clock a box that answers itself counts down by (tests set one).
    void SetClock(const Clock& clock) { clock_ = &clock; }
    // How often such a box looks at the clock.
    static constexpr std::chrono::milliseconds kCountdownTick{200};

    Answer MessageBox(const MessageBoxRequest& request) override;
    std::string InputBox(std::string_view prompt, std::string_view title) override;
    void Beep() override;
    // Qt's pending events, at most every kEventsInterval: a run over many
    // small files yields several times per file, far more often than a
    // click or a repaint can need.
    void DoEvents() override;
    static constexpr std::chrono::milliseconds kEventsInterval{10};
    void OpenAddress(std::string_view verb, std::string_view address, std::string_view workingFolder) override;
    // The help file beside the program when the desktop can open it, else
    // the program's own manual in a help window.
    void OpenHelp(std::string_view helpFile) override;
    // Ends the process at once, also from inside a run: copies are written
    // to a temporary file renamed when complete and never span a yield, so
    // no partial file is left behind.
    [[noreturn]] void EndProgram() override;
    // The exit code of such an end: 0, or for a run that was to close by
    // itself, that it ended before its run did.
    void SetEndCode(int exitCode) { endCode_ = exitCode; }

    // The manual's window, once it has been opened.
    HelpWindow* help() const { return help_.get(); }

private:
    HostPath hostPath_;
    QPointer<QWidget> owner_;
    std::unique_ptr<HelpWindow> help_;
    std::chrono::steady_clock::time_point lastEvents_{};
    int endCode_ = 0;
    SystemClock systemClock_;
    const Clock* clock_ = &systemClock_;
};

}  // namespace pilkor::qt
