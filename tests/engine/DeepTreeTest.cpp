// A whole update of a tree a hundred levels deep, whose paths run far past
// the 260 characters of Windows' short paths: every level is walked, made at
// the destination and every file arrives with its contents.

#include <cstdio>

#include <gtest/gtest.h>

#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

constexpr int kLevels = 100;

// The folder `levels` below `root`, each level a name of ten characters
// ("level007.d").
std::string DeepFolder(const std::string& root, int levels) {
    std::string path = root;
    char name[16];
    for (int i = 1; i <= levels; ++i) {
        std::snprintf(name, sizeof name, "\\level%03d.d", i);
        path += name;
    }
    return path;
}

std::string FileAt(const std::string& root, int level) {
    return DeepFolder(root, level) + "\\at" + std::to_string(level) + ".txt";
}

TEST(DeepTree, AHundredLevelsPastTheShortPathLimitAreCopiedWhole) {
    EngineRig rig;
    for (int level = 0; level <= kLevels; ++level)
        rig.drives.File(FileAt("C:\\S", level), "level " + std::to_string(level), kT0 + level);
    ASSERT_GT(FileAt("E:\\D", kLevels).size(), 1000u);

    rig.Run("C:\\S", "E:\\D");

    for (int level = 0; level <= kLevels; ++level) {
        const std::string copy = FileAt("E:\\D", level);
        ASSERT_TRUE(rig.drives.Exists(copy)) << "level " << level << ", " << copy.size() << " characters";
        EXPECT_EQ(rig.drives.Read(copy), "level " + std::to_string(level)) << "level " << level;
        EXPECT_EQ(rig.drives.TimeOf(copy), kT0 + level) << "level " << level;
    }
    EXPECT_EQ(rig.drives.Tree("E:\\D"), rig.drives.Tree("C:\\S"));
    EXPECT_EQ(rig.Found().size(), static_cast<std::size_t>(kLevels + 1));
    EXPECT_EQ(rig.Found().front(), FileAt("C:\\S", kLevels));  // the deepest first
    EXPECT_EQ(rig.Label3.caption, std::to_string(kLevels + 1) + " fichiers copiés");
    EXPECT_EQ(rig.Label1.caption, "Mise à jour effectuée avec succès");
}

}  // namespace
}  // namespace pilkor::testing
