#pragma once
#include <cstdint>

#include "platform/Clock.h"

namespace pilkor::testing {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// A universal time given as on a calendar.
constexpr std::int64_t Utc(std::int64_t year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                           int second = 0) {
    return DaysFromCivil(year, month, day) * 86'400 + hour * 3'600 + minute * 60 + second;
}

// Paris's rules, as the European Union sets them: one hour east in winter,
// two from the last Sunday of March to the last Sunday of October, the
// change at 01:00 universal time.
constexpr std::int64_t ParisChange(std::int64_t year, unsigned month) {
    const std::int64_t last = DaysFromCivil(year, month, 31);
    // 1970-01-01 was a Thursday: (days + 4) % 7 is the weekday, Sunday 0.
    return (last - (last + 4) % 7) * 86'400 + 3'600;
}
constexpr std::int64_t ParisOffsetAt(std::int64_t moment) {
    std::int64_t y = 1970 + moment / 86'400 / 365;
    while (Utc(y, 1, 1) > moment) --y;
    while (Utc(y + 1, 1, 1) <= moment) ++y;
    return moment >= ParisChange(y, 3) && moment < ParisChange(y, 10) ? 7'200 : 3'600;
}

// A clock that reads what the test set, in universal time unless given a
// zone's rules.
class FakeClock : public Clock {
public:
    using Zone = std::int64_t (*)(std::int64_t moment);
    explicit FakeClock(double now = 1'800'000'000.0, Zone zone = nullptr) : now_(now), zone_(zone) {}
    double Now() const override { return now_; }
    void Set(double now) { now_ = now; }
    std::int64_t UtcOffsetAt(double seconds) const override {
        return zone_ ? zone_(static_cast<std::int64_t>(seconds)) : 0;
    }
    void SetZone(Zone zone) { zone_ = zone; }

private:
    double now_;
    Zone zone_;
};

// A fixed clock whose local time is Paris's.
class ParisClock : public FakeClock {
public:
    explicit ParisClock(double now = 1'800'000'000.0) : FakeClock(now, ParisOffsetAt) {}
};

}  // namespace pilkor::testing
