/*
 * Checks studies::sweepTexts, which spreads a count of points evenly from one end to the other and
 * returns each value's text. It runs through a table of ranges. A count far above
 * studies::maxPoints must be cut to exactly that many.
 */
#include "studies/sweep.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Points {
    const char* why;
    double from, to;
    int points;
    std::vector<std::string> texts;
};

void PrintTo(const Points& p, std::ostream* os)
{
    *os << p.why;
}

class SweepTexts : public testing::TestWithParam<Points> {};

TEST_P(SweepTexts, FromTheFirstToTheLastEvenlySpaced)
{
    const Points& p = GetParam();
    // The whole vector is compared, so the count, the order and every text must match; per the
    // table, a count below two gives the two ends, and whole values are written with one decimal,
    // as 25.0.
    EXPECT_EQ(studies::sweepTexts(p.from, p.to, p.points), p.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SweepTexts,
    testing::Values(
        Points{"tenths land on tenths, not one digit short of them",
               0.1,
               0.7,
               7,
               {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
        Points{"the ends alone", 0, 1, 2, {"0.0", "1.0"}},
        Points{"downward", 1, 0, 3, {"1.0", "0.5", "0.0"}},
        Points{"fewer than two points are two", -5, 5, 1, {"-5.0", "5.0"}},
        Points{"one value", 25, 25, 3, {"25.0", "25.0", "25.0"}},
        Points{"ends whose sum overflows", 1e308, 1.5e308, 3, {"1e+308", "1.25e+308", "1.5e+308"}},
        Points{"thirds at 15 digits, which moves them by far less than a step",
               0,
               1,
               4,
               {"0.0", "0.333333333333333", "0.666666666666667", "1.0"}}));

TEST(SweepTexts, HoldAtMostTheMostPoints)
{
    EXPECT_EQ(studies::sweepTexts(0, 1, 1'000'000).size(),
              static_cast<std::size_t>(studies::maxPoints));
}

} // namespace
