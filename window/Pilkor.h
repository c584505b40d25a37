#pragma once
// The window Pilkor: every control with its design values, the window-level
// state, the load sequence and every handler, without any toolkit. The view
// draws AllControls() and turns the user's clicks, changes and keys into the
// event calls below; it copies the controls back onto its widgets afterwards.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"

namespace pilkor {

enum class Key { F1 };

class Pilkor {
public:
    Pilkor(FileSystem& fs, Dialogs& dialogs, const Clock& clock);
    ~Pilkor();
    Pilkor(const Pilkor&) = delete;
    Pilkor& operator=(const Pilkor&) = delete;

    // The window itself.
    std::string title = "Pilkor";
    int width = 8865;   // twips, outer
    int height = 3540;  // twips, outer: HP, HG or HL

    // Every control, each panel before the controls it holds.
    std::vector<Control*> AllControls();
    Control* Find(std::string_view name);

    // Events, by control design name ("Command3", "QueFaire(2)", "Command11(1)").
    // Before Change, the view has written the new text, value, selection or
    // path into the control.
    void Load();
    void Click(std::string_view name);
    void DblClick(std::string_view name);
    void Change(std::string_view name);
    void KeyDown(Key key);
    void Unload();
};

}  // namespace pilkor
