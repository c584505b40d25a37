#pragma once
#include "platform/Clock.h"

namespace pilkor::testing {

// A clock that reads what the test set.
class FakeClock : public Clock {
public:
    explicit FakeClock(double now = 1'800'000'000.0) : now_(now) {}
    double Now() const override { return now_; }
    void Set(double now) { now_ = now; }

private:
    double now_;
};

}  // namespace pilkor::testing
