#pragma once
// Readable names for the controls a user clicks, for the code that reaches a
// control by its design name (the view tests, the pictures, the bench): each
// stands for the design's name, which the window keeps, and says what the
// user reads on it.

namespace pilkor::named {

// Main surface.
inline constexpr const char* kRun = "Command3";                // "&Mise à jour"
inline constexpr const char* kReopen = "Command7";             // "&Ouvrir": back to the picker
inline constexpr const char* kShowCopied = "Command1";         // "Voir les fichiers copiés"
inline constexpr const char* kSwap = "Command8";               // "Inverser"
inline constexpr const char* kAbout = "Command12";             // "A Propos"
inline constexpr const char* kSettings = "Command2";           // "Paramètres": the editor
inline constexpr const char* kQuitOrStop = "cmdExit";          // "&Quitter", "Arrêter" during a run
inline constexpr const char* kRecentOnly = "CheckNBjours";     // "Fichiers récents"
inline constexpr const char* kReplace = "QueFaire(0)";         // "Le Remplacer"
inline constexpr const char* kReplaceIfNewer = "QueFaire(1)";  // "Remplacer si plus récent"
inline constexpr const char* kAsk = "QueFaire(2)";             // "Demander"
inline constexpr const char* kDoNothing = "QueFaire(3)";       // "Ne rien faire"
inline constexpr const char* kRename = "QueFaire(4)";          // "Le Renommer en (1)"
// About panel.
inline constexpr const char* kAboutOk = "Command14";  // "OK"
// Action-file picker and its cancel panel.
inline constexpr const char* kActionFiles = "File2";
inline constexpr const char* kOpen = "Command10";            // "Ouvre"
inline constexpr const char* kPickerSettings = "Command15";  // "Paramètres"
inline constexpr const char* kDelete = "Command9";           // "Efface"
inline constexpr const char* kHelp = "Command17";            // "Aide (F1)"
inline constexpr const char* kNewFile = "Command6";          // "Créer un fichier."
inline constexpr const char* kPickerQuit = "Command5";       // "&Quitter"
inline constexpr const char* kCancel = "Command16";          // "Annuler"
// Editor and its folder picker.
inline constexpr const char* kPickSource = "Command11(0)";       // the folder picker for "De:"
inline constexpr const char* kPickDestination = "Command11(1)";  // the folder picker for "Vers:"
inline constexpr const char* kSave = "Command4";                 // "Enregister"
inline constexpr const char* kCurrentDrive = "Check1";           // "Lecteur Courant"
inline constexpr const char* kFolderOk = "Command13";            // "OK"

}  // namespace pilkor::named
