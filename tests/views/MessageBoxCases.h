#pragma once
// The boxes the program shows, as every view's tests check them: the title
// the user sees, the answers of the buttons from the left, the answer of
// Enter (the default button) and of Escape, which must never be Abort: Abort
// ends the program.

#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace pilkor::testing {

struct MessageBoxCase {
    MessageBoxRequest request;
    std::string title;
    std::vector<Answer> buttons;  // from the left
    Answer onEnter;
    Answer onEscape;
};

inline const std::vector<MessageBoxCase>& MessageBoxCases() {
    static const std::vector<MessageBoxCase> cases = {
        {{"Effacer le fichier '' a.txt''", Buttons::YesNo, Icon::Critical, 2, "Effacement"},
         "Effacement",
         {Answer::Yes, Answer::No},
         Answer::No,
         Answer::No},
        {{"Il y a eu des erreurs, continuer ?", Buttons::YesNoCancel, Icon::Question, 1, "Erreurs"},
         "Erreurs",
         {Answer::Yes, Answer::No, Answer::Cancel},
         Answer::Yes,
         Answer::Cancel},
        {{" Chemin d'accès introuvable(EàC)", Buttons::AbortRetryIgnore, Icon::None, 1, "Erreur en copiant"},
         "Erreur en copiant",
         {Answer::Abort, Answer::Retry, Answer::Ignore},
         Answer::Abort,
         Answer::Ignore},
        {{" La zone de liste est pleine. Recherche abandonnée...", Buttons::Ok, Icon::None, 1, ""},
         "Pilkor",
         {Answer::Ok},
         Answer::Ok,
         Answer::Ok},
    };
    return cases;
}

}  // namespace pilkor::testing
