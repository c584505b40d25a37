#pragma once
// A program on temporary drives with its update state, its walk cursor and
// the pair operations, all going through a file system that a test can tell
// to fail chosen calls.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "actions/PairActions.h"
#include "tests/support/FaultyFileSystem.h"
#include "tests/support/TempDrives.h"

namespace pilkor::testing {

// Drives C:, E: and F:, with C:\src and E:\dst as a usable pair, a file at
// the root of C: (a root is never empty in practice) and the cursor on the
// program directory, where the window leaves it at start.
struct PairWorld {
    explicit PairWorld(std::string programDirectory = "C:\\Pilkor")
        : drives("CEF", programDirectory), fs(drives.fs()), actions(state, Dir1, File1, fs) {
        drives.File("C:\\boot.ini", "");
        drives.File("C:\\src\\a.txt", "a");
        drives.Folder("C:\\src\\sub");
        drives.Folder("E:\\dst");
        Dir1.fs = &fs;
        File1.fs = &fs;
        EXPECT_TRUE(Dir1.SetPath(programDirectory));
        EXPECT_TRUE(File1.SetPath(programDirectory));
    }

    // The action file FICinfo with exactly these bytes.
    void ActionFile(std::string_view bytes, std::string name = "Photos.txt") {
        state.FICinfo = name;
        drives.File(ActionFilePath(fs.ProgramDirectory(), name), bytes);
    }

    // Where the cursor stands; both of its listings must agree.
    std::string Cursor() const {
        EXPECT_EQ(Dir1.path, File1.path) << "Dir1 and File1 apart";
        return Dir1.path;
    }

    TempDrives drives;
    FaultyFileSystem fs;
    UpdateState state;
    FolderListing Dir1;
    FileListing File1;
    PairActions actions;
};

}  // namespace pilkor::testing
