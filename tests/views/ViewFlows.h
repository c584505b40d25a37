#pragma once
// What a user does through the window, written once for every view. Each
// view's test world drives its own widgets as a user would and reads them
// back; these flows use only what every world offers:
//   view.Start(); Click(name); ClickRow(list, text, twice); Rows(list);
//   LabelText / ButtonText / BoxText(name), with lines ended by "\n";
//   Shown, Enabled, Checked(name); Type(box, text); PressF1(name);
//   CloseWindow(); DriveText(name), ChooseNextDrive(name);
//   ClientSize() and ClientFor(height in twips), as {width, height} pixels;
//   PointerIsDesigned(name): the control shows the design's own pointer;
//   Drawn(name): the control has a widget;
//   and the members drives, clock, script, window, desktop (desktop.onBox
//   runs while a box is showing).

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "platform/WinPath.h"
#include "window/ControlNames.h"
#include "window/PairText.h"

namespace pilkor::testing {

// The flows as tests of each view's world: a test program instantiates them
// with its own, INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ViewFlowTest, GuiWorld).
template <class World>
class ViewFlowTest : public World {};
TYPED_TEST_SUITE_P(ViewFlowTest);

namespace flows {

// Writes the action file C:\Pilkor\<name>.txt.
template <class World>
void ActionFile(World& w, const std::string& name, const std::string& source, const std::string& destination) {
    w.drives.File(winpath::Join("C:\\Pilkor", name + ".txt"), source + "\r\n" + destination + "\r\n");
}

// From the picker to the main surface on an action file.
template <class World>
void Open(World& w, const std::string& fileName) {
    w.ClickRow(named::kActionFiles, fileName);
    w.Click(named::kOpen);
}

}  // namespace flows

TYPED_TEST_P(ViewFlowTest, ClicksReachTheirHandlersAndTheWidgetsShowTheNewTexts) {
    auto& w = *this;
    w.drives.File("C:\\src\\a.txt", "a");
    flows::ActionFile(w, "Photos", "C:\\src", "E:\\dst");
    w.view.Start();
    EXPECT_EQ(w.ClientSize(), w.ClientFor(3540));
    EXPECT_EQ(w.Title(), "Pilkor");
    EXPECT_EQ(w.Rows(named::kActionFiles), std::vector<std::string>{"Photos.txt"});
    EXPECT_TRUE(w.Shown("Frame1"));
    EXPECT_FALSE(w.Enabled(named::kOpen));
    for (const char* work : {"lstFoundFiles", "Dir1", "File1"})
        EXPECT_FALSE(w.Drawn(work)) << "the work control " << work << " is not drawn";

    w.ClickRow(named::kActionFiles, "Photos.txt");
    EXPECT_EQ(w.LabelText("Label8"), "C:\\src\nVers\nE:\\dst");
    EXPECT_EQ(w.LabelText("Label1"), PairText("C:\\src", "E:\\dst"));
    EXPECT_TRUE(w.Enabled(named::kOpen));

    w.Click(named::kOpen);
    EXPECT_FALSE(w.Shown("Frame1"));
    EXPECT_TRUE(w.Shown(named::kReopen));
    EXPECT_TRUE(w.Shown(named::kRun));
    EXPECT_EQ(w.ButtonText(named::kRun), "&Mise à jour");

    w.Click(named::kSettings);  // the editor below, the window taller
    EXPECT_EQ(w.ClientSize(), w.ClientFor(6345));
    EXPECT_TRUE(w.Shown("Picture1"));
    EXPECT_EQ(w.LabelText("Label7"), "Photos.txt");
    EXPECT_EQ(w.BoxText("Text1"), "C:\\src");
    EXPECT_EQ(w.BoxText("Text2"), "E:\\dst");

    w.Click(named::kSettings);
    EXPECT_EQ(w.ClientSize(), w.ClientFor(3540));
    EXPECT_FALSE(w.Shown("Picture1"));

    EXPECT_FALSE(w.PointerIsDesigned("Labe"));
    w.Click(named::kAbout);  // the links get the window's icon as pointer
    EXPECT_TRUE(w.Shown("Frame4"));
    EXPECT_TRUE(w.PointerIsDesigned("Labe"));
    EXPECT_TRUE(w.PointerIsDesigned("Label10"));
    w.Click("Labe");
    ASSERT_EQ(w.script.opened.size(), 1u);
    EXPECT_EQ(w.script.opened[0].address, w.LabelText("Labe"));
    w.Click(named::kAboutOk);
    EXPECT_FALSE(w.Shown("Frame4"));
}

TYPED_TEST_P(ViewFlowTest, OptionsTypedTextsKeysAndClosingReachTheWindow) {
    auto& w = *this;
    w.drives.File("C:\\src\\a.txt", "a");
    flows::ActionFile(w, "Photos", "C:\\src", "E:\\dst");
    w.view.Start();
    flows::Open(w, "Photos.txt");

    w.Click(named::kDoNothing);
    EXPECT_EQ(w.window.QueFaireSelected, 3);
    EXPECT_TRUE(w.Checked(named::kDoNothing));
    EXPECT_FALSE(w.Checked(named::kReplaceIfNewer));

    EXPECT_FALSE(w.Enabled("TextNBJOURS"));
    w.Click(named::kRecentOnly);
    EXPECT_EQ(w.window.CheckNBjours.value, 1);
    EXPECT_TRUE(w.Checked(named::kRecentOnly));
    EXPECT_TRUE(w.Enabled("TextNBJOURS"));
    EXPECT_TRUE(w.Enabled("LabJR"));

    w.Type("TextNBJOURS", "7");
    EXPECT_EQ(w.window.TextNBJOURS.caption, "7");
    EXPECT_DOUBLE_EQ(w.window.state.DateLim, w.clock.Now() - 7 * 86400.0);

    w.PressF1("TextNBJOURS");
    EXPECT_EQ(w.script.helpOpened.size(), 1u);

    w.CloseWindow();
    EXPECT_EQ(w.script.programEnds, 1);
}

// A new action file made through the window: named in the input box, its
// folders picked with the drive and folder lists (the source in the "ROOT:"
// form), saved, then run.
TYPED_TEST_P(ViewFlowTest, NamedPickedSavedAndRunThroughTheWindow) {
    auto& w = *this;
    w.drives.File("C:\\Photos\\Rome\\a.jpg", "rome");
    w.drives.File("C:\\Photos\\b.jpg", "bee");
    w.drives.Folder("E:\\Sauvegarde");
    w.view.Start();
    w.script.ExpectInput("Désignation de l'action (Exemple: Photos disquette vers disque dur )", "Nouveau fichier",
                         "Photos");

    w.Click(named::kNewFile);
    EXPECT_TRUE(w.Shown("Frame5"));
    EXPECT_TRUE(w.Shown("Picture1"));
    EXPECT_EQ(w.ClientSize(), w.ClientFor(6345));
    EXPECT_EQ(w.LabelText("Label7"), "Photos.txt");

    // The source: the folder picker opens on the program's folder; the
    // folder list goes up to the root and down into Photos; "Lecteur
    // Courant" gives the drive-relative form.
    w.Click(named::kPickSource);
    EXPECT_TRUE(w.Shown("Frame3"));
    EXPECT_FALSE(w.Shown(named::kPickSource));
    EXPECT_EQ(w.LabelText("Label6"), "C:\\Pilkor");
    w.ClickRow("Dir2", "C:\\", true);
    w.ClickRow("Dir2", "Photos", true);
    EXPECT_EQ(w.Rows("Dir2"), (std::vector<std::string>{"C:\\", "Photos", "Rome"}));
    w.Click(named::kCurrentDrive);
    EXPECT_TRUE(w.Checked(named::kCurrentDrive));
    EXPECT_EQ(w.LabelText("Label6"), "ROOT:\\Photos");
    w.Click(named::kFolderOk);
    EXPECT_FALSE(w.Shown("Frame3"));
    EXPECT_EQ(w.BoxText("Text1"), "ROOT:\\Photos");

    // The destination: another drive, chosen in the drive list.
    w.Click(named::kPickDestination);
    w.Click(named::kCurrentDrive);  // back to the absolute form
    EXPECT_EQ(w.DriveText("Drive1").substr(0, 2), "c:");
    w.ChooseNextDrive("Drive1");
    EXPECT_EQ(w.DriveText("Drive1").substr(0, 2), "e:");
    EXPECT_EQ(w.LabelText("Label6"), "E:\\");
    w.ClickRow("Dir2", "Sauvegarde", true);
    w.Click(named::kFolderOk);
    EXPECT_EQ(w.BoxText("Text2"), "E:\\Sauvegarde");

    w.Click(named::kSave);
    EXPECT_EQ(w.drives.Read("C:\\Pilkor\\Photos.txt"), "ROOT:\\Photos\r\nE:\\Sauvegarde\r\n");
    EXPECT_FALSE(w.Shown("Picture1"));
    EXPECT_FALSE(w.Shown("Frame5"));
    EXPECT_EQ(w.ClientSize(), w.ClientFor(3540));
    EXPECT_EQ(w.LabelText("Label1"), PairText("C:\\Photos", "E:\\Sauvegarde"));

    w.Click(named::kRun);
    EXPECT_EQ(w.LabelText("Label1"), "Mise à jour effectuée avec succès");
    EXPECT_EQ(w.drives.Read("E:\\Sauvegarde\\Rome\\a.jpg"), "rome");
    EXPECT_EQ(w.drives.Read("E:\\Sauvegarde\\b.jpg"), "bee");
    EXPECT_EQ(w.LabelText("Label3"), "2 fichiers copiés");
}

// A whole update driven through the window: the run command, the counters,
// the status, the copied list and the files on disk.
TYPED_TEST_P(ViewFlowTest, RunCopiesTheTreeAndShowsCountersStatusAndCopiedList) {
    auto& w = *this;
    w.drives.File("C:\\src\\a.txt", "alpha");
    w.drives.File("C:\\src\\b\\c.txt", "charlie");
    w.drives.File("C:\\src\\b\\d\\e.txt", "echo");
    flows::ActionFile(w, "Photos", "C:\\src", "E:\\dst");
    w.view.Start();
    flows::Open(w, "Photos.txt");

    w.Click(named::kRun);

    EXPECT_EQ(w.drives.Read("E:\\dst\\a.txt"), "alpha");
    EXPECT_EQ(w.drives.Read("E:\\dst\\b\\c.txt"), "charlie");
    EXPECT_EQ(w.drives.Read("E:\\dst\\b\\d\\e.txt"), "echo");
    EXPECT_EQ(w.LabelText("Label1"), "Mise à jour effectuée avec succès");
    EXPECT_EQ(w.LabelText("lblCount"), " 3");
    EXPECT_EQ(w.LabelText("Label3"), "3 fichiers copiés");
    EXPECT_EQ(w.LabelText("Label5"), "E:\\dst\\a.txt");
    EXPECT_EQ(w.ButtonText(named::kQuitOrStop), "&Quitter");
    EXPECT_FALSE(w.Shown(named::kRun));
    EXPECT_TRUE(w.Shown(named::kReopen));
    EXPECT_GT(w.script.doEventsCount, 0);

    w.Click(named::kShowCopied);
    EXPECT_EQ(w.ClientSize(), w.ClientFor(8070));
    EXPECT_TRUE(w.Shown("List1"));
    EXPECT_EQ(w.Rows("List1"),
              (std::vector<std::string>{"E:\\dst\\b\\d\\e.txt", "E:\\dst\\b\\c.txt", "E:\\dst\\a.txt"}));

    w.Click(named::kReopen);  // back to the picker, the lists emptied
    EXPECT_TRUE(w.Shown("Frame1"));
    EXPECT_EQ(w.ClientSize(), w.ClientFor(3540));
    EXPECT_TRUE(w.Rows("List1").empty());
    EXPECT_EQ(w.LabelText("lblCount"), "0");
}

// Yields copy the controls onto the widgets only a few dozen times a second;
// a box always shows the window as it is.
TYPED_TEST_P(ViewFlowTest, AQuestionDuringTheRunShowsTheCountersAsTheyAre) {
    auto& w = *this;
    w.drives.File("C:\\src\\a.txt", "new");
    w.drives.File("C:\\src\\b.txt", "source");
    w.drives.File("E:\\dst\\b.txt", "kept");
    flows::ActionFile(w, "Photos", "C:\\src", "E:\\dst");
    w.view.Start();
    flows::Open(w, "Photos.txt");
    w.Click(named::kAsk);
    std::string copiedWhenAsked;
    w.desktop.onBox = [&](const MessageBoxRequest&) { copiedWhenAsked = w.LabelText("Label3"); };
    w.script.ExpectBox({"Voulez vous remplacer E:\\dst\\b.txt ? déja existant.", Buttons::YesNoCancel, Icon::Question,
                        1, "Fichier existant"},
                       Answer::No);

    w.Click(named::kRun);

    EXPECT_EQ(copiedWhenAsked, "1 fichier copié");
    EXPECT_EQ(w.drives.Read("E:\\dst\\b.txt"), "kept");
    EXPECT_EQ(w.LabelText("Label1"), "Mise à jour effectuée avec succès");
}

// The stop button pressed while the run yields ends it; pressed again, the
// program ends.
TYPED_TEST_P(ViewFlowTest, TheStopButtonPressedDuringTheRunEndsIt) {
    auto& w = *this;
    for (const char* folder : {"x", "y", "z"})
        for (int i = 0; i < 10; ++i)
            w.drives.File(winpath::Join(winpath::Join("C:\\src", folder), "f" + std::to_string(i) + ".txt"), "data");
    flows::ActionFile(w, "Photos", "C:\\src", "E:\\dst");
    w.view.Start();
    flows::Open(w, "Photos.txt");
    std::string captionWhenPressed;
    // Well into the copy pass: the walk yields once per folder, the copy
    // pass a few times per file.
    w.script.onDoEvents = [&](int yield) {
        if (yield != 20) return;
        captionWhenPressed = w.ButtonText(named::kQuitOrStop);
        w.Click(named::kQuitOrStop);
    };

    w.Click(named::kRun);

    EXPECT_EQ(captionWhenPressed, "Arrêter");
    EXPECT_EQ(w.LabelText("Label1"), "Mise à jour arrêtée.");
    EXPECT_EQ(w.ButtonText(named::kQuitOrStop), "&Quitter");
    EXPECT_EQ(w.script.programEnds, 0) << "the first click stops, it does not quit";
    const auto copied = w.drives.Tree("E:\\dst");
    const long files =
        std::count_if(copied.begin(), copied.end(), [](const std::string& e) { return e.back() != '\\'; });
    EXPECT_GT(files, 0);
    EXPECT_LT(files, 30);
    EXPECT_EQ(w.LabelText("Label3"), std::to_string(files) + " fichiers copiés");
    EXPECT_EQ(w.Rows("List1").size(), static_cast<std::size_t>(files));

    w.Click(named::kQuitOrStop);  // the second click quits
    EXPECT_EQ(w.script.programEnds, 1);
}

REGISTER_TYPED_TEST_SUITE_P(ViewFlowTest, ClicksReachTheirHandlersAndTheWidgetsShowTheNewTexts,
                            OptionsTypedTextsKeysAndClosingReachTheWindow, NamedPickedSavedAndRunThroughTheWindow,
                            RunCopiesTheTreeAndShowsCountersStatusAndCopiedList,
                            AQuestionDuringTheRunShowsTheCountersAsTheyAre, TheStopButtonPressedDuringTheRunEndsIt);

}  // namespace pilkor::testing
