// The number a text begins with, as the counters and the days are read.

#include <gtest/gtest.h>

#include "engine/LeadingNumber.h"

namespace pilkor {
namespace {

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"", 0},        {"abc", 0},    {"30", 30},          {" 7", 7},        {"1 5", 15},        {"1,5", 1},
        {"-2", -2},     {"- 2", -2},   {"+3", 3},           {"--2", 0},       {"2.5", 2.5},       {".5", 0.5},
        {"1 . 5", 1.5}, {"1e2", 100},  {"1E+2x", 100},      {"1e", 1},        {"1e-", 1},         {"12abc", 12},
        {"3 jours", 3}, {"1e-400", 0}, {"0.00000e-400", 0}, {"1e400", 1e308}, {"-1e400", -1e308},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace pilkor
