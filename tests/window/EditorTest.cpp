// The editor: its folder picker (drive, folder, "Lecteur Courant", "OK") and
// the save with where it leaves the user.

#include "tests/window/WindowFixture.h"
#include "window/ControlNames.h"

namespace pilkor::testing {
namespace {

// Opens the editor, writes a box and opens the folder picker for it.
void OpenFolderPicker(Window& at, int index, const std::string& boxText) {
    // Settings toggles the editor, so it is clicked only when the editor is closed; a second click
    // would close it again.
    if (!at.w.Picture1.visible) at.w.Click(named::kSettings);
    (index == 0 ? at.w.Text1 : at.w.Text2).caption = boxText;
    // The button of the Command11 control array that belongs to this box.
    at.w.Click("Command11(" + std::to_string(index) + ")");
}

TEST(FolderPickerOpening, StartsOnTheBoxFolderInTheAbsoluteForm) {
    struct Case {
        const char* program;
        const char* box;
        int ticked;
        const char* folder;
    };
    // Each case gives the program folder, the box text, Check1's value and the expected folder. A
    // lowercase drive letter is raised, a trailing backslash is dropped, a missing folder falls
    // back to its drive's root, and ROOT: takes the program's drive, always written in absolute
    // form whether or not Check1 is ticked.
    const Case cases[] = {
        {"C:\\Pilkor", "", 0, "C:\\Pilkor"},  // the program's drive
        {"F:\\Pilkor", "", 1, "F:\\Pilkor"},
        {"C:\\Pilkor", "E:\\Photos\\Rome\\", 0, "E:\\Photos\\Rome"},
        {"C:\\Pilkor", "e:\\Photos", 0, "E:\\Photos"},
        {"C:\\Pilkor", "E:\\Manque", 0, "E:\\"},           // missing: the drive change's folder
        {"F:\\Pilkor", "ROOT:\\Photos", 1, "F:\\Photos"},  // absolute even when ticked
        {"F:\\Pilkor", "root:\\Photos\\Rome", 0, "F:\\Photos\\Rome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " / " + c.box);
        Window at(c.program);
        at.drives.Folder("E:\\Photos\\Rome");
        at.drives.Folder("F:\\Photos\\Rome");
        at.w.Load();
        // Set directly, before the picker opens.
        at.w.Check1.value = c.ticked;
        OpenFolderPicker(at, 1, c.box);

        EXPECT_TRUE(at.w.Frame3.visible);
        // The picker panel's place, in twips.
        EXPECT_EQ(std::pair(at.w.Frame3.left, at.w.Frame3.top), std::pair(690, 30));
        EXPECT_FALSE(at.w.Command11[0].visible);
        EXPECT_FALSE(at.w.Command11[1].visible);
        EXPECT_EQ(at.w.Dir2.path, c.folder);
        // The drive list follows the folder's letter.
        EXPECT_EQ(at.w.Drive1.drive, c.folder[0]);
        EXPECT_EQ(at.w.Label6.caption, c.folder);
        // When the picker is opened for box 1, Command13's tag is T2.
        EXPECT_EQ(at.w.Command13.tag, "T2");

        at.w.Click(named::kFolderOk);  // "OK" takes the absolute path at once
        EXPECT_EQ(at.w.Text2.caption, c.folder);
        EXPECT_FALSE(at.w.Frame3.visible);
        EXPECT_TRUE(at.w.Command11[0].visible);
        EXPECT_TRUE(at.w.Command11[1].visible);
    }
}

TEST(FolderPickerRoot, LecteurCourantGivesTheDriveRelativeFormOnceTheFolderChanges) {
    Window at("F:\\Pilkor");
    at.drives.Folder("F:\\Photos\\Rome");
    at.drives.Folder("E:\\Photos");
    at.w.Load();
    at.Toggle(at.w.Check1);  // kept between openings
    OpenFolderPicker(at, 0, "ROOT:\\Photos");
    // With the box ticked, the picker still starts on the absolute form until the folder changes.
    EXPECT_EQ(at.w.Label6.caption, "F:\\Photos");
    EXPECT_EQ(at.w.Dir2.subfolders, (std::vector<std::string>{"F:\\Photos\\Rome"}));
    at.OpenFolder("F:\\Photos");  // the folder it shows: no change
    EXPECT_EQ(at.w.Label6.caption, "F:\\Photos");

    at.OpenFolder("F:\\Photos\\Rome");
    // Once the folder changes, the ticked box gives the ROOT: form, and unticking and ticking
    // switch between the two forms at once.
    EXPECT_EQ(at.w.Label6.caption, "ROOT:\\Photos\\Rome");
    at.OpenFolder("F:\\");
    EXPECT_EQ(at.w.Label6.caption, "ROOT:\\");
    at.Toggle(at.w.Check1);
    EXPECT_EQ(at.w.Label6.caption, "F:\\");
    at.Toggle(at.w.Check1);
    EXPECT_EQ(at.w.Label6.caption, "ROOT:\\");

    // The drive is changed as the list would change it, then the list's change event is raised.
    at.w.Drive1.drive = 'E';
    at.w.Change("Drive1");
    EXPECT_EQ(at.w.Dir2.path, "E:\\");
    EXPECT_EQ(at.w.Label6.caption, "ROOT:\\");
    at.OpenFolder("E:\\Photos");
    EXPECT_EQ(at.w.Label6.caption, "ROOT:\\Photos");

    at.w.Click(named::kFolderOk);
    // OK writes the ROOT: form into the box the picker was opened for, and Text2 stays empty.
    EXPECT_EQ(at.w.Text1.caption, "ROOT:\\Photos");
    EXPECT_EQ(at.w.Text2.caption, "");
}

TEST(FolderPickerDrives, ListsTheDriveTable) {
    Window at;
    at.w.Load();
    std::vector<std::string> entries;
    // DriveListing::Entry gives each drive's text as the list shows it.
    for (const DriveInfo& drive : at.w.Drive1.drives) entries.push_back(DriveListing::Entry(drive));
    ASSERT_EQ(entries.size(), 3u);
    // Entries start with the lowercase letter, a colon and a bracket.
    EXPECT_EQ(entries[0].substr(0, 4), "c: [");
    EXPECT_EQ(entries[2].substr(0, 4), "f: [");
    EXPECT_EQ(at.w.Drive1.drive, 'C');
}

// A drive that cannot be read, picked in the list or named by the box: a
// message, and the list goes back to the drive it showed.
TEST(FolderPickerDrives, UnreadableDriveIsRefusedAndNothingElseChanges) {
    const MessageBoxRequest refusal{"Le lecteur Q: n'est pas disponible.", Buttons::Ok, Icon::Critical, 1, "Lecteur"};
    {
        Window at;
        at.drives.Folder("E:\\Photos\\Rome");
        at.w.Load();
        OpenFolderPicker(at, 0, "E:\\Photos");
        // Kept so that the test can show the refused change leaves the folder list as it was.
        const auto subfolders = at.w.Dir2.subfolders;

        at.dialogs.ExpectBox(refusal, Answer::Ok);
        // Q: is refused with the box expected above.
        at.w.Drive1.drive = 'Q';
        at.w.Change("Drive1");
        EXPECT_EQ(at.w.Drive1.drive, 'E');
        EXPECT_EQ(at.w.Dir2.path, "E:\\Photos");
        EXPECT_EQ(at.w.Dir2.subfolders, subfolders);
        EXPECT_EQ(at.w.Label6.caption, "E:\\Photos");
    }
    {
        Window at;
        at.w.Load();
        at.dialogs.ExpectBox(refusal, Answer::Ok);
        // A box naming Q: is refused as the picker opens, and the picker then falls back to the
        // program's folder.
        OpenFolderPicker(at, 1, "Q:\\Photos");
        EXPECT_EQ(at.w.Drive1.drive, 'C');
        EXPECT_EQ(at.w.Dir2.path, "C:\\Pilkor");
        EXPECT_EQ(at.w.Label6.caption, "C:\\Pilkor");
        EXPECT_EQ(at.w.Command13.tag, "T2");
    }
}

TEST_F(WindowTest, FolderThatCannotBeListedLeavesTheFolderListWhereItWas) {
    drives.Folder("C:\\Pilkor\\Actions");
    OpenFolderPicker(*this, 0, "C:\\Pilkor");
    // A folder that does not exist cannot be listed: one beep, no box, and the path, subfolders
    // and Label6 stay as they were.
    OpenFolder("C:\\Pilkor\\Disparu");
    EXPECT_EQ(w.Dir2.path, "C:\\Pilkor");
    EXPECT_EQ(w.Dir2.subfolders, (std::vector<std::string>{"C:\\Pilkor\\Actions"}));
    EXPECT_EQ(w.Label6.caption, "C:\\Pilkor");
    EXPECT_EQ(dialogs.beeps, 1);
}

TEST_F(WindowTest, EditorClosedWithTheFolderPickerOpenReopensWithIt) {
    // Closing the editor with the picker open and then reopening it brings the picker back and
    // keeps Command11's buttons hidden.
    OpenFolderPicker(*this, 0, "");
    w.Click(named::kSettings);
    w.Click(named::kSettings);
    EXPECT_TRUE(w.Picture1.visible);
    EXPECT_TRUE(w.Frame3.visible);
    EXPECT_FALSE(w.Command11[0].visible);
}

class SaveTest : public WindowTest {
protected:
    void SetUp() override {
        drives.Folder("C:\\Photos");
        drives.Folder("E:\\Sauvegarde");
        ActionFile("Photos.txt", "C:\\Photos", "E:\\Sauvegarde");
        WindowTest::SetUp();
    }
};

// The ROOT: form is written to the file as typed, while state.Destination resolves it on the
// program's drive C:. The editor closes and the window returns to a height of 3540 twips.
TEST_F(SaveTest, SaveFromTheMainSurfaceLeavesThePairReadyToRun) {
    Choose("Photos.txt");
    w.Click(named::kOpen);
    w.Click(named::kSettings);
    w.Text2.caption = "ROOT:\\Double";
    w.Click(named::kSave);

    EXPECT_EQ(drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\Photos\r\nROOT:\\Double\r\n");
    EXPECT_EQ(w.state.Destination, "C:\\Double");
    EXPECT_EQ(w.Label1.caption, "C:\\Photos  .... VERS....   C:\\Double");
    EXPECT_FALSE(w.Picture1.visible);
    EXPECT_EQ(w.height, 3540);
    EXPECT_TRUE(w.Command3.visible);
    EXPECT_TRUE(w.Command7.visible);
    EXPECT_FALSE(w.Frame1.visible);
}

TEST_F(SaveTest, SaveOfANewFileShowsTheRunCommandWithoutOuvrir) {
    // The prompt, its title and the name typed, which becomes Neuf.txt.
    dialogs.ExpectInput("Désignation de l'action (Exemple: Photos disquette vers disque dur )", "Nouveau fichier",
                        "Neuf");
    w.Click(named::kNewFile);
    w.Text1.caption = "C:\\Photos";
    w.Text2.caption = "F:\\";
    w.Click(named::kSave);

    EXPECT_EQ(drives.Read("C:\\Pilkor\\Neuf.txt"), "C:\\Photos\r\nF:\\\r\n");
    EXPECT_FALSE(w.Frame5.visible);
    EXPECT_FALSE(w.Frame1.visible);
    EXPECT_FALSE(w.Command7.visible);
    EXPECT_TRUE(w.Command3.visible);
    EXPECT_EQ(w.Label1.caption, "C:\\Photos  .... VERS....   F:\\");
    EXPECT_EQ(w.File2.names, (std::vector<std::string>{"Photos.txt"}));  // until the next refresh
}

TEST_F(SaveTest, EmptyBoxOrMissingSourceKeepsTheEditorOpenWithTheReason) {
    Choose("Photos.txt");
    w.Click(named::kOpen);
    w.Click(named::kSettings);

    w.Text2.caption = "";
    // An empty box refuses the save: the reason goes in Label7, the editor is kept at 6345 twips
    // and the file is left unchanged.
    w.Click(named::kSave);
    EXPECT_EQ(w.Label7.caption, kSaveImpossible);
    EXPECT_EQ(w.height, 6345);
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\Photos\r\nE:\\Sauvegarde\r\n");

    // A missing source: the lines are written, the editor stays to mend them.
    w.Text1.caption = "C:\\Disparu";
    w.Text2.caption = "E:\\Sauvegarde";
    w.Click(named::kSave);
    EXPECT_EQ(w.Label7.caption, kSaveImpossible);
    EXPECT_TRUE(w.Picture1.visible);
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\Disparu\r\nE:\\Sauvegarde\r\n");
}

}  // namespace
}  // namespace pilkor::testing
