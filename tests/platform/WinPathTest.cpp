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
    for (auto c : {Case{"C:\\", "x", "C:\\x"}, Case{"C:\\Photos", "x", "C:\\Photos\\x"},
                   Case{"C:\\Photos\\", "\\x", "C:\\Photos\\x"}}) {
        EXPECT_EQ(winpath::Join(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
    }
}

TEST(WinPath, CutsNamesAndFolders) {
    EXPECT_EQ(winpath::NameOf("E:\\Photos.old\\data"), "data");
    EXPECT_EQ(winpath::FolderOf("E:\\Photos.old\\data"), "E:\\Photos.old");
    EXPECT_EQ(winpath::FolderOf("E:\\data"), "E:\\");
    EXPECT_EQ(winpath::WithoutTrailingSeparator("C:\\Photos\\\\"), "C:\\Photos");
    EXPECT_EQ(winpath::WithoutTrailingSeparator("C:\\"), "C:\\");
    EXPECT_TRUE(winpath::IsDriveRoot("e:\\"));
    EXPECT_FALSE(winpath::IsDriveRoot("e:"));
    EXPECT_EQ(winpath::DriveRootOf("e:Photos"), "e:\\");
}

}  // namespace
}  // namespace pilkor
