// The action-file picker: choosing, opening, deleting and creating action
// files, the cancel panel, and "&Ouvrir", which brings the picker back.

#include "tests/window/WindowFixture.h"
#include "window/ControlNames.h"

namespace pilkor::testing {
namespace {

// The three files are a valid pair, a pair whose source folder is missing and a pair with an empty
// destination. They are written before WindowTest::SetUp; files added later in a test need
// File2.Refresh() to be listed.
class PickerTest : public WindowTest {
protected:
    void SetUp() override {
        drives.Folder("C:\\Photos");
        ActionFile("Photos.txt", "C:\\Photos", "E:\\Sauvegarde");
        ActionFile("Perdu.txt", "C:\\Disparu", "E:\\Sauvegarde");
        // An empty destination line makes the file read as corrupt.
        ActionFile("Vide.txt", "C:\\Photos", "");
        WindowTest::SetUp();
    }
};

TEST_F(PickerTest, ChoosingShowsTheOutcomeOfOpeningThePair) {
    Choose("Photos.txt");
    EXPECT_EQ(w.state.FICinfo, "Photos.txt");
    EXPECT_EQ(w.Label1.caption, "C:\\Photos  .... VERS....   E:\\Sauvegarde");
    // Label8 puts source, "Vers" and destination on separate CRLF lines; Label1 keeps them on one
    // line.
    EXPECT_EQ(w.Label8.caption, "C:\\Photos\r\nVers\r\nE:\\Sauvegarde");
    EXPECT_TRUE(w.Command8.visible);
    EXPECT_TRUE(w.Command9.enabled);
    EXPECT_TRUE(w.Command10.enabled);
    // Command15 is hidden for a good pair and shown for a corrupt file or a missing folder.
    EXPECT_FALSE(w.Command15.visible);

    // A corrupt file keeps "Ouvre" as the earlier file left it.
    Choose("Vide.txt");
    EXPECT_EQ(w.Label1.caption, "Fichier corrompu");
    EXPECT_EQ(w.Label8.caption, "Fichier corrompu");
    EXPECT_TRUE(w.Command15.visible);
    EXPECT_TRUE(w.Command10.enabled);
    EXPECT_TRUE(w.Command8.visible);

    Choose("Perdu.txt");
    // A missing source folder disables Command10, so "Ouvre" cannot open the pair, and Label1
    // keeps its earlier text.
    EXPECT_EQ(w.Label8.caption, "Dossier ''(C:\\Disparu '') inexistant");
    EXPECT_FALSE(w.Command10.enabled);
    EXPECT_TRUE(w.Command15.visible);
    EXPECT_EQ(w.Label1.caption, "Fichier corrompu");  // left as it was

    // Choosing a good file again hides Command15 and enables Command10 again.
    Choose("Photos.txt");
    EXPECT_FALSE(w.Command15.visible);
    EXPECT_TRUE(w.Command10.enabled);
}

// A binary or garbled file shows its control characters as U+FFFD in the
// labels; what the pair holds is left as read.
TEST_F(PickerTest, ControlCharactersOfAGarbledFileShowAsReplacements) {
    const std::string garbled = "E:\\d\x1b[31m\x01\x7f\xc2\x85\xc3\xa9";
    ActionFile("Binaire.txt", "C:\\Photos", garbled);
    // This source holds a NUL byte, so it is built with an explicit length of 5; a plain literal
    // would stop at the NUL.
    ActionFile("Illisible.txt", std::string("\x00\x02PK\x03", 5), "E:\\x");
    (void)w.File2.Refresh();
    // The UTF-8 encoding of U+FFFD.
    const std::string r = "\xEF\xBF\xBD";
    Choose("Binaire.txt");
    EXPECT_EQ(w.Label8.caption, "C:\\Photos\r\nVers\r\nE:\\d" + r + "[31m" + r + r + r + "\xc3\xa9");
    EXPECT_EQ(w.Label1.caption, "C:\\Photos  .... VERS....   E:\\d" + r + "[31m" + r + r + r + "\xc3\xa9");
    // Only the labels are changed; the state keeps the bytes as read.
    EXPECT_EQ(w.state.Destination, garbled);
    Choose("Illisible.txt");
    EXPECT_EQ(w.Label8.caption, "Dossier ''(" + r + r + "PK" + r + " '') inexistant");
}

// "Ouvre" is disabled before any choice, so this click leaves the picker shown.
TEST_F(PickerTest, OuvreRevealsTheMainSurfaceOnlyOnceEnabled) {
    w.Click(named::kOpen);  // disabled: nothing chosen yet
    EXPECT_TRUE(w.Frame1.visible);

    Choose("Photos.txt");
    w.Click(named::kOpen);
    EXPECT_FALSE(w.Frame1.visible);
    EXPECT_TRUE(w.Command7.visible);
    EXPECT_TRUE(w.Command3.visible);
}

// Choosing closes the editor first: the window drops back to 3540 and the new pair is loaded.
TEST_F(PickerTest, ChoosingWhileTheEditorIsOpenClosesItFirst) {
    Choose("Perdu.txt");
    w.Click(named::kPickerSettings);
    ASSERT_EQ(w.height, 6345);
    EXPECT_EQ(w.Text1.caption, "C:\\Disparu");

    Choose("Photos.txt");
    EXPECT_EQ(w.height, 3540);
    EXPECT_FALSE(w.Picture1.visible);
    EXPECT_EQ(w.state.Source, "C:\\Photos");
}

// "Paramètres" opens the editor even for a pair whose source is missing, and it empties Label8.
TEST_F(PickerTest, ParametresOfThePickerOpensTheEditorToMendThePair) {
    Choose("Perdu.txt");
    w.Click(named::kPickerSettings);
    EXPECT_EQ(w.height, 6345);
    EXPECT_TRUE(w.Picture1.visible);
    EXPECT_EQ(w.Label7.caption, "Perdu.txt");
    EXPECT_EQ(w.Label8.caption, "");

    w.Text1.caption = "C:\\Photos";
    w.Click(named::kSave);
    // Each saved line ends in CRLF, source first.
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Perdu.txt"), "C:\\Photos\r\nE:\\Sauvegarde\r\n");
    // The picker stays in front; the pair is ready once chosen again.
    EXPECT_TRUE(w.Frame1.visible);
    // The save brings the window back to 3540 with the picker in front; Command10 is enabled only
    // after choosing again, because choosing re-checks the pair.
    EXPECT_EQ(w.height, 3540);
    Choose("Perdu.txt");
    EXPECT_TRUE(w.Command10.enabled);
}

// "Non" keeps the file; "Oui" deletes it and lists the folder again.
TEST_F(PickerTest, EffaceDeletesTheSelectedFileAfterAYes) {
    Choose("Photos.txt");
    const MessageBoxRequest question{"Effacer le fichier '' Photos.txt''", Buttons::YesNo, Icon::Critical, 2,
                                     "Effacement"};
    dialogs.ExpectBox(question, Answer::No);
    w.Click(named::kDelete);
    EXPECT_TRUE(drives.Exists("C:\\Pilkor\\Photos.txt"));

    dialogs.ExpectBox(question, Answer::Yes);
    w.Click(named::kDelete);
    EXPECT_FALSE(drives.Exists("C:\\Pilkor\\Photos.txt"));
    EXPECT_EQ(w.File2.names, (std::vector<std::string>{"Perdu.txt", "Vide.txt"}));
    EXPECT_TRUE(w.Command9.enabled);

    // The pair of the deleted file stays in memory and opens.
    EXPECT_EQ(w.state.FICinfo, "Photos.txt");
    EXPECT_EQ(w.Label8.caption, "C:\\Photos\r\nVers\r\nE:\\Sauvegarde");
    w.Click(named::kOpen);
    EXPECT_FALSE(w.Frame1.visible);
    EXPECT_EQ(w.Label1.caption, "C:\\Photos  .... VERS....   E:\\Sauvegarde");
}

// ExpectInput checks this prompt and the "Nouveau fichier" title, then returns the scripted
// answer.
const std::string kPrompt = "Désignation de l'action (Exemple: Photos disquette vers disque dur )";

// ".txt" is added to the designation. The editor opens empty at 6345 behind Frame5, placed at (0,
// 0), and nothing is written until a save.
TEST_F(PickerTest, CreatingOpensTheEditorOnTheNewNameBehindTheCancelPanel) {
    dialogs.ExpectInput(kPrompt, "Nouveau fichier", "Musique");
    w.Click(named::kNewFile);
    EXPECT_EQ(w.state.FICinfo, "Musique.txt");
    EXPECT_FALSE(w.Frame1.visible);
    EXPECT_TRUE(w.Frame5.visible);
    EXPECT_EQ(std::pair(w.Frame5.left, w.Frame5.top), std::pair(0, 0));
    EXPECT_EQ(w.height, 6345);
    EXPECT_EQ(w.Label7.caption, "Musique.txt");
    EXPECT_EQ(w.Text1.caption, "");
    EXPECT_EQ(w.Text2.caption, "");
    EXPECT_FALSE(drives.Exists("C:\\Pilkor\\Musique.txt"));

    // Annuler closes the editor and leaves nothing behind.
    w.Click(named::kCancel);
    EXPECT_EQ(w.height, 3540);
    EXPECT_FALSE(w.Frame5.visible);
    EXPECT_TRUE(w.Command7.visible);
    EXPECT_FALSE(drives.Exists("C:\\Pilkor\\Musique.txt"));
}

TEST_F(PickerTest, EmptyDesignationBringsThePickerBackAndNamesTheFileDotTxt) {
    dialogs.ExpectInput(kPrompt, "Nouveau fichier", "");  // also what Cancel gives
    w.Click(named::kNewFile);
    // An empty designation still gives FICinfo ".txt", but the picker stays at 3540.
    EXPECT_EQ(w.state.FICinfo, ".txt");
    EXPECT_TRUE(w.Frame1.visible);
    EXPECT_FALSE(w.Frame5.visible);
    EXPECT_EQ(w.height, 3540);

    // With the editor left open by the picker's "Paramètres", a save then
    // writes the file named ".txt".
    Choose("Perdu.txt");
    w.Click(named::kPickerSettings);
    dialogs.ExpectInput(kPrompt, "Nouveau fichier", "");
    w.Click(named::kNewFile);
    EXPECT_EQ(w.height, 6345);
    w.Text1.caption = "C:\\Photos";
    w.Click(named::kSave);
    EXPECT_EQ(drives.Read("C:\\Pilkor\\.txt"), "C:\\Photos\r\nE:\\Sauvegarde\r\n");
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Perdu.txt"), "C:\\Disparu\r\nE:\\Sauvegarde\r\n");

    // The list shows it at its next refresh, as any action file, where the
    // host would hide a name that starts with a dot; it opens like the others.
    ASSERT_TRUE(w.File2.Refresh().ok());
    EXPECT_EQ(w.File2.names, (std::vector<std::string>{".txt", "Perdu.txt", "Photos.txt", "Vide.txt"}));
    Choose(".txt");
    EXPECT_EQ(w.Label8.caption, "C:\\Photos\r\nVers\r\nE:\\Sauvegarde");
}

// A designation that names an existing file loads its pair into the editor, and the save
// overwrites that file.
TEST_F(PickerTest, DesignationOfAnExistingFileEditsItAndSavingReplacesIt) {
    dialogs.ExpectInput(kPrompt, "Nouveau fichier", "Photos");
    w.Click(named::kNewFile);
    EXPECT_EQ(w.Text1.caption, "C:\\Photos");
    EXPECT_EQ(w.Text2.caption, "E:\\Sauvegarde");
    w.Text2.caption = "F:\\Double";
    w.Click(named::kSave);
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\Photos\r\nF:\\Double\r\n");
}

// Separators, "..", a drive, a colon and a question mark in the designation all make the save
// fail: Label7 shows kSaveImpossible, the editor stays at 6345, and the C: tree is unchanged.
TEST_F(PickerTest, DesignationThatLeavesTheProgramDirectoryIsNeverWritten) {
    drives.Folder("C:\\Pilkor\\Sous");
    for (const char* designation : {"Sous\\x", "..\\Evasion", "C:\\Evasion", "Sous/x", "a:b", "quoi?"}) {
        SCOPED_TRACE(designation);
        // A snapshot of the whole C: tree, compared after the refused save.
        const auto before = drives.Tree("C:\\");
        dialogs.ExpectInput(kPrompt, "Nouveau fichier", designation);
        w.Click(named::kNewFile);
        w.Text1.caption = "C:\\Photos";
        w.Text2.caption = "E:\\Sauvegarde";
        w.Click(named::kSave);
        EXPECT_EQ(w.Label7.caption, kSaveImpossible);
        EXPECT_EQ(w.height, 6345);
        EXPECT_EQ(drives.Tree("C:\\"), before);
        // Cancel and then Reopen return to the picker, so the next designation starts from the
        // same place.
        w.Click(named::kCancel);  // closes the editor
        w.Click(named::kReopen);  // back to the picker
    }
}

// Creating while the editor is open closes it and shows the cancel panel. Annuler then reopens the
// editor on the new name, where from the picker alone it returned to 3540.
TEST_F(PickerTest, CreatingWhileTheEditorIsOpenClosesItAndAnnulerReopensItOnTheNewName) {
    Choose("Perdu.txt");
    w.Click(named::kPickerSettings);  // the editor, opened from the picker
    dialogs.ExpectInput(kPrompt, "Nouveau fichier", "Neuf");
    w.Click(named::kNewFile);
    EXPECT_EQ(w.height, 3540);
    EXPECT_FALSE(w.Picture1.visible);
    EXPECT_TRUE(w.Frame5.visible);

    w.Click(named::kCancel);
    EXPECT_EQ(w.height, 6345);
    EXPECT_EQ(w.Label7.caption, "Neuf.txt");
    EXPECT_FALSE(w.Frame5.visible);
}

TEST_F(PickerTest, OuvrirEmptiesThePairAndTheListsAndShowsThePicker) {
    Choose("Perdu.txt");
    Choose("Photos.txt");
    w.Click(named::kOpen);
    // The pair, the lists, the count, the open editor, an extra file and a moved Frame1 are all
    // set up here so that Reopen can be seen to reset them.
    w.state.A = "E:\\Sauvegarde\\a.jpg";
    w.state.B = "C:\\Photos\\a.jpg";
    w.lblCount.caption = " 3";
    ASSERT_TRUE(w.lstFoundFiles.AddItem("C:\\Photos\\a.jpg"));
    ASSERT_TRUE(w.List1.AddItem("E:\\Sauvegarde\\a.jpg"));
    w.Click(named::kSettings);
    ActionFile("Nouveau.txt", "C:\\Photos", "F:\\");
    w.Frame1.left = 700;

    w.Click(named::kReopen);
    EXPECT_TRUE(w.Frame1.visible);
    // Reopen puts Frame1 back at left 30.
    EXPECT_EQ(w.Frame1.left, 30);
    EXPECT_EQ(w.height, 3540);
    EXPECT_FALSE(w.Command7.visible);
    EXPECT_FALSE(w.Command8.visible);
    EXPECT_FALSE(w.Command10.enabled);
    // Reopen resets the count to "0", without the leading space it had.
    EXPECT_EQ(w.lblCount.caption, "0");
    EXPECT_EQ(w.state.Delta, 0);
    for (const std::string* emptied : {&w.state.A, &w.state.B, &w.state.Source, &w.state.Destination, &w.state.FICinfo})
        EXPECT_EQ(*emptied, "");
    EXPECT_EQ(w.lstFoundFiles.ListCount(), 0);
    EXPECT_EQ(w.List1.ListCount(), 0);
    // Three files from SetUp plus Nouveau.txt: Reopen lists the folder again.
    EXPECT_EQ(w.File2.ListCount(), 4);
    // What the next choice changes stays as it was.
    EXPECT_TRUE(w.Command9.enabled);
    EXPECT_EQ(w.Label8.caption, "C:\\Photos\r\nVers\r\nE:\\Sauvegarde");
}

}  // namespace
}  // namespace pilkor::testing
