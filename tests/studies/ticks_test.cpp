/*
 * Tests studies::ticksBetween, which chooses round tick values between an axis's two ends from its
 * length in pixels and the least spacing between ticks. Also tests studies::roundRange, which
 * widens a range of values to round ends that are multiples of a round step. Both are
 * table-driven, and PrintTo names each row by its why.
 */
#include "studies/ticks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

// An axis: its ends, its length and the least room between ticks, and the ticks it takes.
struct Axis {
    // a and b are the ends in either order, pixels the axis length and apart the least pixels
    // between ticks; decimals is how many the tick texts need, and tooNarrow is set when the ends
    // lie so close in doubles that no step moves from tick to tick.
    const char* why;
    double a, b, pixels;
    int apart;
    std::vector<double> values;
    int decimals;
    bool tooNarrow;
};

void PrintTo(const Axis& axis, std::ostream* os)
{
    *os << axis.why;
}

class TicksAnAxis : public testing::TestWithParam<Axis> {};

TEST_P(TicksAnAxis, OnRoundValuesOrSaysItCannot)
{
    const Axis& axis = GetParam();
    const studies::Ticks ticks = studies::ticksBetween(axis.a, axis.b, axis.pixels, axis.apart);
    // Multiples of a step: 3 * 0.05 is 0.15000000000000002.
    EXPECT_THAT(ticks.values, testing::Pointwise(testing::DoubleNear(1e-9), axis.values));
    for (const double v : ticks.values)
        EXPECT_FALSE(v == 0 && std::signbit(v)) << "a tick at -0";
    EXPECT_EQ(ticks.decimals, axis.decimals);
    // An empty range, a range past the doubles and NaN give no ticks without tooNarrow, which is
    // kept for ends that no step can separate.
    EXPECT_EQ(ticks.tooNarrow, axis.tooNarrow);
    EXPECT_LE(static_cast<int>(ticks.values.size()), studies::mostTicks);
}

// Worked rows: 400 pixels over 80 allow five intervals, so 0 to 100 steps by 20; 10 pixels still
// get three intervals; and 10,000 over 40 is held to fifteen, one per unit on 0 to 15.
INSTANTIATE_TEST_SUITE_P(
    Ranges, TicksAnAxis,
    testing::Values(
        Axis{"400 pixels a tick every 80: five intervals of 20",
             0,
             100,
             400,
             80,
             {0, 20, 40, 60, 80, 100},
             0,
             false},
        Axis{"the ends in either order", 100, 0, 400, 80, {0, 20, 40, 60, 80, 100}, 0, false},
        Axis{"half a cell past each end: the ticks inside",
             -155,
             55,
             400,
             80,
             {-150, -100, -50, 0, 50},
             0,
             false},
        Axis{"a step of 0.05 needs two decimals",
             0.01,
             0.29,
             240,
             40,
             {0.05, 0.1, 0.15, 0.2, 0.25},
             2,
             false},
        Axis{"zero is zero, not -0", -1, 1, 160, 40, {-1, -0.5, 0.0, 0.5, 1}, 1, false},
        Axis{"a short axis still takes three intervals", 0, 3, 10, 80, {0, 1, 2, 3}, 0, false},
        Axis{"a long one no more than fifteen",
             0,
             15,
             10'000,
             40,
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
             0,
             false},
        Axis{"near 2^53 a step still moves from tick to tick",
             9e15,
             9e15 + 8000,
             400,
             80,
             {9e15, 9e15 + 2000, 9e15 + 4000, 9e15 + 6000, 9e15 + 8000},
             0,
             false},
        Axis{"5e15 to the next double but one: no step of a tenth moves it",
             5e15,
             5.000000000000001e15,
             400,
             80,
             {},
             1,
             true},
        Axis{"1e20 to the next double", 1e20, std::nextafter(1e20, 1e21), 400, 80, {}, 0, true},
        Axis{
            "-1e300 to the next double", -1e300, std::nextafter(-1e300, 0.0), 300, 40, {}, 0, true},
        Axis{"no range at all", 5, 5, 400, 80, {}, 0, false},
        Axis{"a range past the doubles", -1e308, 1e308, 400, 80, {}, 0, false},
        Axis{"not a number", NAN, 1, 400, 80, {}, 0, false}));

// Values from low to high and the most steps allowed, then the round from, to and step expected.
struct Rounded {
    const char* why;
    double low, high;
    int most;
    double from, to, step;
};

void PrintTo(const Rounded& r, std::ostream* os)
{
    *os << r.why;
}

class RoundsARange : public testing::TestWithParam<Rounded> {};

TEST_P(RoundsARange, ToMultiplesOfARoundStep)
{
    const Rounded& r = GetParam();
    const studies::RoundRange range = studies::roundRange(r.low, r.high, r.most);
    EXPECT_DOUBLE_EQ(range.from, r.from);
    EXPECT_DOUBLE_EQ(range.to, r.to);
    EXPECT_DOUBLE_EQ(range.step, r.step);
}

// 3.2 to 97.5 widens to 0 to 100 in five steps of 20; one value spreads five per cent each way,
// 200 to 190 and 210; zero alone spreads by one; and low above high, as HUGE_VAL to -HUGE_VAL,
// falls back to 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundsARange,
    testing::Values(Rounded{"values inside round ends", 3.2, 97.5, 5, 0, 100, 20},
                    Rounded{"negative values", -143.7, -12.1, 5, -150, 0, 50},
                    Rounded{"all one value: five per cent around it", 200, 200, 5, 190, 210, 5},
                    Rounded{"all zero: one around it", 0, 0, 5, -1, 1, 0.5},
                    Rounded{"none: 0 to 1", HUGE_VAL, -HUGE_VAL, 5, 0, 1, 0.2}));

} // namespace
