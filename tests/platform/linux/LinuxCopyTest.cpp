// The copy told that the destination was absent, on Linux, where such a copy
// is written as an unnamed file.

#include <gtest/gtest.h>

#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;

// A caller that found the destination absent may be wrong by the time of the
// copy: what stands there then is handled as by any copy, and a partial copy
// left by an interrupted run goes.
TEST(LinuxCopy, DestinationFoundAbsentButThereAfterAllIsHandledAsByAnyCopy) {
    TempDrives drives;
    drives.File("C:\\a.txt", "fresh");
    drives.File("E:\\old.txt", "older copy");
    drives.File("E:\\locked.txt", "kept");
    drives.ReadOnly("E:\\locked.txt");
    drives.Folder("E:\\folder.txt");
    drives.File("E:\\.new.txt.pilkor-tmp", "half a copy");

    for (const auto& [destination, created] : {std::pair{"E:\\new.txt", true}, std::pair{"E:\\old.txt", false}}) {
        const Result<CopyOutcome> copied = drives.fs().Copy("C:\\a.txt", destination, true);
        ASSERT_TRUE(copied.ok()) << destination;
        EXPECT_EQ(drives.Read(destination), "fresh") << destination;
        EXPECT_EQ(copied->writtenSize, 5u) << destination;
        EXPECT_EQ(copied->created, created) << destination;
    }
    EXPECT_FALSE(drives.fs().Copy("C:\\a.txt", "E:\\locked.txt", true).ok());
    EXPECT_FALSE(drives.fs().Copy("C:\\a.txt", "E:\\folder.txt", true).ok());
    const Result<CopyOutcome> missing = drives.fs().Copy("C:\\a.txt", "E:\\missing\\a.txt", true);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().kind, FailureKind::PathNotFound);

    EXPECT_EQ(drives.Read("E:\\locked.txt"), "kept");
    EXPECT_EQ(drives.Tree("E:\\"), (std::vector<std::string>{"folder.txt\\", "locked.txt", "new.txt", "old.txt"}));
}

}  // namespace
}  // namespace pilkor
