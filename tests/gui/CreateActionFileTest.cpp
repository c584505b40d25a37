// A new action file made through the window: named in the input box, its
// folders picked with the drive and folder lists (the source in the "ROOT:"
// form), saved, then run.

#include <QComboBox>

#include "tests/gui/GuiWorld.h"
#include "window/PairText.h"

namespace pilkor::testing {
namespace {

using CreateActionFileTest = GuiWorld;

TEST_F(CreateActionFileTest, NamedPickedSavedAndRunThroughTheWindow) {
    drives.File("C:\\Photos\\Rome\\a.jpg", "rome");
    drives.File("C:\\Photos\\b.jpg", "bee");
    drives.Folder("E:\\Sauvegarde");
    view.Start();
    script.ExpectInput("Désignation de l'action (Exemple: Photos disquette vers disque dur )", "Nouveau fichier",
                       "Photos");

    Click("Command6");  // Créer un fichier.
    EXPECT_TRUE(Shown("Frame5"));
    EXPECT_TRUE(Shown("Picture1"));
    EXPECT_EQ(view.size(), ClientFor(6345));
    EXPECT_EQ(LabelText("Label7"), "Photos.txt");

    // The source: the folder picker opens on the program's folder; the
    // folder list goes up to the root and down into Photos; "Lecteur
    // Courant" gives the drive-relative form.
    Click("Command11(0)");
    EXPECT_TRUE(Shown("Frame3"));
    EXPECT_FALSE(Shown("Command11(0)"));
    EXPECT_EQ(LabelText("Label6"), "C:\\Pilkor");
    ClickRow("Dir2", "C:\\", true);
    ClickRow("Dir2", "Photos", true);
    EXPECT_EQ(Rows("Dir2"), (std::vector<std::string>{"C:\\", "Photos", "Rome"}));
    Click("Check1");  // Lecteur Courant
    EXPECT_EQ(LabelText("Label6"), "ROOT:\\Photos");
    Click("Command13");  // OK
    EXPECT_FALSE(Shown("Frame3"));
    EXPECT_EQ(BoxText("Text1"), "ROOT:\\Photos");

    // The destination: another drive, chosen in the drive list.
    Click("Command11(1)");
    Click("Check1");  // back to the absolute form
    auto* drivesBox = As<QComboBox>("Drive1");
    EXPECT_EQ(drivesBox->currentText().toStdString().substr(0, 2), "c:");
    QTest::keyClick(drivesBox, Qt::Key_Down);
    EXPECT_EQ(drivesBox->currentText().toStdString().substr(0, 2), "e:");
    EXPECT_EQ(LabelText("Label6"), "E:\\");
    ClickRow("Dir2", "Sauvegarde", true);
    Click("Command13");
    EXPECT_EQ(BoxText("Text2"), "E:\\Sauvegarde");

    Click("Command4");  // Enregister
    EXPECT_EQ(drives.Read("C:\\Pilkor\\Photos.txt"), "ROOT:\\Photos\r\nE:\\Sauvegarde\r\n");
    EXPECT_FALSE(Shown("Picture1"));
    EXPECT_FALSE(Shown("Frame5"));
    EXPECT_EQ(view.size(), ClientFor(3540));
    EXPECT_EQ(LabelText("Label1"), PairText("C:\\Photos", "E:\\Sauvegarde"));

    Click("Command3");  // Mise à jour
    EXPECT_EQ(LabelText("Label1"), "Mise à jour effectuée avec succès");
    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\Rome\\a.jpg"), "rome");
    EXPECT_EQ(drives.Read("E:\\Sauvegarde\\b.jpg"), "bee");
    EXPECT_EQ(LabelText("Label3"), "2 fichiers copiés");
}

}  // namespace
}  // namespace pilkor::testing
