#pragma once
// A loaded window on temporary drives (C:, E:, F:; the program in
// C:\Pilkor unless a test says otherwise), with scripted dialogs and a clock
// the test sets.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/WinPath.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDrives.h"
#include "window/Pilkor.h"

namespace pilkor::testing {

inline const std::string kSaveImpossible =
    "Impossible, le répertoire source n'est pas disponible sur ce PC, ou bien le répertoire actuel n'est pas "
    "disponible en écriture, ou vous utilisez pour le nom du fichier des caractères interdits (?;:! etc.)";

class Window {
public:
    explicit Window(std::string programDirectory = "C:\\Pilkor")
        : drives("CEF", std::move(programDirectory)), w(drives.fs(), dialogs, clock) {}

    // An action file beside the program, lines ended by CR LF.
    void ActionFile(const std::string& name, const std::string& line1, const std::string& line2) {
        drives.File(winpath::Join(drives.fs().ProgramDirectory(), name), line1 + "\r\n" + line2 + "\r\n");
    }

    // A click on a name of the action-file list.
    void Choose(const std::string& name) {
        auto& names = w.File2.names;
        auto found = std::find(names.begin(), names.end(), name);
        ASSERT_NE(found, names.end()) << name << " n'est pas dans la liste";
        w.File2.listIndex = static_cast<int>(found - names.begin());
        w.Click(named::kActionFiles);
    }

    // What the user types into a text box.
    void Type(const std::string& box, const std::string& text) {
        w.Find(box)->caption = text;
        w.Change(box);
    }

    // A tick or a clear of a check box.
    void Toggle(CheckBox& box) {
        box.value = box.value == 1 ? 0 : 1;
        w.Click(box.name);
    }

    // A double-click on a row of the folder list.
    void OpenFolder(const std::string& path) {
        w.Dir2.path = path;
        w.Change("Dir2");
    }

    TempDrives drives;
    ScriptedDialogs dialogs;
    FakeClock clock;
    Pilkor w;
};

// The window of the fixture, loaded.
class WindowTest : public ::testing::Test, public Window {
protected:
    void SetUp() override { w.Load(); }
};

}  // namespace pilkor::testing
