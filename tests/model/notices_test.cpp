/*
 * Checks which notices model::noticesFor reports for a solved case. Each case is solved from its
 * three entry texts with solveCase, and it must yield exactly the listed notices in the listed
 * order, because the vectors are compared whole. Cases sit just on either side of each notice's
 * threshold. A case that solveCase refuses gets no notices at all.
 */
#include "model/notices.h"

#include "model/solve_case.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using model::Notice;

// A case, the notices that apply to it, and why it sits where it does.
struct Applies {
    // Shown in every failure message, so a case that lands on the wrong side of a threshold says
    // which threshold it tests.
    const char* why;
    const char* ambient;
    const char* emissivity;
    const char* inside;
    std::vector<Notice> notices;
};

// Names a failing case for gtest by its three entries and its reason, e.g. "25, 0.9, 100: shows
// 74.91 °C, closes at 60.97 °C".
void PrintTo(const Applies& c, std::ostream* os)
{
    *os << c.ambient << ", " << c.emissivity << ", " << c.inside << ": " << c.why;
}

class NoticesFor : public testing::TestWithParam<Applies> {};

TEST_P(NoticesFor, AreTheOnesThatApply)
{
    const Applies& c = GetParam();
    const model::SolvedCase solved = model::solveCase(c.ambient, c.emissivity, c.inside);
    // Stops here if the case is refused, so noticesFor is only compared on solved cases; refused
    // ones are covered by the test below.
    ASSERT_TRUE(solved.solved()) << c.why;
    // Order matters: {InwardHeat, SurfaceOutsideRange} would not equal the same two notices
    // swapped.
    EXPECT_EQ(model::noticesFor(solved), c.notices) << c.why;
}

// Each notice beside a case just across its threshold, where it does not apply.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Thresholds, NoticesFor, testing::Values(
    Applies{"shows 74.91 °C, closes at 60.97 °C", "25", "0.9", "100", {Notice::OffBalance}},
    Applies{"shows 17.88 °C, closes at 18.39 °C: 0.51 K", "16", "0.9", "20.1", {Notice::OffBalance}},
    Applies{"shows 17.94 °C, closes at 18.44 °C: 0.50 K, not more", "16", "0.9", "20.2", {}},
    Applies{"shows 31.11 °C, closes at 31.19 °C", "20", "0.8", "40", {}},
    Applies{"the inside 0.01 K colder than the air", "25", "0.9", "24.99",
            {Notice::InwardHeat, Notice::SurfaceOutsideRange}},
    Applies{"the inside 10 K colder", "25", "0.9", "15", {Notice::InwardHeat}},
    Applies{"shows 25.04 °C, 0.04 K above the air and the inside alike", "25", "0.9", "25",
            {Notice::SurfaceOutsideRange}},
    Applies{"shows 25.36 °C, between 25 °C and 25.5 °C", "25", "0.9", "25.5", {}},
    Applies{"shows 470.24 °C, above the inside", "400", "0.4", "440",
            {Notice::OffBalance, Notice::SurfaceOutsideRange}},
    Applies{"emissivity 1", "25", "1", "100", {Notice::OffBalance}},
    Applies{"emissivity 1.01", "25", "1.01", "100", {Notice::OffBalance, Notice::EmissivityUnreal}},
    Applies{"emissivity 0", "25", "0", "100", {Notice::OffBalance}},
    Applies{"emissivity -0.0 is not below zero", "25", "-0.0", "100", {Notice::OffBalance}},
    Applies{"emissivity -0.01", "25", "-0.01", "100", {Notice::OffBalance, Notice::EmissivityUnreal}},
    Applies{"emissivity -1: gains more than it conducts at both ends", "25", "-1", "100",
            {Notice::EmissivityUnreal, Notice::SurfaceOutsideRange, Notice::NoBalance}},
    Applies{"the air at 0 K", "-273", "0.9", "20", {Notice::NoBalance}}
));
// clang-format on

TEST(NoticesForARefusedCase, AreNone)
{
    // Both refused cases, one with an entry that is no number, give an empty list rather than any
    // notice.
    EXPECT_TRUE(model::noticesFor(model::solveCase("-10", "0.9", "20")).empty());
    EXPECT_TRUE(model::noticesFor(model::solveCase("25", "x", "100")).empty());
}

} // namespace
