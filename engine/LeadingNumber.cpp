#include <cctype>
#include <charconv>
#include <string>

#include "engine/UpdateEngine.h"

namespace pilkor {

double LeadingNumber(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;

    auto isDigit = [&](std::size_t i) {
        return i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i]));
    };
    std::size_t i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) ++i;
    const std::size_t mantissaStart = i;
    while (isDigit(i)) ++i;
    if (i < compact.size() && compact[i] == '.') {
        ++i;
        while (isDigit(i)) ++i;
    }
    const bool hasDigits = compact.find_first_of("0123456789", mantissaStart) < i;
    if (!hasDigits) return 0;
    // An exponent counts only when digits follow it ("1e" reads as 1).
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) ++j;
        if (isDigit(j)) {
            i = j;
            while (isDigit(i)) ++i;
        }
    }
    std::string number = compact.substr(0, i);
    if (number[0] == '+') number.erase(0, 1);
    double value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) return number[0] == '-' ? -1e308 : 1e308;
    return error == std::errc() ? value : 0;
}

}  // namespace pilkor
