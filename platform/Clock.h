#pragma once
// The current time, injectable for tests.

namespace pilkor {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 UTC, with a fraction.
    virtual double Now() const = 0;
};

// The host's clock.
class SystemClock : public Clock {
public:
    double Now() const override;
};

}  // namespace pilkor
