/*
 * Turns a moment in seconds into calendar fields. The base Clock reads it in UTC with no offset,
 * and SystemClock in the host's zone, using HostUtcOffsetAt for the offset.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>

namespace pilkor {

namespace {
// std::gmtime and std::localtime share one buffer: the program's one thread
// alone asks.
std::tm Broken(double seconds, bool local) {
    // floor, not a cast, so a fraction before the epoch goes to the earlier second: -0.5 becomes
    // -1, where a cast would give 0.
    const auto whole = static_cast<std::time_t>(std::floor(seconds));
    const std::tm* broken = local ? std::localtime(&whole) : std::gmtime(&whole);
    // A moment the C library cannot convert gives a zero-filled tm instead of a failure.
    return broken ? *broken : std::tm{};
}
}  // namespace

std::tm Clock::Local(double seconds) const { return Broken(seconds, /*local=*/false); }

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::tm SystemClock::Local(double seconds) const { return Broken(seconds, /*local=*/true); }

std::int64_t Clock::UtcOffsetAt(double) const { return 0; }

std::int64_t SystemClock::UtcOffsetAt(double seconds) const {
    return HostUtcOffsetAt(static_cast<std::int64_t>(std::floor(seconds)));
}

}  // namespace pilkor
