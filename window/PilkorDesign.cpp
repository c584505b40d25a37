// The window as designed: every control with its kind, caption, position,
// size, font, colours, tooltip and start state. Positions are inside the
// parent panel; measures are twips.

#include <string>

#include "window/About.h"
#include "window/Pilkor.h"

namespace pilkor {

namespace {

// The four colours the design uses, in the Colour type the controls take.
constexpr Colour kDarkBlue = 0x00C00000;
constexpr Colour kPurple = 0x00800080;
constexpr Colour kBlue = 0x00FF0000;
constexpr Colour kLightGrey = 0x00C0C0C0;

// Sets only a control's identity, parent and geometry; every other property keeps its default
// until set below. The name is what Find, Click and Change match, so it must equal the name in
// ControlNames and in Click's handler table. An empty parent puts the control on the main surface.
void Place(Control& c, std::string name, ControlKind kind, std::string parent, int left, int top, int width, int height,
           std::string caption = {}) {
    c.name = std::move(name);
    c.kind = kind;
    c.parent = std::move(parent);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.caption = std::move(caption);
}

// Every Arial font of the design, bold and underline off unless asked.
Font Arial(double points, bool bold = false, bool underline = false) { return Font{"Arial", points, bold, underline}; }

}  // namespace

// Runs in the constructor before File2.fs, Dir2.fs and the engine are set, so it may only fill in
// control values.
void Pilkor::Design() {
    using K = ControlKind;

    // Main surface.
    Place(Label1, "Label1", K::Label, "", 105, 15, 6390, 570);
    // The status label, where PairText writes the pair.
    Label1.alignment = Alignment::Centre;
    Label1.wordWrap = true;
    Label1.foreColour = kDarkBlue;
    Place(lblfound, "lblfound", K::Label, "", 60, 675, 1335, 255, "Fichiers à copier:");
    Place(lblCount, "lblCount", K::Label, "", 1455, 675, 1095, 255, "0");
    Place(Label3, "Label3", K::Label, "", 2985, 675, 2580, 240, "0 Fichiers copiés");
    // Hidden until File2_Click loads an action file.
    Place(Command8, "Command8", K::GraphicalButton, "", 6795, 60, 1200, 855, "Inverser");
    Command8.picture = "swap";
    Command8.visible = false;
    Place(Command12, "Command12", K::GraphicalButton, "", 7980, 60, 720, 855, "A Propos");
    Place(Command1, "Command1", K::Button, "", 6795, 900, 1905, 405, "Voir les fichiers copiés");
    Command1.visible = false;
    Place(PB, "PB", K::PictureBox, "", 90, 1380, 8610, 390);
    // The bar's width in pixels: 8610 twips at 15 twips to a pixel is 574.
    PB.pixelWidth = 8610 / 15;
    Place(Label5, "Label5", K::Label, "", 60, 1815, 7635, 255);
    Label5.alignment = Alignment::Centre;
    // Hidden until "Ouvre" shows it; Command7_Click hides it again.
    Place(Command7, "Command7", K::GraphicalButton, "", 180, 2115, 1245, 945, "&Ouvrir");
    Command7.font = Arial(9.75);
    Command7.visible = false;
    Place(Command3, "Command3", K::GraphicalButton, "", 1410, 2115, 1425, 945, "&Mise à jour");
    Command3.font = Arial(9.75);
    Command3.picture = "run";
    Place(Command2, "Command2", K::Button, "", 7485, 2130, 1200, 405, "Paramètres");
    // Shares its caption with the picker's Command5; its click goes to the engine, which also
    // stops a run.
    Place(cmdExit, "cmdExit", K::Button, "", 7485, 2520, 1200, 555, kQuit);
    cmdExit.backColour = kLightGrey;
    // Its top, 3180, is near the bottom of the HP height of 3540, so the list is seen only at HL
    // (8070), which Command1_Click switches to.
    Place(List1, "List1", K::List, "", 60, 3180, 8460, 4470);
    // The engine's work controls, outside the visible area.
    Place(lstFoundFiles, "lstFoundFiles", K::List, "", 735, 11535, 7560, 2160);
    Place(Dir1, "Dir1", K::FolderList, "", 1920, 10950, 1860, 3930);
    Place(File1, "File1", K::FileList, "", -15, 10950, 1860, 3870);

    // Options panel.
    Place(Frame2, "Frame2", K::Panel, "", 2955, 2010, 4515, 1200);
    Place(Label9, "Label9", K::Label, "Frame2", 225, 105, 1800, 165, "Si le fichier existe...");
    Label9.font = Arial(8.25, true);
    // Click takes the index from the "(i)" of the name, so each name must carry its own array
    // index.
    Place(QueFaire[0], "QueFaire(0)", K::OptionButton, "Frame2", -30, 345, 1530, 210, "Le Remplacer");
    Place(QueFaire[1], "QueFaire(1)", K::OptionButton, "Frame2", -30, 600, 2100, 210, "Remplacer si plus récent");
    Place(QueFaire[2], "QueFaire(2)", K::OptionButton, "Frame2", 2250, 150, 1065, 210, "Demander");
    Place(QueFaire[3], "QueFaire(3)", K::OptionButton, "Frame2", 2250, 405, 1230, 210, "Ne rien faire");
    Place(QueFaire[4], "QueFaire(4)", K::OptionButton, "Frame2", -30, 840, 1920, 210, "Le Renommer en (1)");
    Place(Shape1, "Shape1", K::Shape, "Frame2", 2130, 630, 2085, 510);
    Place(CheckNBjours, "CheckNBjours", K::CheckBox, "Frame2", 2250, 675, 1035, 405, "Fichiers récents");
    CheckNBjours.tooltip = "Ne pendra pas en compte les fichiers dont la date de modification est plus ancienne que...";
    // Starts at 30 days, disabled along with LabJR until CheckNBjours_Click ticks the box.
    Place(TextNBJOURS, "TextNBJOURS", K::TextBox, "Frame2", 3330, 735, 375, 315, "30");
    TextNBJOURS.alignment = Alignment::Centre;
    TextNBJOURS.enabled = false;
    Place(LabJR, "LabJR", K::Label, "Frame2", 3795, 765, 360, 210, "jours");
    LabJR.autoSize = true;
    LabJR.enabled = false;

    // Editor panel, below the main surface; the folder picker lies inside it.
    Place(Picture1, "Picture1", K::PictureBox, "", 1245, 3675, 7860, 2700);
    Picture1.visible = false;
    Place(Label7, "Label7", K::Label, "Picture1", 135, 45, 7410, 735);
    Label7.font = Arial(9.75);
    Label7.foreColour = kDarkBlue;
    Label7.wordWrap = true;
    Place(Label2, "Label2", K::Label, "Picture1", 690, 765, 870, 195, "De:");
    // Click passes the index in the name to Command11_Click, which picks Text1 for 0 and Text2 for
    // 1. Only the first button gets a picture here; Load copies it onto the second.
    Place(Command11[0], "Command11(0)", K::GraphicalButton, "Picture1", 120, 975, 540, 330);
    Command11[0].picture = "folder";
    Place(Text1, "Text1", K::TextBox, "Picture1", 705, 975, 6825, 330);
    Text1.font = Arial(9);
    Place(Label4, "Label4", K::Label, "Picture1", 690, 1425, 780, 195, "Vers:");
    Place(Command11[1], "Command11(1)", K::GraphicalButton, "Picture1", 120, 1620, 540, 330);
    Place(Text2, "Text2", K::TextBox, "Picture1", 705, 1620, 6825, 330);
    Text2.font = Arial(9);
    Place(Command4, "Command4", K::Button, "Picture1", 6390, 2010, 1140, 585, "Enregister");
    // Hidden until Command11_Click moves it to (690, 30) and shows it; Command13_Click hides it.
    Place(Frame3, "Frame3", K::Panel, "Picture1", 240, 30, 7080, 2685);
    Frame3.visible = false;
    Place(Label6, "Label6", K::Label, "Frame3", 555, 0, 5370, 210);
    Place(Drive1, "Drive1", K::DriveList, "Frame3", 555, 195, 2625, 345);
    Drive1.font = Arial(9);
    Place(Dir2, "Dir2", K::FolderList, "Frame3", 555, 585, 3360, 1875);
    Dir2.font = Arial(9);
    // Ticked, it makes ShowDir2InLabel6 write "ROOT:" in place of the drive letter in Label6.
    Place(Check1, "Check1", K::GraphicalCheckBox, "Frame3", 4785, 270, 1500, 825, "Lecteur Courant");
    Check1.font = Arial(9);
    // Its tag, set by Command11_Click, decides whether Text1 or Text2 receives Label6.
    Place(Command13, "Command13", K::Button, "Frame3", 4785, 1080, 1500, 1185, "OK");
    Command13.font = Arial(9.75);

    // Action-file picker, over the main surface.
    Place(Frame1, "Frame1", K::Panel, "", 15, 7515, 8670, 3405);
    Frame1.font = Arial(9.75);
    Place(File2, "File2", K::FileList, "Frame1", 90, 180, 3675, 2760);
    File2.pattern = "*.txt";
    File2.listedEvenIfHidden = {".txt"};
    Place(Label8, "Label8", K::Label, "Frame1", 3915, 75, 3555, 1320);
    Label8.foreColour = kPurple;
    Label8.wordWrap = true;
    // Shown by File2_Click when the source is missing or the file is corrupt, leading to the
    // editor.
    Place(Command15, "Command15", K::Button, "Frame1", 3915, 780, 2100, 660, "Paramètres");
    Command15.visible = false;
    // Enabled by the first file chosen; Command10 below is enabled only by a file that loads.
    Place(Command9, "Command9", K::Button, "Frame1", 3915, 1425, 2100, 660, "Efface");
    Command9.enabled = false;
    Place(Command10, "Command10", K::GraphicalButton, "Frame1", 3915, 2070, 2100, 915, "Ouvre");
    Command10.enabled = false;
    Place(Command17, "Command17", K::GraphicalButton, "Frame1", 6000, 1425, 1560, 1560, "Aide (F1)");
    Command17.picture = "help";
    Place(Command6, "Command6", K::GraphicalButton, "Frame1", 7545, 315, 1020, 1770, "Créer un fichier.");
    Command6.font = Arial(9.75);
    Command6.wordWrap = true;
    Place(Command5, "Command5", K::Button, "Frame1", 7545, 2070, 1020, 915, kQuit);
    Command5.font = Arial(9.75);

    // Cancel panel, shown while a new action file is named and edited.
    Place(Frame5, "Frame5", K::Panel, "", -7770, 3360, 8895, 3255);
    Frame5.visible = false;
    Place(Command16, "Command16", K::GraphicalButton, "Frame5", 3315, 945, 2430, 1455, "Annuler");
    Command16.font = Arial(9.75);

    // About panel, in front of everything when shown.
    Place(Frame4, "Frame4", K::Panel, "", 8925, 7740, 8745, 3180);
    Frame4.visible = false;
    // Labe_Click opens the address this label shows.
    Place(Labe, "Labe", K::LinkLabel, "Frame4", 690, 360, 6435, 450, std::string(about::kSiteAddress));
    Labe.font = Arial(15.75, true, true);
    Labe.foreColour = kBlue;
    Labe.alignment = Alignment::Centre;
    Labe.transparent = true;
    Labe.tooltip = "Site Officiel.";
    // "Lab(1)" has no handler, so Click finds it and does nothing.
    Place(Lab_1, "Lab(1)", K::Label, "Frame4", 2010, 990, 3795, 1125, std::string(about::kNotice));
    Lab_1.font = Font{"Comic Sans MS", 12, false, false};
    Lab_1.alignment = Alignment::Centre;
    Lab_1.wordWrap = true;
    Lab_1.transparent = true;
    // Label10_Click writes to the address the tooltip names.
    Place(Label10, "Label10", K::LinkLabel, "Frame4", 2137, 2535, 3540, 285, "Envoyer un coucou à l'auteur...");
    Label10.font = Arial(12, true, true);
    Label10.foreColour = kBlue;
    Label10.autoSize = true;
    Label10.transparent = true;
    Label10.tooltip = "Écrire à " + std::string(about::kAuthorMail);
    Place(Command14, "Command14", K::Button, "Frame4", 7290, 2385, 945, 600, "OK");

    // Find searches this list in order and Reachable follows parents through Find, so a control
    // left out gets no event at all. Each panel comes before the controls it holds, and Frame4
    // comes last so the About panel is drawn in front of everything.
    all_ = {&Label1, &lblfound, &lblCount, &Label3, &Command8, &Command12, &Command1, &PB, &Label5, &Command7,
            &Command3, &Command2, &cmdExit, &List1, &lstFoundFiles, &Dir1, &File1, &Frame2, &Label9, &QueFaire[0],
            &QueFaire[1], &QueFaire[2], &QueFaire[3], &QueFaire[4], &Shape1, &CheckNBjours, &TextNBJOURS, &LabJR,
            &Frame1, &File2, &Label8, &Command15, &Command9, &Command10, &Command17, &Command6, &Command5, &Frame5,
            &Command16,
            // The editor lies in front of the picker's empty lower edge.
            &Picture1, &Label7, &Label2, &Command11[0], &Text1, &Label4, &Command11[1], &Text2, &Command4, &Frame3,
            &Label6, &Drive1, &Dir2, &Check1, &Command13, &Frame4, &Labe, &Lab_1, &Label10, &Command14};
}

}  // namespace pilkor
