// Where a source path lands in the destination tree.

#include <gtest/gtest.h>

#include "engine/PathMapping.h"

namespace pilkor {
namespace {

// Each case maps p, a path at or under source, by joining what follows source in p to destination;
// a trailing separator on either root is not doubled, and p equal to source maps to destination
// itself, e.g. "C:\Photos\" with p "C:\Photos" gives "E:\Backup".
TEST(PathMapping, JoinsWhatFollowsSourceToDestinationWithOneSeparator) {
    const struct {
        const char* source;
        const char* destination;
        const char* p;
        const char* mapped;
    } cases[] = {
        {"C:\\Photos", "E:\\Backup", "C:\\Photos\\Rome\\a.jpg", "E:\\Backup\\Rome\\a.jpg"},
        {"C:\\Photos", "E:\\Backup", "C:\\Photos", "E:\\Backup"},
        {"C:\\Photos", "E:\\", "C:\\Photos\\Rome", "E:\\Rome"},
        {"C:\\Photos", "E:\\", "C:\\Photos", "E:\\"},
        {"C:\\", "E:\\Backup", "C:\\x", "E:\\Backup\\x"},
        {"C:\\", "E:\\Backup", "C:\\", "E:\\Backup"},
        {"C:\\Photos\\", "E:\\Backup", "C:\\Photos", "E:\\Backup"},
        {"C:\\Photos\\", "E:\\Backup", "C:\\Photos\\x", "E:\\Backup\\x"},
        {"C:\\Photos", "E:\\Backup\\", "C:\\Photos\\x", "E:\\Backup\\x"},
    };
    for (const auto& c : cases) {
        auto mapped = MapToDestination(c.source, c.destination, c.p);
        ASSERT_TRUE(mapped.ok()) << c.source << " | " << c.p;
        EXPECT_EQ(*mapped, c.mapped) << c.source << " -> " << c.destination << " | " << c.p;
    }
}

// A shared prefix is not enough: "C:\Photos2\x" and "C:\Pho" are refused, as are another drive,
// "photos" in lower case and the empty path, each as an OtherFailure.
TEST(PathMapping, APathOutsideSourceHasNoDestination) {
    for (const char* p : {"C:\\Photos2\\x", "C:\\Pho", "D:\\Photos\\x", "C:\\photos\\x", ""}) {
        auto mapped = MapToDestination("C:\\Photos", "E:\\Backup", p);
        // The message, with mapped.value(), is only built when the assertion fails, that is when a
        // destination was wrongly given.
        ASSERT_FALSE(mapped.ok()) << p << " -> " << mapped.value();
        EXPECT_EQ(mapped.failure().kind, FailureKind::OtherFailure);
    }
}

}  // namespace
}  // namespace pilkor
