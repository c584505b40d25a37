#include <gtest/gtest.h>

#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;
using Names = std::vector<std::string>;

const std::string kPrivateBackslash = "\xEF\x81\x9C";

// A folder holding what a listing must show and everything it must not.
class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"C:\\src\\beta", "C:\\src\\Alpha", "C:\\src\\alpha", "C:\\src\\.git"}) {
            drives.Folder(folder);
        }
        for (const char* file : {"C:\\src\\x.txt", "C:\\src\\B.TXT", "C:\\src\\.hidden.txt", "C:\\src\\notes"}) {
            drives.File(file, "data");
        }
        drives.File("C:\\src\\a" + kPrivateBackslash + "b.txt", "odd");
        drives.Fifo("C:\\src\\pipe.txt");
        drives.Link("C:\\src\\linkdir", "C:\\src\\beta");
        drives.Link("C:\\src\\linkfile.txt", "C:\\src\\x.txt");
        drives.Link("C:\\src\\dangling.txt", "C:\\src\\gone.txt");
    }

    TempDrives drives;
    FileSystem& fs = drives.fs();
};

// Names that differ only in case, which a Linux disk holds, go by bytes.
TEST_F(Listing, ListsSubfoldersTiesByBytesWithoutHiddenOnesOrLinks) {
    auto folders = fs.ListFolders("C:\\src");
    ASSERT_TRUE(folders.ok());
    EXPECT_EQ(*folders, (Names{"C:\\src\\Alpha", "C:\\src\\alpha", "C:\\src\\beta"}));
    // Without a drive or a root: on the program's drive and in its folder.
    drives.Folder("C:\\Pilkor\\Sub");
    EXPECT_EQ(*fs.ListFolders("C:"), Names{"C:\\Pilkor\\Sub"});
    EXPECT_EQ(*fs.ListFolders(""), Names{"C:\\Pilkor\\Sub"});
    EXPECT_EQ(*fs.ListFolders("\\src"), (Names{"C:\\src\\Alpha", "C:\\src\\alpha", "C:\\src\\beta"}));
}

TEST_F(Listing, ListsFilesAndLinksToFilesWithoutDotNamesOrPipes) {
    struct Case {
        const char* pattern;
        Names names;
    };
    const Case cases[] = {
        {"*.*", {"a" + kPrivateBackslash + "b.txt", "B.TXT", "linkfile.txt", "notes", "x.txt"}},
        {"*.txt", {"a" + kPrivateBackslash + "b.txt", "B.TXT", "linkfile.txt", "x.txt"}},
    };
    for (const Case& c : cases) {
        auto names = fs.ListFiles("C:\\src", c.pattern);
        ASSERT_TRUE(names.ok()) << c.pattern;
        EXPECT_EQ(*names, c.names) << c.pattern;
        // One reading of the folder gives the same.
        auto contents = fs.ListFolder("C:\\src", c.pattern);
        ASSERT_TRUE(contents.ok()) << c.pattern;
        EXPECT_EQ(contents->files, c.names) << c.pattern;
        EXPECT_EQ(contents->folders, *fs.ListFolders("C:\\src")) << c.pattern;
    }
}

// A named pipe would make a reader wait for a writer forever.
TEST_F(Listing, NamedPipesAreNeitherReadNorCopied) {
    auto read = fs.ReadLines("C:\\src\\pipe.txt", 2);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure().kind, FailureKind::OtherFailure);
    auto copied = fs.Copy("C:\\src\\pipe.txt", "E:\\copy.txt");
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.failure().kind, FailureKind::OtherFailure);
    EXPECT_EQ(drives.Tree("E:\\"), Names{});
}

TEST_F(Listing, NameWithABackslashRoundTripsThroughStatAndCopy) {
    const std::string odd = "a" + kPrivateBackslash + "b.txt";
    EXPECT_EQ(fs.Stat("C:\\src\\" + odd)->size, 3u);
    ASSERT_TRUE(fs.Copy("C:\\src\\" + odd, "E:\\" + odd).ok());
    ASSERT_TRUE(fs.Flush("E:\\", {}).ok());
    EXPECT_EQ(drives.Tree("E:\\"), Names{odd});
    EXPECT_EQ(drives.Read("E:\\" + odd), "odd");
}

TEST_F(Listing, UnreadableFolderIsRefused) {
    if (!TempDrives::PermissionsApply()) GTEST_SKIP() << "root reads every folder";
    drives.Unreadable("C:\\src\\beta");
    for (auto result : {fs.ListFolders("C:\\src\\beta"), fs.ListFiles("C:\\src\\beta", "*.*")}) {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.failure().kind, FailureKind::OtherFailure);
        EXPECT_EQ(result.failure().description, "Permission refusée");
        EXPECT_FALSE(result.failure().hostReason.empty());
    }
}

// Search: on Linux the first match in name order, or "" when nothing
// matches; dot names, pipes and links to folders never match.
class Search : public Listing {};

TEST_F(Search, FindsTheFirstMatchInNameOrderOrNothing) {
    drives.File("F:\\z.txt");
    drives.Folder("F:\\Dir");
    struct Case {
        const char* path;
        bool foldersToo;
        const char* found;
    };
    const Case cases[] = {
        {"C:\\src\\*.txt", false,
         "a\xEF\x81\x9C"
         "b.txt"},
        {"C:\\src\\b*", false, "B.TXT"},
        {"C:\\src\\b*", true, "B.TXT"},   // "beta" comes after "B.TXT"
        {"C:\\src\\al*", true, "Alpha"},  // "alpha" too, after it by bytes
        {"C:\\src\\", false,
         "a\xEF\x81\x9C"
         "b.txt"},
        {"F:\\", true, "Dir"},
        {"F:\\*.*", true, "Dir"},
        {"C:\\src\\linkfile.txt", false, "linkfile.txt"},
        {"C:\\src\\.hidden.txt", false, ""},  // hidden
        {"C:\\src\\.h*", true, ""},
        {"C:\\src\\pipe.txt", true, ""},  // system
        {"C:\\src\\p*", true, ""},
        {"C:\\src\\linkdir", true, ""},  // a link to a folder is no folder
        {"C:\\src\\dangling.txt", true, ""},
        {"\\src\\x.txt", false, "x.txt"},  // on the program's drive
    };
    for (const Case& c : cases) {
        auto found = fs.Search(c.path, c.foldersToo);
        ASSERT_TRUE(found.ok()) << c.path << ": " << found.failure().description;
        EXPECT_EQ(*found, c.found) << c.path << (c.foldersToo ? " (folders too)" : "");
    }
}

TEST_F(Search, SaysAnUnknownDriveIsUnavailable) {
    for (const char* path : {"Q:\\*.*", "Q:\\", "q:\\a.txt"}) {
        auto found = fs.Search(path, true);
        ASSERT_FALSE(found.ok()) << path;
        EXPECT_EQ(found.failure().description, "Périphérique non disponible") << path;
    }
}

TEST_F(Search, FailsOnAnUnreadableFolder) {
    if (!TempDrives::PermissionsApply()) GTEST_SKIP() << "root reads every folder";
    drives.Unreadable("C:\\src\\beta");
    for (const char* path : {"C:\\src\\beta\\", "C:\\src\\beta\\*.*"}) {
        auto found = fs.Search(path, true);
        ASSERT_FALSE(found.ok()) << path;
        EXPECT_EQ(found.failure().description, "Permission refusée") << path;
    }
}

}  // namespace
}  // namespace pilkor
