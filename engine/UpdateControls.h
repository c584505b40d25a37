#pragma once
// The window controls the engine works with: its walk cursor and found list,
// and the labels, lists and buttons its results go to. Whoever runs the
// engine owns one set and hands it over; the engine keeps a reference. The
// window is such a set (Pilkor derives from it), so the controls keep their
// design names there; a test rig, the bench and a fuzz target own one too.

#include <array>
#include <string>

#include "controls/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

namespace pilkor {

struct UpdateControls {
    // The walk cursor lists through `fs`.
    explicit UpdateControls(FileSystem& fs) {
        Dir1.fs = &fs;
        File1.fs = &fs;
    }
    // Not copyable: the engine must work on the controls the user sees,
    // never on a copy of them.
    UpdateControls(const UpdateControls&) = delete;
    UpdateControls& operator=(const UpdateControls&) = delete;

    // Walk cursor and found list (hidden).
    FolderListing Dir1;
    FileListing File1;
    TextList lstFoundFiles;
    // Results.
    Control lblCount;  // found counter
    Control Label3;    // copied counter
    Control Label5;    // current destination
    Control Label1;    // pair and status
    ProgressStrip PB;
    TextList List1;  // copied list
    // Commands.
    Control cmdExit;
    Control Command1;  // "Voir les fichiers copiés"
    Control Command3;  // "&Mise à jour"
    Control Command7;  // "&Ouvrir"
    Control Command8;  // "Inverser"
    // Options, read afresh for every file.
    std::array<Control, 5> QueFaire;
    int QueFaireSelected = 1;  // the selected option button, 0 to 4
    CheckBox CheckNBjours;
    Control TextNBJOURS;
    // The window's title ("Pilkor", "Erreurs !!!").
    std::string title = kProgramName;
};

// What cmdExit says: at rest it quits, during a run it stops the run.
inline constexpr const char* kQuit = "&Quitter";
inline constexpr const char* kStop = "Arrêter";
// What Label1 says at the end of a run.
inline constexpr const char* kUpdateDone = "Mise à jour effectuée avec succès";
inline constexpr const char* kUpdateStopped = "Mise à jour arrêtée.";

}  // namespace pilkor
