#pragma once
// The current time, injectable for tests.

#include <cstdint>
#include <ctime>

namespace pilkor {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 UTC, with a fraction.
    virtual double Now() const = 0;
    // A moment (Now()'s seconds) as a person there reads it on a clock. By
    // default in UTC, which keeps a test's texts the same in any time zone.
    virtual std::tm Local(double seconds) const;
    // The offset from universal time, in seconds east, that the local zone
    // had in force at a moment (Now()'s seconds): a wall time is the moment
    // plus it. By default none, as Local.
    virtual std::int64_t UtcOffsetAt(double seconds) const;
};

// The host's clock, and its time zone.
class SystemClock : public Clock {
public:
    double Now() const override;
    std::tm Local(double seconds) const override;
    // From the host's own rules for each year (its zone database on Linux,
    // the dynamic time-zone information on Windows).
    std::int64_t UtcOffsetAt(double seconds) const override;
};

// The host's local offset from universal time at a moment, in seconds east
// (each backend gives it).
std::int64_t HostUtcOffsetAt(std::int64_t moment);

}  // namespace pilkor
