// The main surface: the load sequence, the copied-list and editor switches,
// the options, the swap, the About panel and its links, help, the run, stop
// and quit commands.

#include "actions/PairActions.h"
#include "engine/UpdateEngine.h"
#include "platform/WinPath.h"
#include "window/About.h"
#include "window/PairText.h"
#include "window/Pilkor.h"

namespace pilkor {

void Pilkor::Load() {
    state.HL = 8070;
    state.HG = 6345;
    state.HP = 3540;
    const std::string programDirectory = fs_.ProgramDirectory();
    // A program directory that cannot be read shows an empty picker.
    (void)File2.SetPath(programDirectory);
    Frame1.Move(30, 45);
    Picture1.Move(540, 3200);
    Frame3.Move(1155, 375);
    height = state.HP;
    width = 8865;
    Command7.picture = "icon";
    Command10.picture = "icon";
    Command16.picture = "icon";
    Command11[1].picture = Command11[0].picture;
    Frame4.Move(0, 0);
    helpFile = winpath::Join(fs_.HelpFolder(), "Pilkor.chm");

    // The folder lists start on the current folder, which is the program
    // directory, as the drive list starts on its drive. Where they cannot,
    // they stay empty: a run starts only from a pair opened since.
    (void)MoveTogether(Dir1, File1, programDirectory);
    Drive1.drives = fs_.Drives();
    if (!programDirectory.empty()) Drive1.drive = winpath::UpperLetter(programDirectory[0]);
    if (Dir2.SetPath(programDirectory)) dir2Shown_ = Dir2.path;
}

// Copied-list switch.
void Pilkor::Command1_Click() {
    if (height == state.HL) {
        height = state.HP;
        List1.visible = false;
    } else {
        height = state.HL;
        Picture1.visible = false;
        List1.visible = true;
    }
}

// Editor switch; the picker and the editor call it too.
void Pilkor::Command2_Click() {
    if (height == state.HG) {
        height = state.HP;
        Picture1.visible = false;
        List1.visible = false;
        return;
    }
    height = state.HG;
    Picture1.visible = true;
    List1.visible = false;
    Label7.caption = state.FICinfo;
    auto [line1, line2] = pairs_->ReadPairLines();
    Text1.caption = std::move(line1);
    Text2.caption = std::move(line2);
}

void Pilkor::CheckNBjours_Click() {
    const bool ticked = CheckNBjours.value == 1;
    TextNBJOURS.enabled = ticked;
    LabJR.enabled = ticked;
    engine_->RecomputeDateLim();
}

void Pilkor::TextNBJOURS_Change() { engine_->RecomputeDateLim(); }

void Pilkor::QueFaire_Click(int index) { QueFaireSelected = index; }

void Pilkor::Command3_Click() {
    // The run yields to the window; a click that reaches the run command
    // again meanwhile must not start a second run inside the first.
    if (running_) return;
    running_ = true;
    engine_->Command3_Click();
    running_ = false;
}

void Pilkor::cmdExit_Click() { engine_->cmdExit_Click(); }

// Swap.
void Pilkor::Command8_Click() {
    if (pairs_->SwapPair() == SwapOutcome::Swapped) {
        Label1.caption = PairText(state.Source, state.Destination);
        return;
    }
    dialogs_.MessageBox({"Erreur, Source inexistante", Buttons::Ok, Icon::Critical, 1, "Erreur", Answer::Ok});
    Label1.caption = "Impossible d'afficher la source.";
    Command3.visible = false;
}

// About panel.
void Pilkor::Command12_Click() {
    Labe.mousePointer = "icon";
    Label10.mousePointer = "icon";
    Frame4.visible = true;
}

void Pilkor::Command14_Click() { Frame4.visible = false; }

void Pilkor::Labe_Click() { dialogs_.OpenAddress("open", about::kSiteAddress, fs_.ProgramDirectory()); }

void Pilkor::Label10_Click() {
    dialogs_.OpenAddress("Open", "mailto:" + std::string(about::kAuthorMail), fs_.ProgramDirectory());
}

// F1: the compiled help beside the program when there is one, else the
// program's own manual.
void Pilkor::OpenHelp() {
    auto found = helpFile.empty() ? Result<std::string>(std::string()) : fs_.Search(helpFile, false);
    dialogs_.OpenHelp(found && !found->empty() ? helpFile : std::string());
}

}  // namespace pilkor
