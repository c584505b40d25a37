// The walk cursor: Dir1 and File1 move together, both or neither, and the
// walk reads each folder once, the way back included.

#include <gtest/gtest.h>

#include "engine/WalkCursor.h"
#include "tests/engine/EngineRig.h"

namespace pilkor::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(WalkCursor, GoesDownAndComesBackWithTheListingsItLeft) {
    EngineRig rig;
    rig.drives.File("C:\\S\\s.txt", "s");
    rig.drives.File("C:\\S\\a\\x.txt", "x");
    rig.Open("C:\\S", "E:\\D");
    rig.fs.calls.clear();
    WalkCursor cursor(rig.Dir1, rig.File1);
    const auto reads = [&](const char* folder) { return rig.fs.Count(FsOp::ListFolders, folder); };

    ASSERT_TRUE(cursor.MoveTo("C:\\S").ok());
    EXPECT_EQ(reads("C:\\S"), 0u);  // already there

    cursor.Park();
    ASSERT_TRUE(cursor.MoveTo("C:\\S\\a").ok());
    EXPECT_EQ(rig.File1.names, Strings{"x.txt"});
    EXPECT_EQ(rig.File1.path, "C:\\S\\a");

    // The way back takes the parked listing, even of a folder changed since.
    rig.drives.File("C:\\S\\t.txt", "t");
    ASSERT_TRUE(cursor.MoveTo("C:\\S").ok());
    EXPECT_EQ(reads("C:\\S"), 0u);
    EXPECT_EQ(cursor.Parked(), 0u);
    EXPECT_EQ(rig.Dir1.subfolders, Strings{"C:\\S\\a"});
    EXPECT_EQ(rig.File1.names, Strings{"s.txt"});

    // A fresh reading when asked for, as when a run starts.
    ASSERT_TRUE(cursor.ReadyOn("C:\\S\\"));
    EXPECT_EQ(reads("C:\\S"), 1u);
    EXPECT_EQ(rig.File1.names, (Strings{"s.txt", "t.txt"}));

    // A folder that cannot be read moves neither list.
    rig.fs.FailAlways(FsOp::ListFolders, "C:\\S\\a", MakeFailure(FailureKind::PathNotFound));
    EXPECT_FALSE(cursor.MoveTo("C:\\S\\a").ok());
    EXPECT_EQ(rig.Dir1.path, "C:\\S");
    EXPECT_EQ(rig.File1.path, "C:\\S");
    EXPECT_FALSE(cursor.ReadyOn("C:\\other"));
}

TEST(WalkCursor, AWholeRunReadsEachFolderOnce) {
    EngineRig rig;
    for (const char* file : {"C:\\S\\s.txt", "C:\\S\\a\\a.txt", "C:\\S\\b\\b.txt", "C:\\S\\b\\c\\c.txt"})
        rig.drives.File(file, "x");
    rig.Open("C:\\S", "E:\\D");
    rig.fs.calls.clear();
    rig.Run();
    ASSERT_EQ(rig.Label3.caption, "4 fichiers copiés");
    for (const char* folder : {"C:\\S", "C:\\S\\a", "C:\\S\\b", "C:\\S\\b\\c"})
        EXPECT_EQ(rig.fs.Count(FsOp::ListFolders, folder), 1u) << folder;
}

}  // namespace
}  // namespace pilkor::testing
