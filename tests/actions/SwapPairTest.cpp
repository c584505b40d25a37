/*
 * Checks that SwapPair exchanges Source and Destination, negates Delta and moves the cursor to the
 * new source, starting from a pair opened from C:\src\sub. Two swaps give the pair back, and the
 * action file still reads as it did. When the new source cannot take the cursor, the folders are
 * exchanged anyway while Delta and the cursor stay as they were.
 */
#include <gtest/gtest.h>

#include "tests/actions/PairWorld.h"

namespace pilkor::testing {
namespace {

TEST(SwapPair, SecondSwapRestoresThePair) {
    PairWorld world;
    world.ActionFile("C:\\src\\sub\r\nE:\\dst\r\n");
    ASSERT_EQ(world.actions.OpenPair(), OpenOutcome::Loaded);
    // 10 bytes of C:\src\sub less 6 of E:\dst.
    ASSERT_EQ(world.state.Delta, 4);

    EXPECT_EQ(world.actions.SwapPair(), SwapOutcome::Swapped);
    EXPECT_EQ(world.state.Source, "E:\\dst");
    EXPECT_EQ(world.state.Destination, "C:\\src\\sub");
    EXPECT_EQ(world.state.Delta, -4);
    EXPECT_EQ(world.Cursor(), "E:\\dst");

    EXPECT_EQ(world.actions.SwapPair(), SwapOutcome::Swapped);
    EXPECT_EQ(world.state.Source, "C:\\src\\sub");
    EXPECT_EQ(world.state.Destination, "E:\\dst");
    EXPECT_EQ(world.state.Delta, 4);
    EXPECT_EQ(world.Cursor(), "C:\\src\\sub");
    // The swaps change only the state in memory: the file keeps its bytes.
    EXPECT_EQ(world.drives.Read("C:\\Pilkor\\Photos.txt"), "C:\\src\\sub\r\nE:\\dst\r\n");
}

// A destination not made yet cannot take the cursor: the folders stay
// exchanged, Delta and the cursor as they were; swapping back works.
TEST(SwapPair, DestinationThatCannotBeEnteredFailsAndSwapsBack) {
    PairWorld world;
    world.ActionFile("C:\\src\\sub\r\nE:\\new\r\n");
    ASSERT_EQ(world.actions.OpenPair(), OpenOutcome::Loaded);

    EXPECT_EQ(world.actions.SwapPair(), SwapOutcome::SwapFailed);
    EXPECT_EQ(world.state.Source, "E:\\new");
    EXPECT_EQ(world.state.Destination, "C:\\src\\sub");
    // Delta is not negated by the failed swap, so after the swap back it is still 4 and matches
    // the restored pair.
    EXPECT_EQ(world.state.Delta, 4);
    EXPECT_EQ(world.Cursor(), "C:\\src\\sub");

    EXPECT_EQ(world.actions.SwapPair(), SwapOutcome::Swapped);
    EXPECT_EQ(world.state.Source, "C:\\src\\sub");
    EXPECT_EQ(world.state.Delta, 4);
}

}  // namespace
}  // namespace pilkor::testing
