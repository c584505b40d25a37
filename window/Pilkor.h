#pragma once
// The window Pilkor: every control with its design values, the window-level
// state, the load sequence and every handler, without any toolkit. The view
// draws AllControls() and turns the user's clicks, changes and keys into the
// event calls below; it copies the controls back onto its widgets afterwards.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/Controls.h"
#include "engine/UpdateControls.h"
#include "engine/UpdateState.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "window/CommandLine.h"
#include "window/ControlNames.h"
#include "window/RunRecord.h"
#include "window/Unattended.h"

namespace pilkor {

enum class Key { F1 };

class UpdateEngine;
class PairActions;

// The controls the engine works with are the window's own, declared in
// UpdateControls with their design names (Label1, Command3, QueFaire...).
class Pilkor : public UpdateControls {
public:
    Pilkor(FileSystem& fs, Dialogs& dialogs, const Clock& clock);
    ~Pilkor();
    Pilkor(const Pilkor&) = delete;
    Pilkor& operator=(const Pilkor&) = delete;

    // The window itself; its title is in UpdateControls.
    int width = 8865;   // twips, outer
    int height = 3540;  // twips, outer: HP, HG or HL
    // Where the design first places the window on the screen (twips); a view
    // may centre it instead.
    int designLeft = 3120;
    int designTop = 1170;
    // The compiled help beside the program, set by Load().
    std::string helpFile;

    // Every control, each panel before the controls it holds. The order is
    // also the drawing order: a later control lies in front of an earlier
    // one, so a shown panel covers the main-surface controls it overlaps.
    // A control's left and top are inside its parent panel (Control::parent).
    std::vector<Control*> AllControls();
    Control* Find(std::string_view name);

    // Events, by control design name ("Command3", "QueFaire(2)", "Command11(1)").
    // Before Change, the view has written the new text, value, selection or
    // path into the control:
    //   TextNBJOURS, Text1, Text2: caption;
    //   Drive1: drive (the chosen letter); an unreadable drive is refused
    //     with a message and Drive1 goes back to the drive Dir2 is on;
    //   Dir2: path (a row of FolderRows(), on a double-click); a folder that
    //     cannot be read is refused and Dir2 stays where it was.
    // Before a check box's Click (CheckNBjours, Check1) the view has written
    // its new value (0 or 1). Before File2's Click it has set File2.listIndex.
    // Click("QueFaire(i)") selects option i (QueFaireSelected).
    // Events on a control that is hidden or disabled, or inside a hidden
    // panel, are ignored: the user cannot reach it.
    void Load();
    void Click(std::string_view name);
    void DblClick(std::string_view name);
    void Change(std::string_view name);
    void KeyDown(Key key);
    void Unload();

    // What the program was started with, once the window shows (after
    // Load): the action file it names is chosen in the picker, opened with
    // "Ouvre" and run with "&Mise à jour", as a user would. The exit code
    // when the program must now close (at the end of that run with
    // --fermer, or after a command line it refuses); nothing when the
    // window stays open.
    std::optional<int> StartWith(const CommandLine& line);
    // How long a box of a run that closes by itself waits for a person
    // before it takes its harmless answer (seconds; tests set it short).
    double autoAnswerDelay = kAutoAnswerDelay;
    // The start line already in the record (written before the view could
    // start), which this run's end line replaces.
    void RunStartRecorded(std::string startLine) { runStartLine_ = std::move(startLine); }

    // Window-level variables of the update (Source, Destination, Delta, A,
    // B, FICinfo, HG, HP, HL, arer, DateLim, EnCours).
    UpdateState state;

    // Whether the run command is working (between its start and its end,
    // also while a stopped run unwinds).
    bool Running() const { return running_; }

    // Main surface, beside the engine's controls (UpdateControls): the
    // copied list List1 is seen at height HL.
    Control lblfound, Command12, Command2;
    // Options panel Frame2, around the engine's QueFaire, CheckNBjours and
    // TextNBJOURS.
    Control Frame2, Label9, Shape1, LabJR;
    // About panel Frame4.
    Control Frame4, Labe;
    Control Lab_1;  // "Lab(1)", the notice
    Control Label10, Command14;
    // Action-file picker Frame1.
    Control Frame1;
    FileListing File2;
    Control Label8, Command15, Command9, Command10, Command17, Command6, Command5;
    // Cancel panel Frame5.
    Control Frame5, Command16;
    // Editor panel Picture1.
    Control Picture1, Label7, Label2;
    std::array<Control, 2> Command11;
    Control Text1, Label4, Text2, Command4;
    // Folder picker Frame3, inside Picture1.
    Control Frame3, Label6;
    DriveListing Drive1;
    FolderListing Dir2;
    CheckBox Check1;
    Control Command13;

    // Whether the user can reach a control: shown and enabled, and so is
    // every panel that holds it.
    bool Reachable(const Control& control);

private:
    void Design();

    // Main surface and About panel.
    void Command1_Click();
    void Command2_Click();
    void CheckNBjours_Click();
    void TextNBJOURS_Change();
    void Command3_Click();
    void cmdExit_Click();
    void Command8_Click();
    void Command12_Click();
    void Command14_Click();
    void Labe_Click();
    void Label10_Click();
    void QueFaire_Click(int index);
    void OpenHelp();
    // Picker and cancel panel.
    void File2_Click();
    void Command10_Click();
    void Command9_Click();
    void Command6_Click();
    void Command16_Click();
    void Command15_Click();
    void Command5_Click();
    void Command17_Click();
    void Command7_Click();
    // Editor and folder picker.
    void Command11_Click(int index);
    void Drive1_Change();
    void Dir2_Open();
    void Dir2_Change();
    void Check1_Click();
    void Command13_Click();
    void Command4_Click();
    void ShowDir2InLabel6();
    // Started on an action file: chooses it in the picker; false when it
    // does not open.
    bool ChooseActionFile(const FoundActionFile& found);
    // The end of a run that closes by itself: its line in the record, and
    // the exit code; of one that could not start, for the reason given.
    int CloseAfterRun(const std::string& actionFile);
    int CloseUnstarted(const std::string& actionFile, const std::string& why);
    // The line of a run that closes by itself, in place of its start line.
    void Record(const RunSummary& run);
    std::string DriveCurrentFolder(char letter) const;

    FileSystem& fs_;
    // The desktop's dialogs, whose boxes answer themselves in a run that
    // closes by itself.
    UnattendedDialogs dialogs_;
    const Clock& clock_;
    std::vector<Control*> all_;
    std::string dir2Shown_;  // the folder Dir2 lists, to go back to
    bool running_ = false;
    std::string runStartLine_;  // the start line the end line replaces
    bool endRecorded_ = false;  // the program ending at once wrote the end line
    std::unique_ptr<UpdateEngine> engine_;
    std::unique_ptr<PairActions> pairs_;
};

}  // namespace pilkor
