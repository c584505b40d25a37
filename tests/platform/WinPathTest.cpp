/*
 * Checks the winpath helpers, which handle Windows-style paths purely as text without touching a
 * disk: joining, splitting off name and folder, trimming separators, drive roots and containment.
 */
#include <gtest/gtest.h>

#include "platform/WinPath.h"

namespace pilkor {
namespace {

TEST(WinPath, JoinsWithExactlyOneSeparator) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    };
    // Whatever separators end the folder or start the name, exactly one backslash joins them.
    for (auto c : {Case{"C:\\", "x", "C:\\x"}, Case{"C:\\Photos", "x", "C:\\Photos\\x"},
                   Case{"C:\\Photos\\", "\\x", "C:\\Photos\\x"}}) {
        EXPECT_EQ(winpath::Join(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
    }
}

TEST(WinPath, CutsNamesAndFolders) {
    EXPECT_EQ(winpath::NameOf("E:\\Photos.old\\data"), "data");
    EXPECT_EQ(winpath::FolderOf("E:\\Photos.old\\data"), "E:\\Photos.old");
    // A file directly under a drive keeps the root's backslash in its folder.
    EXPECT_EQ(winpath::FolderOf("E:\\data"), "E:\\");
    EXPECT_EQ(winpath::WithoutTrailingSeparator("C:\\Photos\\\\"), "C:\\Photos");
    EXPECT_EQ(winpath::WithoutTrailingSeparator("C:\\"), "C:\\");
    EXPECT_TRUE(winpath::IsDriveRoot("e:\\"));
    EXPECT_FALSE(winpath::IsDriveRoot("e:"));
    EXPECT_EQ(winpath::DriveRootOf("e:Photos"), "e:\\");
}

TEST(WinPath, TellsAPathInsideAFolder) {
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    };
    // Containment goes by whole components. C:\Photos2 shares the text C:\Photos but is not inside
    // it, and a trailing separator on the folder changes nothing.
    for (auto c : {Case{"C:\\Photos", "C:\\Photos", true}, Case{"C:\\Photos\\2024\\a", "C:\\Photos", true},
                   Case{"C:\\Photos\\2024", "C:\\Photos\\", true}, Case{"C:\\Photos", "C:\\", true},
                   Case{"C:\\Photos2", "C:\\Photos", false}, Case{"C:\\Photo", "C:\\Photos", false},
                   Case{"C:\\", "C:\\Photos", false}}) {
        EXPECT_EQ(winpath::IsSameOrInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
    }
}

}  // namespace
}  // namespace pilkor
