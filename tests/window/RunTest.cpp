// The run and stop commands through the window, and a save attempted while a
// run is going.

#include "tests/window/WindowFixture.h"
#include "window/ControlNames.h"

namespace pilkor::testing {
namespace {

// Two files, one in the Rome subfolder, give a copied tree. F:\Autre exists for the save test, and
// SetUp leaves Photos.txt opened.
class RunTest : public WindowTest {
protected:
    void SetUp() override {
        drives.File("C:\\Photos\\a.jpg", "aaa", 1'700'000'000);
        drives.File("C:\\Photos\\Rome\\b.jpg", "bb", 1'700'000'000);
        drives.Folder("F:\\Autre");
        ActionFile("Photos.txt", "C:\\Photos", "E:\\Sauvegarde");
        WindowTest::SetUp();
        Choose("Photos.txt");
        w.Click(named::kOpen);
    }
};

TEST_F(RunTest, RunCopiesTheTreeAndOffersTheCopiedList) {
    w.Click(named::kRun);
    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\a.jpg"), "aaa");
    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\Rome\\b.jpg"), "bb");
    EXPECT_EQ(w.Label1.caption, "Mise à jour effectuée avec succès");
    EXPECT_EQ(w.Label3.caption, "2 fichiers copiés");
    // During the run cmdExit reads "Arrêter"; at the end it is "&Quitter" again.
    EXPECT_EQ(w.cmdExit.caption, "&Quitter");
    EXPECT_FALSE(w.Command3.visible);
    EXPECT_TRUE(w.Command7.visible);
    EXPECT_TRUE(w.Command1.visible);
    EXPECT_FALSE(w.Running());

    w.Click(named::kShowCopied);
    EXPECT_EQ(w.height, 8070);
    // The copied list puts Rome\b.jpg before a.jpg.
    EXPECT_EQ(w.List1.items, (std::vector<std::string>{"E:\\Sauvegarde\\Rome\\b.jpg", "E:\\Sauvegarde\\a.jpg"}));
}

TEST_F(RunTest, StopDuringTheRunEndsItAndASecondClickQuits) {
    // The hook runs at each yield during the run; at the first one the stop click changes the
    // caption at once.
    dialogs.onDoEvents = [this](int n) {
        if (n == 1) {
            EXPECT_EQ(w.cmdExit.caption, "Arrêter");
            w.Click(named::kQuitOrStop);
            EXPECT_EQ(w.cmdExit.caption, "&Quitter");
        }
    };
    w.Click(named::kRun);
    EXPECT_EQ(w.Label1.caption, "Mise à jour arrêtée.");
    // The stop comes before a.jpg is copied.
    EXPECT_FALSE(drives.Exists("E:\\Sauvegarde\\a.jpg"));
    EXPECT_EQ(dialogs.programEnds, 0);

    // With the run over, the same command quits.
    w.Click(named::kQuitOrStop);
    EXPECT_EQ(dialogs.programEnds, 1);
}

// Saving applies a pair to the state the run works on: it waits for the end.
TEST_F(RunTest, SaveDuringARunIsRefusedUntilTheRunEnds) {
    const std::string duringRun =
        "Enregistrement impossible pendant une mise à jour : arrêtez-la ou attendez qu'elle soit terminée, "
        "puis enregistrez de nouveau.";
    // The save is refused in the middle of the run: the message goes to Label7, the destination in
    // state is unchanged, and Command3 stays hidden.
    dialogs.onDoEvents = [&](int n) {
        if (n != 1) return;
        EXPECT_TRUE(w.Running());
        w.Click(named::kSettings);
        w.Text2.caption = "F:\\Autre";
        w.Click(named::kSave);
        EXPECT_EQ(w.Label7.caption, duringRun);
        EXPECT_EQ(w.state.Destination, "E:\\Sauvegarde");
        EXPECT_FALSE(w.Command3.visible);
    };
    w.Click(named::kRun);
    EXPECT_EQ(w.Label1.caption, "Mise à jour effectuée avec succès");
    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\a.jpg"), "aaa");
    EXPECT_FALSE(drives.Exists("F:\\Autre\\a.jpg"));
    // The action file on disk is unchanged by the refused save.
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\Photos\r\nE:\\Sauvegarde\r\n");

    // Clearing the hook keeps the in-run checks from running again during the next save.
    dialogs.onDoEvents = nullptr;
    w.Click(named::kSave);  // the editor is still open, the run is over
    // With the run over, the same save writes the file, updates the state and shows Command3.
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\Photos\r\nF:\\Autre\r\n");
    EXPECT_EQ(w.state.Destination, "F:\\Autre");
    EXPECT_TRUE(w.Command3.visible);
}

}  // namespace
}  // namespace pilkor::testing
