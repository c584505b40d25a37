// A destination folder that another program removes while the run yields:
// the user is asked once, and a retry after the folder is back copies into
// the folder as it now is, not into the one that was removed.

#include <gtest/gtest.h>

#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(FolderRemovedDuringTheRun, IsAskedAboutOnceAndARetryCopiesIntoItOnceBack) {
    EngineRig rig;
    rig.drives.File("C:\\src\\a\\1.txt", "one", kT0);
    rig.drives.File("C:\\src\\a\\2.txt", "two", kT0);
    bool removed = false;
    rig.dialogs.onDoEvents = [&](int) {
        if (removed || rig.Label3.caption != "1 fichier copié") return;
        rig.drives.Remove("E:\\dst\\a");
        removed = true;
    };
    rig.dialogs.onBox = [&](const MessageBoxRequest&) { rig.drives.Folder("E:\\dst\\a"); };
    rig.dialogs.ExpectBox(PathNotFoundBox("C:\\src\\a\\2.txt", "E:\\dst\\a\\2.txt"), Answer::Retry);
    rig.Run("C:\\src", "E:\\dst");

    EXPECT_TRUE(removed);
    // 1.txt went with the folder, or, still waiting for its name in a file
    // system that keeps unnamed files, took it in the folder made again.
    const Strings tree = rig.drives.Tree("E:\\dst\\a");
    EXPECT_TRUE(tree == Strings{"2.txt"} || tree == (Strings{"1.txt", "2.txt"})) << ::testing::PrintToString(tree);
    if (tree.size() == 2) {
        EXPECT_EQ(rig.drives.Read("E:\\dst\\a\\1.txt"), "one");
    }
    EXPECT_EQ(rig.drives.Read("E:\\dst\\a\\2.txt"), "two");
    EXPECT_EQ(rig.Label3.caption, "2 fichiers copiés");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

}  // namespace
}  // namespace pilkor::testing
