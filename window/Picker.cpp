// The action-file picker Frame1, the cancel panel Frame5, and "&Ouvrir",
// which brings the picker back.

#include "actions/PairActions.h"
#include "engine/UpdateEngine.h"
#include "platform/WinPath.h"
#include "window/PairText.h"
#include "window/Pilkor.h"

namespace pilkor {

// Choose an action file.
void Pilkor::File2_Click() {
    const std::string chosen = File2.SelectedName();
    if (chosen.empty()) return;  // a click beside the names selects nothing

    if (height == state.HG) Command2_Click();
    Command9.enabled = true;
    Command15.visible = false;
    state.FICinfo = chosen;

    switch (pairs_->OpenPair()) {
        case OpenOutcome::Loaded:
            Label1.caption = PairText(state.Source, state.Destination);
            Label8.caption = ShownFolder(state.Source) + "\r\nVers\r\n" + ShownFolder(state.Destination);
            Command8.visible = true;
            Command10.enabled = true;
            break;
        case OpenOutcome::SourceMissing:
            Label8.caption = "Dossier ''(" + ShownFolder(state.Source) + " '') inexistant";
            Command10.enabled = false;
            Command15.visible = true;
            break;
        case OpenOutcome::Corrupt:
            Label1.caption = "Fichier corrompu";
            Command15.visible = true;
            Label8.caption = "Fichier corrompu";
            break;
    }
}

// "Ouvre".
void Pilkor::Command10_Click() {
    Frame1.visible = false;
    Command7.visible = true;
    Command3.visible = true;
}

// "Efface": only the selected file of the list, in the list's folder.
void Pilkor::Command9_Click() {
    const std::string name = File2.SelectedName();
    const Answer answer = dialogs_.MessageBox(
        {"Effacer le fichier '' " + name + "''", Buttons::YesNo, Icon::Critical, 2, "Effacement", Answer::No});
    // A file that could not be deleted stays in the list read again below,
    // which is all the picker tells; a list that cannot be read again keeps
    // what it showed.
    if (answer == Answer::Yes && !name.empty()) (void)fs_.Delete(winpath::Join(File2.path, name));
    (void)File2.Refresh();
}

// "Créer un fichier.".
void Pilkor::Command6_Click() {
    Frame1.visible = false;
    Frame5.Move(0, 0);
    Frame5.visible = true;
    const std::string designation =
        dialogs_.InputBox("Désignation de l'action (Exemple: Photos disquette vers disque dur )", "Nouveau fichier");
    state.FICinfo = designation + ".txt";
    if (state.FICinfo != ".txt") {
        Command2_Click();
    } else {
        Frame5.visible = false;
        Frame1.visible = true;
    }
}

// "Annuler".
void Pilkor::Command16_Click() {
    Command2_Click();
    Frame5.visible = false;
    Command7.visible = true;
}

// "Paramètres" of the picker.
void Pilkor::Command15_Click() {
    Command2_Click();
    (void)File2.Refresh();  // shown only: a list that cannot be read again keeps what it showed
    Label8.caption.clear();
}

// "&Quitter" of the picker.
void Pilkor::Command5_Click() { engine_->EndProgram(); }

// "Aide (F1)": the same as the F1 key.
void Pilkor::Command17_Click() { KeyDown(Key::F1); }

// "&Ouvrir": back to the picker with an empty state.
void Pilkor::Command7_Click() {
    Frame1.left = 30;
    height = state.HP;
    Frame1.visible = true;
    Command7.visible = false;
    Command8.visible = false;
    Command10.enabled = false;
    lblCount.caption = "0";
    state.Delta = 0;
    state.A.clear();
    state.B.clear();
    state.Source.clear();
    state.Destination.clear();
    state.FICinfo.clear();
    lstFoundFiles.Clear();
    List1.Clear();
    (void)File2.Refresh();  // shown only, as above
}

}  // namespace pilkor
