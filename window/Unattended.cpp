/*
 * Turns answers into their button text, reads the delay setting and builds the countdown line;
 * UnattendedDialogs passes each box to the desktop with a deadline and notes, in autoAnswered_,
 * each box that took its harmless answer by itself.
 */
#include "window/Unattended.h"

#include <string_view>

namespace pilkor {

std::string AnswerName(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return "OK";
        case Answer::Yes:
            return "Oui";
        case Answer::No:
            return "Non";
        case Answer::Cancel:
            return "Annuler";
        case Answer::Abort:
            return "Abandonner";
        case Answer::Retry:
            return "Réessayer";
        case Answer::Ignore:
            return "Ignorer";
    }
    // Reached only for a value outside the listed enumerators.
    return "OK";
}

double AutoAnswerDelayFrom(const char* setting) {
    if (!setting) return kAutoAnswerDelay;
    const std::string_view text(setting);
    // At most three digits keeps the sum small; "45" gives 45, while "0", "120" or "4a" give
    // kAutoAnswerDelay.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return kAutoAnswerDelay;
    int seconds = 0;
    for (char digit : text) seconds = seconds * 10 + (digit - '0');
    return seconds >= 1 && seconds <= kAutoAnswerDelay ? seconds : kAutoAnswerDelay;
}

std::string AutoAnswerText(Answer harmless, int secondsLeft) {
    return "Réponse automatique « " + AnswerName(harmless) + " » dans " + std::to_string(secondsLeft) + " s";
}

Answer UnattendedDialogs::MessageBox(const MessageBoxRequest& request) {
    lastWasAutomatic_ = false;
    if (delay_ <= 0) return desktop_.MessageBox(request);
    MessageBoxRequest counting = request;
    // The deadline is a moment on clock_, not a length, so it is checked against Now() once the
    // box returns.
    counting.answerBy = clock_.Now() + delay_;
    const Answer answer = desktop_.MessageBox(counting);
    // A person who answered before the time took their own answer.
    lastWasAutomatic_ = answer == request.harmless && clock_.Now() >= counting.answerBy;
    if (lastWasAutomatic_) {
        const std::string& named =
            request.title.empty() ? request.text.substr(0, request.text.find('\n')) : request.title;
        autoAnswered_.push_back({named, answer});
    }
    return answer;
}

}  // namespace pilkor
