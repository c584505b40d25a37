#pragma once
// What the program asks of the desktop. The Qt view implements it; tests use
// a scripted double that checks each box and answers from a queue.

#include <string>
#include <string_view>

namespace pilkor {

enum class Buttons { Ok, YesNo, YesNoCancel, AbortRetryIgnore };
enum class Icon { None, Critical, Question };
enum class Answer { Ok, Yes, No, Cancel, Abort, Retry, Ignore };

// The program's name: the window's first title, and the title of a box that
// names none.
inline constexpr const char* kProgramName = "Pilkor";

struct MessageBoxRequest {
    std::string text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1;  // 1, 2 or 3, from the left
    std::string title;      // "" for the program's name
    // The answer a run nobody watches takes: the one that writes nothing
    // more and loses nothing. Whoever asks sets it; it has no default, so
    // that the compiler names a new box that forgets it.
    Answer harmless;
    // A box of a run that closes by itself takes `harmless` by itself once
    // the clock (Clock::Now) reaches this time, counting down till then; 0
    // for a box that waits for its answer.
    double answerBy = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Answer MessageBox(const MessageBoxRequest& request) = 0;
    // The typed text; "" when the user cancels.
    virtual std::string InputBox(std::string_view prompt, std::string_view title) = 0;
    virtual void Beep() = 0;
    // Processes pending window events: repaint, clicks, the stop command.
    virtual void DoEvents() = 0;
    // The shell's open action on an address (web page, mailto:).
    virtual void OpenAddress(std::string_view verb, std::string_view address, std::string_view workingFolder) = 0;
    // Opens the help; helpFile is the compiled help beside the program. An
    // empty helpFile (no such file there) asks for the program's own manual.
    virtual void OpenHelp(std::string_view helpFile) = 0;
    // Ends the program at once. The real one does not return; a test double
    // records it and returns, and the caller unwinds as after a stop.
    virtual void EndProgram() = 0;
    // Whether the last box took its harmless answer by itself, nobody having
    // answered it in time (a run that closes by itself).
    virtual bool LastAnswerWasAutomatic() const { return false; }
};

}  // namespace pilkor
