// A whole update driven through the Qt window: the run command, the
// counters, the status, the copied list and the files on disk; a question
// box during the run; the stop button pressed while it runs.

#include "tests/gui/GuiWorld.h"

namespace pilkor::testing {
namespace {

using RunThroughWindowTest = GuiWorld;

TEST_F(RunThroughWindowTest, RunCopiesTheTreeAndShowsCountersStatusAndCopiedList) {
    drives.File("C:\\src\\a.txt", "alpha");
    drives.File("C:\\src\\b\\c.txt", "charlie");
    drives.File("C:\\src\\b\\d\\e.txt", "echo");
    ActionFile("Photos", "C:\\src", "E:\\dst");
    view.Start();
    Open("Photos.txt");

    Click("Command3");  // Mise à jour

    EXPECT_EQ(drives.Read("E:\\dst\\a.txt"), "alpha");
    EXPECT_EQ(drives.Read("E:\\dst\\b\\c.txt"), "charlie");
    EXPECT_EQ(drives.Read("E:\\dst\\b\\d\\e.txt"), "echo");
    EXPECT_EQ(LabelText("Label1"), "Mise à jour effectuée avec succès");
    EXPECT_EQ(LabelText("lblCount"), " 3");
    EXPECT_EQ(LabelText("Label3"), "3 fichiers copiés");
    EXPECT_EQ(LabelText("Label5"), "E:\\dst\\a.txt");
    EXPECT_EQ(ButtonText("cmdExit"), "&Quitter");
    EXPECT_FALSE(Shown("Command3"));
    EXPECT_TRUE(Shown("Command7"));
    EXPECT_GT(script.doEventsCount, 0);

    Click("Command1");  // Voir les fichiers copiés
    EXPECT_EQ(view.size(), ClientFor(8070));
    EXPECT_TRUE(Shown("List1"));
    EXPECT_EQ(Rows("List1"),
              (std::vector<std::string>{"E:\\dst\\b\\d\\e.txt", "E:\\dst\\b\\c.txt", "E:\\dst\\a.txt"}));

    Click("Command7");  // Ouvrir: back to the picker, the lists emptied
    EXPECT_TRUE(Shown("Frame1"));
    EXPECT_EQ(view.size(), ClientFor(3540));
    EXPECT_TRUE(Rows("List1").empty());
    EXPECT_EQ(LabelText("lblCount"), "0");
}

// Yields copy the controls onto the widgets only a few dozen times a second;
// a box always shows the window as it is.
TEST_F(RunThroughWindowTest, AQuestionDuringTheRunShowsTheCountersAsTheyAre) {
    drives.File("C:\\src\\a.txt", "new");
    drives.File("C:\\src\\b.txt", "source");
    drives.File("E:\\dst\\b.txt", "kept");
    ActionFile("Photos", "C:\\src", "E:\\dst");
    view.Start();
    Open("Photos.txt");
    Click("QueFaire(2)");  // Demander
    std::string copiedWhenAsked;
    desktop.onBox = [&](const MessageBoxRequest&) { copiedWhenAsked = LabelText("Label3"); };
    script.ExpectBox({"Voulez vous remplacer E:\\dst\\b.txt ? déja existant.", Buttons::YesNoCancel, Icon::Question, 1,
                      "Fichier existant"},
                     Answer::No);

    Click("Command3");

    EXPECT_EQ(copiedWhenAsked, "1 fichiers copiés");
    EXPECT_EQ(drives.Read("E:\\dst\\b.txt"), "kept");
    EXPECT_EQ(LabelText("Label1"), "Mise à jour effectuée avec succès");
}

TEST_F(RunThroughWindowTest, TheStopButtonPressedDuringTheRunEndsIt) {
    for (const char* folder : {"x", "y", "z"})
        for (int i = 0; i < 10; ++i) drives.File("C:\\src\\" + std::string(folder) + "\\f" + std::to_string(i) + ".txt", "data");
    ActionFile("Photos", "C:\\src", "E:\\dst");
    view.Start();
    Open("Photos.txt");
    std::string captionWhenPressed;
    // Well into the copy pass: the walk yields once per folder, the copy
    // pass a few times per file.
    script.onDoEvents = [&](int yield) {
        if (yield != 20) return;
        captionWhenPressed = ButtonText("cmdExit");
        Click("cmdExit");
    };

    Click("Command3");

    EXPECT_EQ(captionWhenPressed, "Arrêter");
    EXPECT_EQ(LabelText("Label1"), "Mise à jour arrêtée.");
    EXPECT_EQ(ButtonText("cmdExit"), "&Quitter");
    EXPECT_EQ(script.programEnds, 0) << "the first click stops, it does not quit";
    const auto copied = drives.Tree("E:\\dst");
    const long files = std::count_if(copied.begin(), copied.end(), [](const std::string& e) { return e.back() != '\\'; });
    EXPECT_GT(files, 0);
    EXPECT_LT(files, 30);
    EXPECT_EQ(LabelText("Label3"), std::to_string(files) + " fichiers copiés");
    EXPECT_EQ(Rows("List1").size(), static_cast<std::size_t>(files));

    Click("cmdExit");  // the second click quits
    EXPECT_EQ(script.programEnds, 1);
}

}  // namespace
}  // namespace pilkor::testing
