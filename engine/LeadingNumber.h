#pragma once
// The counters and the days of the recent-files filter are read from texts
// as the design reads numbers: whatever number the text begins with.

#include <string_view>

namespace pilkor {

// The number a text begins with: blanks ignored anywhere, an optional sign,
// digits with a point fraction and an exponent; 0 when there is none. A
// number too small to hold reads as 0, one too large as +/-1e308.
double LeadingNumber(std::string_view text);

}  // namespace pilkor
