#pragma once
// What Pilkor may be started with: an action file to run at once, by its
// name in the program directory or by its path, and whether the program
// closes by itself at the end of that run. Started without arguments, the
// program is the window alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RunReport.h"
#include "platform/FileSystem.h"

namespace pilkor {

struct CommandLine {
    // As typed: "Photos", "Photos.txt", "D:\Sauvegardes\Photos.txt",
    // "/home/marie/Photos.txt"; nothing when none was given.
    std::optional<std::string> actionFile;
    // --fermer (/fermer on Windows): close at the end of the run and tell
    // how it ended by the exit code.
    bool closeAtEnd = false;
    // What was not understood, as the box tells it; the program then ends
    // with kExitStopped.
    std::string refusal;

    bool AsksNothing() const { return !actionFile && !closeAtEnd && refusal.empty(); }
};

// Windows writes options with a "/" as well as a "-"; on Linux a "/" opens
// a path.
enum class OptionStyle { Linux, Windows };

// The arguments after the program's own name, in UTF-8. Options may come
// anywhere; after "--" every argument is a file.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments, OptionStyle style);

// The exit codes of a run that closes by itself.
inline constexpr int kExitDone = 0;          // "Mise à jour effectuée avec succès"
inline constexpr int kExitFilesLeftOut = 1;  // went to its end with files left out or folders unread
inline constexpr int kExitStopped = 2;       // stopped, declined, or never started

// What the record names a command line refused before any action file.
inline constexpr const char* kCommandLineNamed = "Ligne de commande";

// The exit code of a run that closes by itself, from how it ended.
int ExitCodeOf(RunEnd end);

// An action file found from what was typed: its folder and its name as the
// folder lists it.
struct FoundActionFile {
    std::string folder;
    std::string name;
};

// A text without a "\" or "/" and without a drive is a name in the program
// directory; anything else is a path (on Linux, in the host's own form).
// ".txt" is added when the text does not end with it. Nothing when no
// action file is there.
std::optional<FoundActionFile> FindActionFile(std::string_view typed, FileSystem& fs);

// What the box says for an action file that is not there.
std::string UnknownActionFileText(std::string_view typed);

}  // namespace pilkor
