#include "platform/Clock.h"

#include <chrono>

namespace pilkor {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace pilkor
