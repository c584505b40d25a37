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

}  // namespace
}  // namespace pilkor
