// Both listings of a folder from one reading give what the two listings give.

#include <gtest/gtest.h>

#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;

// ListFolder reads the folder once and returns both lists. Each must equal what ListFolders and
// ListFiles give on their own, for every pattern.
TEST(FolderContents, AreTheFolderAndFileListingsOfOneReading) {
    TempDrives drives;
    // Folders with file-like names, hidden entries, a FIFO and links to a folder and to a file
    // make both lists agree on how each kind of entry is classed.
    for (const char* folder : {"C:\\src\\beta", "C:\\src\\Alpha", "C:\\src\\.git", "C:\\src\\dir.txt"})
        drives.Folder(folder);
    for (const char* file : {"C:\\src\\x.txt", "C:\\src\\B.TXT", "C:\\src\\.hidden.txt", "C:\\src\\notes"})
        drives.File(file, "data");
    drives.Fifo("C:\\src\\pipe.txt");
    drives.Link("C:\\src\\linkdir", "C:\\src\\beta");
    drives.Link("C:\\src\\linkfile.txt", "C:\\src\\x.txt");
    FileSystem& fs = drives.fs();

    for (const char* pattern : {"*.*", "*.txt", "?.TXT", "*.doc"}) {
        auto contents = fs.ListFolder("C:\\src", pattern);
        ASSERT_TRUE(contents.ok()) << pattern;
        EXPECT_EQ(contents->folders, *fs.ListFolders("C:\\src")) << pattern;
        EXPECT_EQ(contents->files, *fs.ListFiles("C:\\src", pattern)) << pattern;
    }
    auto missing = fs.ListFolder("C:\\nowhere", "*.*");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().kind, FailureKind::PathNotFound);
}

}  // namespace
}  // namespace pilkor
