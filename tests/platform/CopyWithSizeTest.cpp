// A copy that tells the size of the file it wrote.

#include <gtest/gtest.h>

#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;

TEST(CopyWithSize, TellsTheSizeOfTheWrittenFileAndNothingWhenItFails) {
    TempDrives drives;
    drives.File("C:\\src\\a.txt", "twelve bytes");
    drives.File("E:\\dst\\a.txt", "old");
    std::optional<std::uint64_t> size = 99;

    ASSERT_TRUE(drives.fs().CopyWithSize("C:\\src\\a.txt", "E:\\dst\\a.txt", size).ok());
    EXPECT_EQ(size, std::optional<std::uint64_t>(12));
    EXPECT_EQ(drives.Read("E:\\dst\\a.txt"), "twelve bytes");

    const Status failed = drives.fs().CopyWithSize("C:\\src\\a.txt", "E:\\missing\\a.txt", size);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.failure().kind, FailureKind::PathNotFound);
    EXPECT_FALSE(size.has_value());
}

// A caller that found the destination absent may be wrong by the time of the
// copy: what stands there then is handled as by any copy, and a partial copy
// left by an interrupted run goes.
TEST(CopyWithSize, DestinationFoundAbsentButThereAfterAllIsHandledAsByCopy) {
    TempDrives drives;
    drives.File("C:\\a.txt", "fresh");
    drives.File("E:\\old.txt", "older copy");
    drives.File("E:\\locked.txt", "kept");
    drives.ReadOnly("E:\\locked.txt");
    drives.Folder("E:\\folder.txt");
    drives.File("E:\\.new.txt.pilkor-tmp", "half a copy");
    std::optional<std::uint64_t> size;

    for (const char* destination : {"E:\\new.txt", "E:\\old.txt"}) {
        ASSERT_TRUE(drives.fs().CopyWithSize("C:\\a.txt", destination, size, true).ok()) << destination;
        EXPECT_EQ(drives.Read(destination), "fresh") << destination;
        EXPECT_EQ(size, std::optional<std::uint64_t>(5)) << destination;
    }
    EXPECT_FALSE(drives.fs().CopyWithSize("C:\\a.txt", "E:\\locked.txt", size, true).ok());
    EXPECT_FALSE(drives.fs().CopyWithSize("C:\\a.txt", "E:\\folder.txt", size, true).ok());
    const Status missing = drives.fs().CopyWithSize("C:\\a.txt", "E:\\missing\\a.txt", size, true);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().kind, FailureKind::PathNotFound);

    EXPECT_EQ(drives.Read("E:\\locked.txt"), "kept");
    EXPECT_EQ(drives.Tree("E:\\"), (std::vector<std::string>{"folder.txt\\", "locked.txt", "new.txt", "old.txt"}));
}

}  // namespace
}  // namespace pilkor
