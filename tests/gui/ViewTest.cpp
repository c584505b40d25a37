// The view forwards what the user does to the window's handlers and shows
// what the handlers changed.

#include <QCheckBox>
#include <QRadioButton>

#include "tests/gui/GuiWorld.h"
#include "window/PairText.h"

namespace pilkor::testing {
namespace {

using ViewTest = GuiWorld;

TEST_F(ViewTest, ClicksReachTheirHandlersAndTheWidgetsShowTheNewTexts) {
    drives.File("C:\\src\\a.txt", "a");
    ActionFile("Photos", "C:\\src", "E:\\dst");
    view.Start();
    EXPECT_EQ(view.size(), ClientFor(3540));
    EXPECT_EQ(view.windowTitle().toStdString(), "Pilkor");
    EXPECT_EQ(Rows("File2"), std::vector<std::string>{"Photos.txt"});
    EXPECT_TRUE(Shown("Frame1"));
    EXPECT_FALSE(W("Command10")->isEnabled());
    // The work controls have no widget at all, so WidgetOf returns null rather than a hidden
    // widget.
    EXPECT_EQ(view.WidgetOf("lstFoundFiles"), nullptr) << "the work controls are not drawn";

    ClickRow("File2", "Photos.txt");
    // Label8 shows the source, the word "Vers" and the destination on three lines, while Label1
    // takes PairText's form of the same pair.
    EXPECT_EQ(LabelText("Label8"), "C:\\src\nVers\nE:\\dst");
    EXPECT_EQ(LabelText("Label1"), PairText("C:\\src", "E:\\dst"));
    EXPECT_TRUE(W("Command10")->isEnabled());

    Click("Command10");  // Ouvre
    EXPECT_FALSE(Shown("Frame1"));
    EXPECT_TRUE(Shown("Command7"));
    EXPECT_TRUE(Shown("Command3"));
    EXPECT_EQ(ButtonText("Command3"), "&Mise à jour");

    Click("Command2");  // Paramètres: the editor below, the window taller
    EXPECT_EQ(view.size(), ClientFor(6345));
    EXPECT_TRUE(Shown("Picture1"));
    EXPECT_EQ(LabelText("Label7"), "Photos.txt");
    EXPECT_EQ(BoxText("Text1"), "C:\\src");
    EXPECT_EQ(BoxText("Text2"), "E:\\dst");

    // A second click of Command2 hides the editor again and brings the window back to the 3540
    // height.
    Click("Command2");
    EXPECT_EQ(view.size(), ClientFor(3540));
    EXPECT_FALSE(Shown("Picture1"));

    Click("Command12");  // A Propos: the links get the window's icon as pointer
    EXPECT_TRUE(Shown("Frame4"));
    EXPECT_EQ(W("Labe")->cursor().shape(), Qt::BitmapCursor);
    // Clicking the link asks the script to open exactly one address: the label's own text.
    QTest::mouseClick(W("Labe"), Qt::LeftButton);
    ASSERT_EQ(script.opened.size(), 1u);
    EXPECT_EQ(script.opened[0].address, LabelText("Labe"));
    Click("Command14");
    EXPECT_FALSE(Shown("Frame4"));
}

TEST_F(ViewTest, OptionsTypedTextsKeysAndClosingReachTheWindow) {
    drives.File("C:\\src\\a.txt", "a");
    ActionFile("Photos", "C:\\src", "E:\\dst");
    view.Start();
    Open("Photos.txt");

    QTest::mouseClick(As<QRadioButton>("QueFaire(3)"), Qt::LeftButton);
    EXPECT_EQ(window.QueFaireSelected, 3);
    // The options exclude each other, so picking the third clears the first.
    EXPECT_FALSE(As<QRadioButton>("QueFaire(1)")->isChecked());

    EXPECT_FALSE(W("TextNBJOURS")->isEnabled());
    // Ticking the box sets its value to 1 and enables the day count and its label.
    QTest::mouseClick(As<QCheckBox>("CheckNBjours"), Qt::LeftButton);
    EXPECT_EQ(window.CheckNBjours.value, 1);
    EXPECT_TRUE(W("TextNBJOURS")->isEnabled());
    EXPECT_TRUE(W("LabJR")->isEnabled());

    auto* days = As<QLineEdit>("TextNBJOURS");
    // Selecting everything first makes the typed "7" replace the box's text instead of being added
    // to it.
    days->selectAll();
    QTest::keyClicks(days, "7");
    EXPECT_EQ(window.TextNBJOURS.caption, "7");
    // The date limit follows the typed count: 7 days of 86400 seconds, 604800 seconds before the
    // clock's now.
    EXPECT_DOUBLE_EQ(window.state.DateLim, clock.Now() - 7 * 86400.0);

    QTest::keyClick(days, Qt::Key_F1);
    EXPECT_EQ(script.helpOpened.size(), 1u);

    // Closing the window ends the program exactly once.
    view.close();
    EXPECT_EQ(script.programEnds, 1);
}

}  // namespace
}  // namespace pilkor::testing
