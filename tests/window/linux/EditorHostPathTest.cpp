// The editor on Linux: a folder typed or pasted as a Linux path is saved in
// the form of the drive that holds it.

#include "tests/window/WindowFixture.h"
#include "window/ControlNames.h"

namespace pilkor::testing {
namespace {

class HostPathSaveTest : public WindowTest {
protected:
    void SetUp() override {
        drives.Folder("C:\\Photos\\Rome");
        drives.Folder("E:\\Sauvegarde");
        WindowTest::SetUp();
        dialogs.ExpectInput("Désignation de l'action (Exemple: Photos disquette vers disque dur )", "Nouveau fichier",
                            "Rome");
        w.Click(named::kNewFile);
    }
    // The Linux path that the drive folder maps to, as a user would type it; the optional is
    // dereferenced, so the drive must hold the path.
    std::string Typed(std::string_view windowsPath) { return *drives.fs().HostPathOf(windowsPath); }
};

TEST_F(HostPathSaveTest, LinuxPathsAreSavedAndShownInTheDriveForm) {
    struct Case {
        std::string source, destination, line1, line2;
    };
    // In the second case a trailing slash is dropped and the host root of E: becomes "E:\". The
    // third case's ROOT: form is saved as it stands. The fourth case's F:\Nouveau does not exist
    // yet and is still saved.
    const Case cases[] = {
        {Typed("C:\\Photos\\Rome"), Typed("E:\\Sauvegarde"), "C:\\Photos\\Rome", "E:\\Sauvegarde"},
        {Typed("C:\\Photos\\Rome") + "/", Typed("E:\\"), "C:\\Photos\\Rome", "E:\\"},  // as pasted from a file manager
        {Typed("C:\\Photos\\Rome"), "ROOT:\\Sauvegarde", "C:\\Photos\\Rome",
         "ROOT:\\Sauvegarde"},  // other forms as typed
        {Typed("C:\\Photos\\Rome"), Typed("F:\\Nouveau"), "C:\\Photos\\Rome",
         "F:\\Nouveau"},  // a destination yet to make
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " / " + c.destination);
        // A successful Save hides Picture1, so each later case opens the settings again.
        if (!w.Picture1.visible) w.Click(named::kSettings);
        ASSERT_TRUE(w.Picture1.visible);
        w.Text1.caption = c.source;
        w.Text2.caption = c.destination;
        w.Click(named::kSave);

        EXPECT_EQ(drives.Read("C:\\Pilkor\\Rome.txt"), c.line1 + "\r\n" + c.line2 + "\r\n");
        EXPECT_EQ(w.Text1.caption, c.line1);
        EXPECT_EQ(w.Text2.caption, c.line2);
        EXPECT_FALSE(w.Picture1.visible);
        EXPECT_EQ(w.state.Source, c.line1);
    }
}

// Save refuses here and the editor stays open. The destination is still shown in its drive form,
// while the source keeps what was typed.
TEST_F(HostPathSaveTest, APathNoDriveHoldsKeepsTheMessage) {
    w.Text1.caption = "/nulle/part/Photos";
    w.Text2.caption = Typed("E:\\Sauvegarde");
    w.Click(named::kSave);

    EXPECT_EQ(w.Label7.caption, kSaveImpossible);
    EXPECT_TRUE(w.Picture1.visible);
    EXPECT_EQ(w.Text1.caption, "/nulle/part/Photos");
    EXPECT_EQ(w.Text2.caption, "E:\\Sauvegarde");
}

}  // namespace
}  // namespace pilkor::testing
