#pragma once
// The update: the walk of the source tree with the destination folders, and
// the copy pass with its decisions. Works on the window's state and controls.

#include <string>
#include <string_view>

#include "engine/UpdateControls.h"
#include "engine/UpdateState.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

namespace pilkor {

class UpdateEngine {
public:
    UpdateEngine(UpdateState& state, UpdateControls controls, FileSystem& fs, Dialogs& dialogs,
                 const Clock& clock);

    // Handlers wired by the window.
    void Command3_Click();   // the run command
    void cmdExit_Click();    // stop, then quit
    void RecomputeDateLim(); // from the text of TextNBJOURS

    // The run and its steps.
    void RunUpdate();
    void StartScan();
    bool ScanFolder(const std::string& NewPath, const std::string& BackUp);  // true: abandon
    void MirrorFolder();
    void MakeFolderPath(std::string_view p);
    void CopyFoundFiles();
    Result<std::string> NextFreeName(std::string_view p);
    void ShowProgress(int i);

    // The destination path matching a path inside the source tree.
    Result<std::string> MapToDestination(std::string_view p) const;

private:
    UpdateState& s_;
    UpdateControls c_;
    FileSystem& fs_;
    Dialogs& dialogs_;
    const Clock& clock_;
};

// The number a text begins with: blanks ignored anywhere, an optional sign,
// digits with a point fraction and an exponent; 0 when there is none.
double LeadingNumber(std::string_view text);

}  // namespace pilkor
