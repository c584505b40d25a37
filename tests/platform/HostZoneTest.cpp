// The host's own rules for the local offset at any date, not the offset in
// force now: Paris's zone either side of both of its changes of hour.

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "tests/support/FakeClock.h"
#include "tests/support/InParis.h"

namespace pilkor::testing {
namespace {

TEST(HostZone, TellsTheOffsetInForceAtEachDate) {
    if (!StartedInParis()) GTEST_SKIP() << "started outside Paris's zone";
    const InParis paris;
    const SystemClock clock;
    for (const std::int64_t year : {2021, 2026, 2030}) {
        for (const unsigned month : {3u, 10u}) {
            const std::int64_t change = ParisChange(year, month);
            for (const std::int64_t moment : {change - 3'600, change - 1, change, change + 1'800}) {
                EXPECT_EQ(clock.UtcOffsetAt(static_cast<double>(moment)), ParisOffsetAt(moment))
                    << year << "-" << month << " at " << moment - change;
            }
        }
    }
    EXPECT_EQ(clock.UtcOffsetAt(static_cast<double>(Utc(2026, 1, 15, 12))), 3'600);
    EXPECT_EQ(clock.UtcOffsetAt(static_cast<double>(Utc(2026, 7, 15, 12))), 7'200);
}

}  // namespace
}  // namespace pilkor::testing
