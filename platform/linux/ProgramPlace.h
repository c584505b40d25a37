#pragma once
// Where the program keeps its action files and looks for its help file.
//
// A copy in a folder the user may write (Pilkor/ beside the sources, a USB
// stick, the user's own folder) keeps them beside itself: its folder is the
// program directory. An installed copy (/usr/bin/pilkor) lives in a folder
// that is not the user's to write, or in a bin folder beside its installed
// manual (<prefix>/share/pilkor): its program directory is the user's data
// folder, $XDG_DATA_HOME/Pilkor (by default ~/.local/share/Pilkor), made on
// the first start, and its help file is looked for beside the manual.

#include <functional>
#include <string>
#include <string_view>

namespace pilkor {

// Host paths, without a trailing "/" (except "/" itself).
struct ProgramPlace {
    std::string programFolder;  // the program directory
    std::string helpFolder;     // where the help file is looked for
};

// The questions the choice asks of the host.
struct PlaceProbe {
    // The user may create files in the folder.
    std::function<bool(const std::string& folder)> writable;
    std::function<bool(const std::string& folder)> isFolder;
    // Makes the folder and its missing parents, for the user alone.
    std::function<bool(const std::string& folder)> makeFolders;

    static PlaceProbe OfThisMachine();
};

// Where <prefix>/bin/pilkor finds its manual, below <prefix>.
inline constexpr std::string_view kInstalledManualFolder = "share/pilkor";

// executableFolder: the folder of the running program. dataHome and home:
// the values of XDG_DATA_HOME and HOME, empty when unset; a relative
// XDG_DATA_HOME is ignored, as the XDG base directories want. Without
// either, an installed copy keeps its own folder.
ProgramPlace FindProgramPlace(std::string_view executableFolder, std::string_view dataHome, std::string_view home,
                              const PlaceProbe& probe);

}  // namespace pilkor
