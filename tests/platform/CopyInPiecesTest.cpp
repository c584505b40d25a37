// What every backend's copy promises its caller about pieces: between two
// pieces of a large file it asks whether to go on, and when told to stop it
// fails as Interrupted and leaves the destination as it was.

#include <gtest/gtest.h>

#include "tests/support/TempDrives.h"

namespace pilkor {
namespace {

using testing::TempDrives;
using Names = std::vector<std::string>;

constexpr FileTime kJan2020 = 1577880000;

std::string Contents(std::uint64_t size) {
    std::string contents(size, '\0');
    for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i % 251);
    return contents;
}

TEST(CopyInPieces, AsksBetweenPiecesOnlyAndCopiesWhole) {
    const struct {
        std::uint64_t size;
        int asked;
    } cases[] = {
        {0, 0},
        {kCopyPiece, 0},
        {kCopyPiece + 1, 1},
        {2 * kCopyPiece + 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        TempDrives drives;
        const std::string contents = Contents(c.size);
        drives.File("C:\\a.bin", contents, kJan2020);
        int asked = 0;
        auto copied = drives.fs().Copy("C:\\a.bin", "E:\\a.bin", true, [&] {
            ++asked;
            EXPECT_FALSE(drives.Exists("E:\\a.bin"));
            return true;
        });
        ASSERT_TRUE(copied.ok()) << copied.failure().description;
        ASSERT_TRUE(drives.fs().Flush("E:\\", {}).ok());
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(copied->writtenSize, c.size);
        EXPECT_EQ(copied->sourceSize, c.size);
        EXPECT_EQ(drives.Read("E:\\a.bin"), contents);
        EXPECT_EQ(drives.TimeOf("E:\\a.bin"), kJan2020);
    }
}

// Told to stop, a copy onto a new name and one over an existing file: the
// failure is Interrupted, nothing stands under the new name, the existing
// file keeps its contents and time, and no temporary file is left.
TEST(CopyInPieces, ToldToStopLeavesTheDestinationAsItWas) {
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing file" : "onto a new name");
        TempDrives drives;
        drives.File("C:\\a.bin", Contents(3 * kCopyPiece), kJan2020);
        drives.Folder("E:\\dst");
        if (existing) drives.File("E:\\dst\\a.bin", "older", kJan2020 - 60);
        int asked = 0;
        auto copied = drives.fs().Copy("C:\\a.bin", "E:\\dst\\a.bin", !existing, [&] { return ++asked < 2; });
        ASSERT_FALSE(copied.ok());
        EXPECT_EQ(copied.failure().kind, FailureKind::Interrupted);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(drives.Tree("E:\\dst"), existing ? Names{"a.bin"} : Names{});
        if (existing) {
            EXPECT_EQ(drives.Read("E:\\dst\\a.bin"), "older");
            EXPECT_EQ(drives.TimeOf("E:\\dst\\a.bin"), kJan2020 - 60);
        }
    }
}

// The source rewritten shorter while the copy reads it (a program saving it
// meanwhile): the copy tells what it wrote and what the source then held,
// and never takes the name, neither over an older file nor on a new name.
TEST(CopyInPieces, ASourceRewrittenDuringItsCopyLeavesTheDestinationAsItWas) {
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an existing file" : "onto a new name");
        TempDrives drives;
        drives.File("C:\\a.bin", Contents(3 * kCopyPiece), kJan2020);
        drives.Folder("E:\\dst");
        const std::string older = Contents(kCopyPiece / 3);
        if (existing) drives.File("E:\\dst\\a.bin", older, kJan2020 - 60);
        bool rewritten = false;
        auto copied = drives.fs().Copy("C:\\a.bin", "E:\\dst\\a.bin", !existing, [&] {
            if (!rewritten) drives.File("C:\\a.bin", "saved again, shorter", kJan2020 + 60);
            rewritten = true;
            return true;
        });
        ASSERT_TRUE(copied.ok()) << copied.failure().description;
        EXPECT_NE(copied->writtenSize, copied->sourceSize);
        EXPECT_TRUE(drives.fs().Commit({}).empty());
        ASSERT_TRUE(drives.fs().Flush("E:\\", {}).ok());
        EXPECT_EQ(drives.Tree("E:\\dst"), existing ? Names{"a.bin"} : Names{});
        if (existing) {
            EXPECT_EQ(drives.Read("E:\\dst\\a.bin"), older);
            EXPECT_EQ(drives.TimeOf("E:\\dst\\a.bin"), kJan2020 - 60);
        }
    }
}

}  // namespace
}  // namespace pilkor
