#pragma once
// The boxes of a run that closes by itself (--fermer): nobody may be at the
// screen, so each box counts down and then takes its harmless answer, the
// one that writes nothing more and loses nothing. A person there can still
// answer sooner. Without --fermer the boxes wait for their answer.

#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialogs.h"

namespace pilkor {

// How long a box of a run that closes by itself waits before it answers
// itself: long enough for a person at the screen to read it and choose, and
// short beside a scheduler's time limit, so that a run meeting several
// boxes still ends within minutes.
inline constexpr double kAutoAnswerDelay = 60.0;

// The environment setting a program test shortens the delay with, so that
// it does not wait a minute for a box to answer itself.
inline constexpr const char* kAutoAnswerDelaySetting = "PILKOR_AUTO_ANSWER_DELAY";
// The delay from that setting's value (whole seconds): taken only from 1 to
// kAutoAnswerDelay, so that it can only shorten the wait, never lengthen it
// nor answer at once; anything else, or no setting, is kAutoAnswerDelay.
double AutoAnswerDelayFrom(const char* setting);

// An answer as its button says it ("Non", "OK", "Ignorer").
std::string AnswerName(Answer answer);
// The line a box adds while it counts down: "Réponse automatique « Non »
// dans 60 s".
std::string AutoAnswerText(Answer harmless, int secondsLeft);

// A box that took its answer by itself: its title (or first line) and that answer.
struct AutoAnswered {
    std::string box;
    Answer answer;
};

// The window's dialogs: passed on to the desktop's, and for a run that
// closes by itself, each box given its time to answer itself.
class UnattendedDialogs : public Dialogs {
public:
    UnattendedDialogs(Dialogs& desktop, const Clock& clock) : desktop_(desktop), clock_(clock) {}

    // From now on every box answers itself after `delay` seconds.
    void AnswerBoxesAfter(double delay) { delay_ = delay; }
    // The boxes that answered themselves, in order.
    const std::vector<AutoAnswered>& autoAnswered() const { return autoAnswered_; }
    // Whether the last box took its answer by itself.
    bool LastAnswerWasAutomatic() const override { return lastWasAutomatic_; }

    Answer MessageBox(const MessageBoxRequest& request) override;
    std::string InputBox(std::string_view prompt, std::string_view title) override {
        return desktop_.InputBox(prompt, title);
    }
    void Beep() override { desktop_.Beep(); }
    void DoEvents() override { desktop_.DoEvents(); }
    void OpenAddress(std::string_view verb, std::string_view address, std::string_view workingFolder) override {
        desktop_.OpenAddress(verb, address, workingFolder);
    }
    void OpenHelp(std::string_view helpFile) override { desktop_.OpenHelp(helpFile); }
    void EndProgram() override {
        if (beforeEnd) beforeEnd();
        desktop_.EndProgram();
    }
    // What to do before the program ends at once.
    std::function<void()> beforeEnd;

private:
    Dialogs& desktop_;
    const Clock& clock_;
    double delay_ = 0;  // 0: boxes wait for their answer
    std::vector<AutoAnswered> autoAnswered_;
    bool lastWasAutomatic_ = false;
};

}  // namespace pilkor
