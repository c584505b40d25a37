#pragma once
// The window-level variables of an update, owned by the window for its whole
// life and shared by the walk, the copy pass, the action files and the window.

#include <cstdint>
#include <string>

namespace pilkor {

struct UpdateState {
    std::int16_t Delta = 0;   // Len(Source) - Len(Destination)
    std::string A;            // destination in hand (folder in the walk, file in the copy pass)
    std::string B;            // walk: last folder search result; copy pass: source file in hand
    std::string Source;       // absolute source folder
    std::string Destination;  // absolute destination folder
    std::string FICinfo;      // action file name, ".txt" included
    std::int16_t HG = 0;      // height with the editor: 6345
    std::int16_t HP = 0;      // base height: 3540
    std::int16_t HL = 0;      // height with the copied list: 8070
    bool arer = false;        // "continue despite folder errors" was answered Yes
    double DateLim = 0;       // recent-files cut-off, seconds since 1970
    bool EnCours = false;     // run flag
};

}  // namespace pilkor
