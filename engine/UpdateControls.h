#pragma once
// The window controls the engine works with: its walk cursor and found list,
// and the labels, lists and buttons its results go to. The window owns them.

#include <array>

#include "platform/Controls.h"

namespace pilkor {

struct UpdateControls {
    // Walk cursor and found list (hidden).
    FolderListing& Dir1;
    FileListing& File1;
    TextList& lstFoundFiles;
    // Results.
    Control& lblCount;  // found counter
    Control& Label3;    // copied counter
    Control& Label5;    // current destination
    Control& Label1;    // pair and status
    ProgressStrip& PB;
    TextList& List1;  // copied list
    // Commands.
    Control& cmdExit;
    Control& Command1;  // "Voir les fichiers copiés"
    Control& Command3;  // "&Mise à jour"
    Control& Command7;  // "&Ouvrir"
    Control& Command8;  // "Inverser"
    // Options, read afresh for every file.
    std::array<Control, 5>& QueFaire;
    int& QueFaireSelected;  // index 0 to 4
    CheckBox& CheckNBjours;
    Control& TextNBJOURS;
    // The window's title ("Pilkor", "Erreurs !!!").
    std::string& windowTitle;
};

}  // namespace pilkor
