#pragma once
// The README's pictures, the same for every view: the small made-up machine
// they show (drive C: with Marie's photos and documents, and a USB stick with
// Pilkor and three action files; each drive is a folder, over which a view's
// picture tool makes its file system), and the states pictured in order.

#include <filesystem>
#include <fstream>
#include <string>

#include "window/ControlNames.h"

namespace pilkor::views {

inline void WriteShotFile(const std::filesystem::path& file, const std::string& contents) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
}

// `c` becomes C:, `stick` the stick (D:), whose folder Pilkor holds the program.
inline void MakeShotMachine(const std::filesystem::path& c, const std::filesystem::path& stick) {
    namespace fs = std::filesystem;
    const auto name = [](const char* utf8) { return fs::path(reinterpret_cast<const char8_t*>(utf8)); };
    const auto action = [&](const char* file, const std::string& source, const std::string& destination) {
        WriteShotFile(stick / "Pilkor" / name(file), source + "\r\n" + destination + "\r\n");
    };
    const fs::path photos = c / "Users" / "Marie" / "Photos";
    int n = 412;
    for (const char* trip : {"2023 Rome", "2024 Bretagne", "2024 Noël"})
        for (int i = 0; i < 7; ++i)
            WriteShotFile(photos / name(trip) / ("IMG_" + std::to_string(n++) + ".jpg"), std::string(2000 + i, 'x'));
    WriteShotFile(photos / name("Fond d'écran.png"), "png");
    for (const char* doc : {"Budget 2024.ods", "Lettre assurance.odt", "Recettes.odt"})
        WriteShotFile(c / "Users" / "Marie" / "Documents" / doc, "doc");
    fs::create_directories(stick / "Pilkor");
    fs::create_directories(stick / "Documents");
    action("Photos vers la clé.txt", "C:\\Users\\Marie\\Photos", "ROOT:\\Photos");
    action("Documents vers la clé.txt", "C:\\Users\\Marie\\Documents", "ROOT:\\Documents");
    action("Retour des photos.txt", "ROOT:\\Photos", "C:\\Users\\Marie\\Photos");
}

// The window's main states pictured in order through a view's picture tool
// `shots`: shots.Click(name), shots.ClickRow(list, text, twice = false),
// shots.Save(file), shots.Run() (the run command, pictured halfway as
// "en-cours.png").
template <class Shots>
void TakeShots(Shots& shots) {
    shots.ClickRow(named::kActionFiles, "Photos vers la clé.txt");
    shots.Save("choix.png");

    shots.Click(named::kOpen);
    shots.Run();  // Mise à jour
    shots.Save("mise-a-jour.png");

    shots.Click(named::kShowCopied);
    shots.Save("fichiers-copies.png");
    shots.Click(named::kShowCopied);

    shots.Click(named::kSettings);  // the editor
    shots.Save("editeur.png");

    shots.Click(named::kPickDestination);
    shots.Click(named::kCurrentDrive);
    shots.ClickRow("Dir2", "D:\\", true);
    shots.ClickRow("Dir2", "Documents", true);
    shots.Save("choix-dossier.png");
    shots.Click(named::kFolderOk);
    shots.Click(named::kSettings);

    shots.Click(named::kAbout);
    shots.Save("a-propos.png");
}

}  // namespace pilkor::views
