/*
 * Turns Pilkor's command-line arguments into a CommandLine, maps how a run ended to its exit code,
 * and finds the action file that a typed name or path points to. ReadCommandLine reads the
 * arguments once, in order. An option may come before or after the file until "--". The first
 * refusal returns at once, with the usage text for the option style. FindActionFile builds a
 * backslashed path with a drive, then checks it against its folder's listing, so the returned name
 * is spelled as the folder lists it.
 */
#include "window/CommandLine.h"

#include <algorithm>

#include "actions/PairActions.h"
#include "platform/WinPath.h"
#include "platform/WindowsNames.h"
#include "window/DriveForm.h"

namespace pilkor {

namespace {

constexpr std::string_view kActionFileExtension = ".txt";

std::string Usage(OptionStyle style) {
    return style == OptionStyle::Windows ? "Utilisation : Pilkor.exe [/fermer] [fichier d'action]"
                                         : "Utilisation : pilkor [--fermer] [fichier d'action]";
}

bool IsOption(std::string_view argument, OptionStyle style) {
    // On Linux only a leading "-" marks an option, so "/home/marie/Photos.txt" is read as a file.
    // On Windows "/fermer" is an option as well.
    return argument.starts_with('-') || (style == OptionStyle::Windows && argument.starts_with('/'));
}

// Options are read in any case, as Windows reads its own.
bool IsCloseOption(std::string_view argument, OptionStyle style) {
    const std::string upper = winpath::UpperAscii(argument);
    return upper == "--FERMER" || (style == OptionStyle::Windows && upper == "/FERMER");
}

bool EndsWithExtension(std::string_view name) {
    // The size check comes before substr: for "a", substr would be asked to start past the end and
    // would throw.
    return name.size() >= kActionFileExtension.size() &&
           winpath::UpperAscii(name.substr(name.size() - kActionFileExtension.size())) == ".TXT";
}

bool NamesAPath(std::string_view typed) {
    // For example, "Photos" has neither a slash nor a drive, so it is taken as a name in the
    // program directory.
    return typed.find_first_of("\\/") != std::string_view::npos || winpath::HasDrive(typed);
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, OptionStyle style) {
    CommandLine line;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // Only the first "--" ends the options; any later "--" is taken as a file name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && IsOption(argument, style)) {
            if (IsCloseOption(argument, style)) {
                line.closeAtEnd = true;
                continue;
            }
            line.refusal = "Option inconnue : « " + argument + " ».\n" + Usage(style);
            return line;
        }
        if (line.actionFile) {
            line.refusal = "Un seul fichier d'action à la fois : « " + *line.actionFile + " » et « " + argument +
                           " ».\n" + Usage(style);
            return line;
        }
        line.actionFile = argument;
    }
    // Checked after the loop because --fermer may come before or after the file.
    if (line.closeAtEnd && !line.actionFile)
        line.refusal = std::string(style == OptionStyle::Windows ? "/fermer" : "--fermer") +
                       " demande le fichier d'action à lancer.\n" + Usage(style);
    return line;
}

int ExitCodeOf(RunEnd end) {
    switch (end) {
        case RunEnd::Done:
            return kExitDone;
        case RunEnd::FilesLeftOut:
            return kExitFilesLeftOut;
        case RunEnd::Stopped:
            break;
    }
    // Stopped, and any value the switch does not list, give kExitStopped.
    return kExitStopped;
}

std::optional<FoundActionFile> FindActionFile(std::string_view typed, FileSystem& fs) {
    std::string name(typed);
    // For example, "Photos" becomes "Photos.txt", while "Photos.TXT" is kept as typed.
    if (!EndsWithExtension(name)) name += kActionFileExtension;
    std::string path;
    if (NamesAPath(typed)) {
        path = InDriveForm(fs, name);
        std::replace(path.begin(), path.end(), '/', '\\');
        // A path the program cannot place on a drive names nothing it can open.
        if (!winpath::HasDrive(path) || winpath::IsDriveRoot(path)) return std::nullopt;
    } else {
        if (!IsSafeActionFileName(name)) return std::nullopt;
        path = ActionFilePath(fs.ProgramDirectory(), name);
    }
    FoundActionFile found{winpath::FolderOf(path), std::string(winpath::NameOf(path))};
    // The name as its folder lists it: the picker takes it from there.
    auto listed = fs.ListFiles(found.folder, "*" + std::string(kActionFileExtension));
    // A folder that cannot be listed gives nothing.
    if (!listed) return std::nullopt;
    const auto same = [&](const std::string& listedName) {
        // When the file system ignores case, a typed "photos.txt" matches a listed "Photos.txt",
        // and the listed spelling is returned.
        return listedName == found.name || (fs.IgnoresCase() && FoldedName(listedName) == FoldedName(found.name));
    };
    const auto match = std::find_if(listed->begin(), listed->end(), same);
    if (match == listed->end()) return std::nullopt;
    found.name = *match;
    return found;
}

std::string UnknownActionFileText(std::string_view typed) {
    return "Fichier d'action introuvable : « " + std::string(typed) +
           " ».\nDonnez le nom d'un fichier d'action de la liste de Pilkor, ou son chemin complet.";
}

}  // namespace pilkor
