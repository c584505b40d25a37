/*
 * Picks the answer a message box falls back on when it is closed without a button, the least
 * harmful for each button set, and the title a box shows.
 */
#include "views/common/Boxes.h"

namespace pilkor::views {

Answer HarmlessAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::YesNoCancel:
            return Answer::Cancel;
        case Buttons::AbortRetryIgnore:
            return Answer::Ignore;
    }
    // This is reached for any Buttons value the switch does not list, and Ok is answered then.
    return Answer::Ok;
}

std::string_view BoxTitle(std::string_view title) { return title.empty() ? kProgramName : title; }

}  // namespace pilkor::views
