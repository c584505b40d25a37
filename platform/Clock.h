#pragma once
// The current time, injectable for tests.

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
};

// The host's clock, and its time zone.
class SystemClock : public Clock {
public:
    double Now() const override;
    std::tm Local(double seconds) const override;
};

}  // namespace pilkor
