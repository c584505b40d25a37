#pragma once
// The desktop's dialogs on Windows: MessageBoxW with the buttons, icon,
// default button and title asked (its buttons speak the user's language),
// the input box, the beep, the processing of pending messages, the shell's
// open action, the compiled help, and the end of the program.

#include "views/win32/Win32.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Dialogs.h"

namespace pilkor::win32 {

class Win32Dialogs : public Dialogs {
public:
    // hostPath: the host path of one of the program's Windows paths (the
    // help file, the working folder); nothing when it has none.
    using HostPath = std::function<std::optional<std::string>(std::string_view)>;
    explicit Win32Dialogs(HostPath hostPath = {});

    // The window the boxes belong to: it is disabled while one shows.
    void SetOwner(HWND owner) { owner_ = owner; }
    // The clock a box that answers itself counts down by (tests set one).
    void SetClock(const Clock& clock) { clock_ = &clock; }
    // How often such a box looks at the clock.
    static constexpr std::chrono::milliseconds kCountdownTick{200};
    // What the window does with a message before it is dispatched (its keys);
    // true when it took the message.
    void SetPreTranslate(std::function<bool(MSG&)> preTranslate) { preTranslate_ = std::move(preTranslate); }

    Answer MessageBox(const MessageBoxRequest& request) override;
    std::string InputBox(std::string_view prompt, std::string_view title) override;
    void Beep() override;
    // The pending messages, at most every kEventsInterval: a run over many
    // small files yields several times per file, far more often than a
    // click or a repaint can need.
    void DoEvents() override;
    static constexpr std::chrono::milliseconds kEventsInterval{10};
    void OpenAddress(std::string_view verb, std::string_view address, std::string_view workingFolder) override;
    // The compiled help beside the program through HTML Help; when it is
    // missing or does not open, the program's own manual, written out to a
    // folder of its own and opened with the shell.
    void OpenHelp(std::string_view helpFile) override;
    // Ends the process at once, also from inside a run, which runs no
    // destructor: a copy in hand is written to a temporary file that is
    // marked to go when its handle closes, as ending the process closes it,
    // and put in place only when complete, so neither it nor a partial file
    // is left behind.
    void EndProgram() override;
    // The exit code of such an end: 0, or for a run that was to close by
    // itself, that it ended before its run did.
    void SetEndCode(int exitCode) { endCode_ = exitCode; }

    // The shell's action on a file or an address: ShellExecuteW. Tests
    // replace it to see what would be opened.
    struct ShellRequest {
        std::wstring verb, file, parameters, folder;
    };
    std::function<void(const ShellRequest&)> shell;
    // Opens a compiled help file, false when it cannot: HtmlHelpW of
    // hhctrl.ocx, loaded when first needed.
    std::function<bool(const std::wstring& chm)> htmlHelp;
    // Where the manual is written out: a folder of the user's temporary
    // folder.
    std::wstring manualFolder;

private:
    void OpenManual();

    SystemClock systemClock_;
    const Clock* clock_ = &systemClock_;
    HostPath hostPath_;
    HWND owner_ = nullptr;
    std::function<bool(MSG&)> preTranslate_;
    std::chrono::steady_clock::time_point lastEvents_{};
    int endCode_ = 0;
};

// The input box: the prompt, a text box, "OK" and "Annuler", in a small
// modal dialog over `owner`. The typed text; "" when cancelled.
std::string ShowInputBox(HWND owner, std::string_view prompt, std::string_view title);

}  // namespace pilkor::win32
