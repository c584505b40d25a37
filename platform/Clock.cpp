#include "platform/Clock.h"

#include <chrono>
#include <cmath>

namespace pilkor {

namespace {
// The calls below share one buffer: the program's one thread alone asks.
std::tm Broken(double seconds, std::tm* (*convert)(const std::time_t*)) {
    const auto whole = static_cast<std::time_t>(std::floor(seconds));
    const std::tm* broken = convert(&whole);
    return broken ? *broken : std::tm{};
}
}  // namespace

std::tm Clock::Local(double seconds) const { return Broken(seconds, &std::gmtime); }

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::tm SystemClock::Local(double seconds) const { return Broken(seconds, &std::localtime); }

}  // namespace pilkor
