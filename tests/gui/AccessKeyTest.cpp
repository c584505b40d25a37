// Access keys reach only what the user can see: a control wholly behind a
// shown panel takes neither the focus nor its access key.

#include "tests/gui/GuiWorld.h"
#include "window/ControlNames.h"

namespace pilkor::testing {
namespace {

class AccessKeyTest : public GuiWorld {
protected:
    // Alt+Q as the user presses it; a button answers its access key with a
    // short animated click, so the events run until it is over.
    void PressAltQ() {
        QTest::keyClick(W(named::kActionFiles), Qt::Key_Q, Qt::AltModifier);
        QTest::qWait(250);
    }
};

TEST_F(AccessKeyTest, AltQReachesTheQuitCommandTheUserSees) {
    drives.File("C:\\src\\a.txt", "a");
    drives.File("C:\\Pilkor\\Photos.txt", "C:\\src\r\nE:\\dst\r\n");
    view.Start();
    view.activateWindow();  // access keys work in the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

    // The picker's "&Quitter" quits; the main surface's one behind it is out of reach.
    PressAltQ();
    EXPECT_EQ(script.programEnds, 1);
    EXPECT_FALSE(Enabled(named::kQuitOrStop));
    EXPECT_TRUE(Enabled(named::kPickerQuit));

    ClickRow(named::kActionFiles, "Photos.txt");
    Click(named::kOpen);
    EXPECT_TRUE(Enabled(named::kQuitOrStop));
    PressAltQ();  // the main surface's own "&Quitter"
    EXPECT_EQ(script.programEnds, 2);
}

}  // namespace
}  // namespace pilkor::testing
