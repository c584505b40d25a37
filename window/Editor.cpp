// The editor panel Picture1 and its folder picker Frame3.

#include "actions/PairActions.h"
#include "platform/WinPath.h"
#include "window/DriveForm.h"
#include "window/PairText.h"
#include "window/Pilkor.h"

namespace pilkor {

namespace {

const char* const kSaveImpossible =
    "Impossible, le répertoire source n'est pas disponible sur ce PC, ou bien le répertoire actuel n'est pas "
    "disponible en écriture, ou vous utilisez pour le nom du fichier des caractères interdits (?;:! etc.)";

// Saving applies the pair to the walk cursor and the state that a run works
// on, so it waits until the run is over.
const char* const kSaveDuringRun =
    "Enregistrement impossible pendant une mise à jour : arrêtez-la ou attendez qu'elle soit terminée, "
    "puis enregistrez de nouveau.";

}  // namespace

// The folder a drive change shows: the current folder of that drive, which
// is the program directory on the program's drive and the root elsewhere.
std::string Pilkor::DriveCurrentFolder(char letter) const {
    const std::string programDirectory = fs_.ProgramDirectory();
    if (!programDirectory.empty() && winpath::UpperLetter(programDirectory[0]) == letter) return programDirectory;
    return winpath::DriveRoot(letter);
}

// Open the folder picker for Text1 (index 0) or Text2 (index 1).
void Pilkor::Command11_Click(int index) {
    Frame3.Move(690, 30);
    Frame3.visible = true;
    Command11[1].visible = false;
    Command11[0].visible = false;

    const std::string programDirectory = fs_.ProgramDirectory();
    std::string p = ResolveRoot(index == 0 ? Text1.caption : Text2.caption, programDirectory);
    if (p.empty()) p = programDirectory.substr(0, 2);

    if (winpath::HasDrive(p)) {
        Drive1.drives = fs_.Drives();  // a stick plugged in since shows up
        Drive1.drive = winpath::UpperLetter(p[0]);
        Drive1_Change();
        // "X:" alone names the drive's current folder, where the change put Dir2.
        if (p.size() > 2) {
            std::string folder(winpath::WithoutTrailingSeparator(p));
            folder[0] = winpath::UpperLetter(folder[0]);
            if (folder != Dir2.path && Dir2.SetPath(folder)) Dir2_Change();
        }
    }

    Command13.tag = index == 0 ? "T1" : "T2";
    Label6.caption = Dir2.path;
}

// A drive that cannot be read is refused: a message, and the list shows the
// drive it showed before; nothing else changes.
void Pilkor::Drive1_Change() {
    const char chosen = winpath::UpperLetter(Drive1.drive);
    if (Dir2.SetPath(DriveCurrentFolder(chosen))) {
        Drive1.drive = chosen;
        Dir2_Change();
        return;
    }
    dialogs_.MessageBox({"Le lecteur " + std::string(1, chosen) + ": n'est pas disponible.", Buttons::Ok,
                         Icon::Critical, 1, "Lecteur", Answer::Ok});
    const std::string& shown = dir2Shown_.empty() ? fs_.ProgramDirectory() : dir2Shown_;
    if (!shown.empty()) Drive1.drive = winpath::UpperLetter(shown[0]);
}

// The user chose a folder in Dir2, whose path the view has written: list it,
// or stay where the list was when it cannot be read.
void Pilkor::Dir2_Open() {
    const bool moved = Dir2.path != dir2Shown_;
    if (!Dir2.Refresh()) {
        dialogs_.Beep();
        Dir2.path = dir2Shown_;
        return;
    }
    if (moved) Dir2_Change();  // the folder it already showed is no change
}

void Pilkor::Dir2_Change() {
    dir2Shown_ = Dir2.path;
    ShowDir2InLabel6();
}

void Pilkor::Check1_Click() { ShowDir2InLabel6(); }

void Pilkor::ShowDir2InLabel6() {
    Label6.caption =
        Check1.value == 1 ? "ROOT:" + Dir2.path.substr(std::min<std::size_t>(2, Dir2.path.size())) : Dir2.path;
}

// "OK" of the folder picker.
void Pilkor::Command13_Click() {
    Frame3.visible = false;
    Command11[0].visible = true;
    Command11[1].visible = true;
    if (Command13.tag == "T1")
        Text1.caption = Label6.caption;
    else if (Command13.tag == "T2")
        Text2.caption = Label6.caption;
}

// "Enregister".
void Pilkor::Command4_Click() {
    if (running_) {
        Label7.caption = kSaveDuringRun;
        return;
    }
    Text1.caption = InDriveForm(fs_, Text1.caption);
    Text2.caption = InDriveForm(fs_, Text2.caption);
    if (pairs_->SavePair(Text1.caption, Text2.caption) != SaveOutcome::Saved) {
        Label7.caption = kSaveImpossible;
        return;
    }
    Picture1.visible = false;
    height = state.HP;
    Label1.caption = PairText(state.Source, state.Destination);
    Command3.visible = true;
    Frame5.visible = false;
}

}  // namespace pilkor
