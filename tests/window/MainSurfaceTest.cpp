// The window's load sequence, its views by height, the options, the swap,
// the About panel, help and quitting.

#include <functional>
#include <set>

#include "tests/support/FaultyFileSystem.h"
#include "tests/window/WindowFixture.h"
#include "window/ControlNames.h"
#include "window/FolderRows.h"

namespace pilkor::testing {
namespace {

constexpr double kDay = 86400.0;

// Loading lists only the .txt files of the program folder, so notes.doc is left out and
// Musique.txt comes before Photos.txt even though Photos.txt was written first.
TEST_F(WindowTest, LoadPlacesThePanelsAndShowsThePickerOverTheMainSurface) {
    drives.File("C:\\Pilkor\\Photos.txt");
    drives.File("C:\\Pilkor\\Musique.txt");
    drives.File("C:\\Pilkor\\notes.doc");
    w.Load();

    // What each height shows whole is in the views' tests of what the user
    // can reach; here, the window opens at the lowest of the three.
    EXPECT_EQ(w.height, w.state.HP);
    // Only the order of the three heights is checked here; the window opens at HP, the lowest.
    EXPECT_LT(w.state.HP, w.state.HG);
    EXPECT_LT(w.state.HG, w.state.HL);
    // The picker lists the program folder the fixture gave the window.
    EXPECT_EQ(w.File2.path, "C:\\Pilkor");
    EXPECT_EQ(w.File2.names, (std::vector<std::string>{"Musique.txt", "Photos.txt"}));

    EXPECT_TRUE(w.Frame1.visible);
    EXPECT_TRUE(w.Command3.visible);
    // The panels and commands listed here all start hidden at load; the streamed name tells which
    // one failed.
    for (const Control* hidden :
         {&w.Command7, &w.Command8, &w.Command1, &w.Picture1, &w.Frame3, &w.Frame4, &w.Frame5, &w.Command15})
        EXPECT_FALSE(hidden->visible) << hidden->name;
    // These stay disabled until a file is chosen or the recent-files box is ticked, as the picker
    // and recent-files tests show.
    EXPECT_FALSE(w.Command9.enabled);
    EXPECT_FALSE(w.Command10.enabled);
    EXPECT_FALSE(w.TextNBJOURS.enabled);
    EXPECT_EQ(w.QueFaireSelected, 1);

    for (const Control* c : {&w.Command7, &w.Command10, &w.Command16}) EXPECT_EQ(c->picture, "icon") << c->name;
    EXPECT_EQ(w.Command11[0].picture, "folder");
    EXPECT_EQ(w.Command11[1].picture, "folder");
    // The help file is the program folder joined with Pilkor.chm; the next test checks the joining
    // at a drive root.
    EXPECT_EQ(w.helpFile, "C:\\Pilkor\\Pilkor.chm");
}

TEST(WindowLoad, HelpFileBesideTheProgramAlsoOnADriveRoot) {
    // At a drive root the folder already ends in a backslash, so the join must give E:\Pilkor.chm
    // and not a doubled separator.
    Window atRoot("E:\\");
    atRoot.w.Load();
    EXPECT_EQ(atRoot.w.helpFile, "E:\\Pilkor.chm");
    EXPECT_EQ(atRoot.w.File2.path, "E:\\");
}

// AllControls must list each name once, put each control after its parent, and agree with Find on
// the same object.
TEST_F(WindowTest, EveryControlIsListedOnceAfterThePanelThatHoldsIt) {
    std::set<std::string> seen;
    for (Control* c : w.AllControls()) {
        // insert(...).second is false when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(seen.insert(c->name).second) << c->name << " listed twice";
        if (!c->parent.empty()) {
            // The parent's name is already in seen only if the parent came earlier in the list.
            EXPECT_TRUE(seen.count(c->parent)) << c->name << " before " << c->parent;
        }
        EXPECT_EQ(w.Find(c->name), c);
    }
    // Find also resolves indexed names such as Lab(1) and controls that have no member of their
    // own in the tests.
    for (const char* name :
         {named::kRename, named::kPickDestination, "Lab(1)", "Drive1", "Dir2", named::kFolderOk, "PB"})
        EXPECT_NE(w.Find(name), nullptr) << name;
    // Command11 is used by index in code (Command11[0]), yet Find returns nullptr for the bare
    // name.
    EXPECT_EQ(w.Find("Command11"), nullptr);
}

// The copied-list switch (Command1) and the editor switch (Command2), from
// the base height, each pressed in turn.
TEST_F(WindowTest, SwitchesMoveAmongTheThreeHeights) {
    // The state these two lines set by hand is the one the button presses below start from.
    w.Frame1.visible = false;   // the main surface, after "Ouvre"
    w.Command1.visible = true;  // as after a first run
    struct Step {
        const char* click;
        int height;
        bool editor, list;
    };
    // Each row starts from the state the previous row left, so kShowCopied while the editor is
    // open goes to 8070 with the editor hidden, rather than going back to 3540.
    const Step steps[] = {
        {named::kShowCopied, 8070, false, true},   // the copied list
        {named::kShowCopied, 3540, false, false},  // back
        {named::kSettings, 6345, true, false},     // the editor
        {named::kShowCopied, 8070, false, true},   // the list replaces the editor
        {named::kSettings, 6345, true, false},     // the editor replaces the list
        {named::kSettings, 3540, false, false},    // back
    };
    for (const Step& step : steps) {
        w.Click(step.click);
        EXPECT_EQ(w.height, step.height) << step.click;
        EXPECT_EQ(w.Picture1.visible, step.editor) << step.click;
        EXPECT_EQ(w.List1.visible, step.list) << step.click;
    }
}

// The editor reloads the two lines of the file named by FICinfo and overwrites whatever Text1
// held; Label7 shows that file's name.
TEST_F(WindowTest, EditorSwitchShowsTheStoredLinesOfTheActionFile) {
    // ActionFile writes the source line, then the destination line.
    ActionFile("Cle.txt", "ROOT:\\Photos", "E:\\Sauvegarde");
    w.Frame1.visible = false;
    w.state.FICinfo = "Cle.txt";
    w.Text1.caption = "restes d'avant";
    w.Click(named::kSettings);
    EXPECT_EQ(w.Label7.caption, "Cle.txt");
    EXPECT_EQ(w.Text1.caption, "ROOT:\\Photos");
    EXPECT_EQ(w.Text2.caption, "E:\\Sauvegarde");
}

// DateLim is the clock value minus the number of days times kDay. Ticking, typing a count and
// clearing the box each recompute it.
TEST_F(WindowTest, RecentFilesTickedAndClearedBothRecomputeTheCutOff) {
    clock.Set(1'800'000'000.0);
    Toggle(w.CheckNBjours);
    EXPECT_TRUE(w.TextNBJOURS.enabled);
    EXPECT_TRUE(w.LabJR.enabled);
    // Ticking with nothing typed uses 30 days: 1'800'000'000 − 30 × 86400 = 1'797'408'000.
    EXPECT_DOUBLE_EQ(w.state.DateLim, 1'800'000'000.0 - 30 * kDay);

    // The 7 at the start of "7 jours" is the count that is used.
    Type("TextNBJOURS", "7 jours");
    EXPECT_DOUBLE_EQ(w.state.DateLim, 1'800'000'000.0 - 7 * kDay);

    // The clock moves forward one day before the box is cleared, so the recompute uses the new
    // time and the typed 7: (now + 1 day) − 7 days = now − 6 days.
    clock.Set(1'800'000'000.0 + kDay);
    Toggle(w.CheckNBjours);
    EXPECT_FALSE(w.TextNBJOURS.enabled);
    EXPECT_FALSE(w.LabJR.enabled);
    EXPECT_DOUBLE_EQ(w.state.DateLim, 1'800'000'000.0 - 6 * kDay);
}

// The option clicked is what the run does with a file the destination
// already holds, here a newer one.
TEST(WindowOptions, TheOptionClickedDecidesTheRunOverAnExistingFile) {
    struct Case {
        const char* option;
        const char* kept;     // E:\dst\a.txt after the run
        const char* renamed;  // E:\dst\a(1).txt, or nullptr when absent
    };
    for (const Case& c :
         {Case{named::kReplace, "source", nullptr}, Case{named::kReplaceIfNewer, "destination", nullptr},
          Case{named::kDoNothing, "destination", nullptr}, Case{named::kRename, "destination", "source"}}) {
        // Each case gets a fresh Window, so the files one option writes cannot reach the next
        // case.
        Window world;
        world.drives.File("C:\\src\\a.txt", "source", 1'700'000'000);
        // The destination is 100 seconds newer than the source, so "replace if newer" keeps the
        // destination.
        world.drives.File("E:\\dst\\a.txt", "destination", 1'700'000'100);
        world.ActionFile("Photos.txt", "C:\\src", "E:\\dst");
        world.w.Load();
        world.Choose("Photos.txt");
        world.w.Click(named::kOpen);
        world.w.Click(c.option);
        world.w.Click(named::kRun);

        // All four options report success; only the contents of the destination files differ.
        EXPECT_EQ(world.w.Label1.caption, "Mise à jour effectuée avec succès") << c.option;
        EXPECT_EQ(world.drives.Read("E:\\dst\\a.txt"), c.kept) << c.option;
        // Only the rename option writes a(1).txt, and that file holds the source's content.
        EXPECT_EQ(world.drives.Exists("E:\\dst\\a(1).txt"), c.renamed != nullptr) << c.option;
        if (c.renamed) {
            EXPECT_EQ(world.drives.Read("E:\\dst\\a(1).txt"), c.renamed) << c.option;
        }
    }
}

TEST_F(WindowTest, SwapShowsTheExchangedPair) {
    drives.Folder("C:\\Photos");
    drives.Folder("E:\\Sauvegarde");
    ActionFile("Photos.txt", "C:\\Photos", "E:\\Sauvegarde");
    w.Load();
    Choose("Photos.txt");
    w.Click(named::kOpen);

    w.Click(named::kSwap);
    // The label puts two spaces before the dots and three after "VERS....".
    EXPECT_EQ(w.Label1.caption, "E:\\Sauvegarde  .... VERS....   C:\\Photos");
    EXPECT_EQ(w.state.Source, "E:\\Sauvegarde");
    w.Click(named::kSwap);
    EXPECT_EQ(w.Label1.caption, "C:\\Photos  .... VERS....   E:\\Sauvegarde");
    EXPECT_TRUE(w.Command3.visible);
}

// The swap makes the missing destination the source, so displaying it fails.
TEST_F(WindowTest, FailedSwapHidesTheRunCommandUntilTheFileIsOpenedAgain) {
    drives.Folder("C:\\Photos");
    ActionFile("Photos.txt", "C:\\Photos", "E:\\Sauvegarde");  // the destination does not exist yet
    w.Load();
    Choose("Photos.txt");
    w.Click(named::kOpen);

    dialogs.ExpectBox({"Erreur, Source inexistante", Buttons::Ok, Icon::Critical, 1, "Erreur"}, Answer::Ok);
    w.Click(named::kSwap);
    EXPECT_EQ(w.Label1.caption, "Impossible d'afficher la source.");
    EXPECT_FALSE(w.Command3.visible);
    // The exchange is kept in state even though the display failed.
    EXPECT_EQ(w.state.Source, "E:\\Sauvegarde");

    // Swapping back restores the label, but Command3 stays hidden; only opening the file again
    // shows it.
    w.Click(named::kSwap);
    EXPECT_EQ(w.Label1.caption, "C:\\Photos  .... VERS....   E:\\Sauvegarde");
    EXPECT_FALSE(w.Command3.visible);
}

TEST_F(WindowTest, AboutPanelOpensItsLinksAndCloses) {
    w.Click(named::kAbout);
    EXPECT_TRUE(w.Frame4.visible);
    EXPECT_EQ(w.Labe.mousePointer, "icon");
    EXPECT_EQ(w.Label10.mousePointer, "icon");
    // The addresses are build settings (./test builds once with others).
    EXPECT_EQ(w.Labe.caption, PILKOR_EXPECTED_SITE);

    // Each link click records one open request in dialogs.opened.
    w.Click("Labe");
    w.Click("Label10");
    ASSERT_EQ(dialogs.opened.size(), 2u);
    // The site is opened with the lowercase verb "open" and with the program folder as its working
    // folder; the mail link uses "Open".
    EXPECT_EQ(dialogs.opened[0].verb, "open");
    EXPECT_EQ(dialogs.opened[0].address, PILKOR_EXPECTED_SITE);
    EXPECT_EQ(dialogs.opened[0].workingFolder, "C:\\Pilkor");
    EXPECT_EQ(dialogs.opened[1].verb, "Open");
    // The "mailto:" prefix is joined to the mail macro by string-literal concatenation.
    EXPECT_EQ(dialogs.opened[1].address, "mailto:" PILKOR_EXPECTED_MAIL);

    w.Click(named::kAboutOk);
    EXPECT_FALSE(w.Frame4.visible);
    // The link is hidden with its panel, so this click records nothing.
    w.Click("Labe");  // hidden with its panel
    EXPECT_EQ(dialogs.opened.size(), 2u);
}

// Whether the .chm file is there is checked at each request and not at load: F1 before the file
// exists records "", and the later click records the path.
TEST_F(WindowTest, HelpOpensTheCompiledFileWhenItIsThereElseTheOwnManual) {
    w.KeyDown(Key::F1);
    drives.File("C:\\Pilkor\\Pilkor.chm", "aide");
    w.Click(named::kHelp);
    EXPECT_EQ(dialogs.helpOpened, (std::vector<std::string>{"", "C:\\Pilkor\\Pilkor.chm"}));
}

// An installed copy keeps its action files in the user's data folder and
// looks for its help file beside its installed manual.
TEST(WindowHelp, AnInstalledCopyLooksForItsHelpFileBesideItsManual) {
    // Overriding HelpFolder moves only the help file; action files stay in the program folder
    // given to TempDrives.
    struct Installed : FaultyFileSystem {
        using FaultyFileSystem::FaultyFileSystem;
        std::string HelpFolder() const override { return "E:\\usr\\share\\pilkor"; }
    };
    TempDrives drives("CE", "C:\\Marie\\Pilkor");
    Installed fs(drives.fs());
    ScriptedDialogs dialogs;
    FakeClock clock;
    // Pilkor is built directly instead of through Window, so that it uses the Installed file
    // system.
    Pilkor w(fs, dialogs, clock);
    w.Load();
    EXPECT_EQ(w.helpFile, "E:\\usr\\share\\pilkor\\Pilkor.chm");
    EXPECT_EQ(w.File2.path, "C:\\Marie\\Pilkor");

    drives.File("E:\\usr\\share\\pilkor\\Pilkor.chm", "aide");
    w.KeyDown(Key::F1);
    EXPECT_EQ(dialogs.helpOpened, (std::vector<std::string>{"E:\\usr\\share\\pilkor\\Pilkor.chm"}));
}

// Each of the three ways must end the program exactly once.
TEST(WindowQuit, ClosingOrEitherQuitCommandEndsTheProgram) {
    const std::vector<std::function<void(Pilkor&)>> ways = {
        [](Pilkor& w) { w.Unload(); },
        [](Pilkor& w) { w.Click(named::kPickerQuit); },
        [](Pilkor& w) { w.Click(named::kQuitOrStop); },
    };
    for (const auto& quit : ways) {
        // A fresh Window per way, so programEnds counts from zero each time.
        Window window;
        window.w.Load();
        quit(window.w);
        EXPECT_EQ(window.dialogs.programEnds, 1);
    }
}

// FolderRows yields one open row for each step from the drive root down to the listed folder,
// which is the current row, and then its subfolders one level deeper and closed.
TEST(FolderRowsTest, PathOpenFromTheRootThenSubfolders) {
    FolderListing inside;
    inside.path = "C:\\Pilkor\\Actions";
    inside.subfolders = {"C:\\Pilkor\\Actions\\Anciennes", "C:\\Pilkor\\Actions\\Cle"};
    auto rows = FolderRows(inside);
    // Three steps (C:\, Pilkor, Actions) plus two subfolders make five rows.
    ASSERT_EQ(rows.size(), 5u);
    const char* names[] = {"C:\\", "Pilkor", "Actions", "Anciennes", "Cle"};
    const int levels[] = {0, 1, 2, 3, 3};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, names[i]);
        EXPECT_EQ(rows[i].level, levels[i]);
        EXPECT_EQ(rows[i].open, i < 3);
        EXPECT_EQ(rows[i].current, i == 2);
    }
    // Each row carries the full path up to itself, not just its name.
    EXPECT_EQ(rows[1].path, "C:\\Pilkor");
    EXPECT_EQ(rows[4].path, "C:\\Pilkor\\Actions\\Cle");

    // At a root the root is both the only step and the current row, so one subfolder gives two
    // rows, the subfolder at level 1.
    FolderListing root;
    root.path = "E:\\";
    root.subfolders = {"E:\\Photos"};
    rows = FolderRows(root);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, "E:\\");
    EXPECT_TRUE(rows[0].current);
    EXPECT_EQ(rows[1].level, 1);
}

}  // namespace
}  // namespace pilkor::testing
