#include "engine/LeadingNumber.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace pilkor {

namespace {
// Whether a decimal number that does not fit a double lies below 1 in size
// ("1e-400") rather than above it ("1e400"): its digits before the point
// (leading zeros aside, or minus the zeros after the point) plus its exponent.
bool MagnitudeIsNegative(std::string_view number) {
    if (!number.empty() && number[0] == '-') number.remove_prefix(1);
    const auto e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
        number = number.substr(0, e);
    }
    const auto point = number.find('.');
    std::string_view whole = number.substr(0, point);
    while (!whole.empty() && whole[0] == '0') whole.remove_prefix(1);
    long long magnitude = static_cast<long long>(whole.size());
    if (whole.empty() && point != std::string_view::npos) {
        const std::string_view fraction = number.substr(point + 1);
        const auto firstDigit = fraction.find_first_not_of('0');
        magnitude = -static_cast<long long>(firstDigit == std::string_view::npos ? fraction.size() : firstDigit);
    }
    return magnitude + exponent <= 0;
}
}  // namespace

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
    if (error == std::errc::result_out_of_range) {
        // Too small to hold reads as 0; too large stands at the largest value.
        if (MagnitudeIsNegative(number)) return 0;
        return number[0] == '-' ? -1e308 : 1e308;
    }
    return error == std::errc() ? value : 0;
}

}  // namespace pilkor
