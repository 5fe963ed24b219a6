#include "model/solve_case.h"

#include "model/shown_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the one sequence hands back, and when its hook runs: once, as the
// iteration settles, whether or not the flows can then be formed.
struct Outcome {
    const char* why;
    const char* ambient;
    const char* emissivity;
    const char* inside;
    std::vector<std::string> lines; // what the hook saw, as the surface line
    bool solved;
    const char* Qtotal; // formatShown of the total when solved
    int passes;         // of the settled iteration; 0 where none settled
    std::optional<model::AbortReason> reason;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << o.why;
}

class SolvesACase : public testing::TestWithParam<Outcome> {};

TEST_P(SolvesACase, AndCallsItsHookOnceAsItSettles)
{
    const Outcome& o = GetParam();
    std::vector<std::string> lines;
    const model::SolvedCase solved =
        model::solveCase(o.ambient, o.emissivity, o.inside, [&](const model::WallSolution& s) {
            lines.push_back(model::formatShown(s.T2cal - 273, model::TextLimit::StandardOutput));
        });
    EXPECT_EQ(lines, o.lines);
    EXPECT_EQ(solved.solved(), o.solved);
    EXPECT_EQ(solved.flows.has_value(), o.solved);
    EXPECT_EQ(solved.abort.has_value(), !o.solved);
    EXPECT_EQ(solved.solution.has_value(), !o.lines.empty());
    if (solved.solution) {
        EXPECT_EQ(solved.solution->passes, o.passes);
    }
    if (o.solved) {
        EXPECT_EQ(model::formatShown(solved.flows->Qtotal), o.Qtotal);
    }
    if (solved.abort) {
        EXPECT_EQ(solved.abort->reason(), o.reason);
    }
}

using model::AbortReason;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SolvesACase, testing::Values(
    Outcome{"one pass",                 "25", "0.9", "100",   {"74.91000000000003"}, true,  "500.80999999999995", 1, {}},
    Outcome{"blanks around the entries", " 25 ", "0.9\t", "100", {"74.91000000000003"}, true, "500.80999999999995", 1, {}},
    Outcome{"the line, then no correlation", "0", "0.9", "20", {"20.0"},           false, "",  1, AbortReason::NoConvectionCorrelation},
    Outcome{"an entry that is no number", "25", "x", "100",   {},                     false, "",  0, AbortReason::EntryNotANumber},
    Outcome{"refused before any line",  "400", "0.4", "1025", {},                     false, "",  0, AbortReason::SurfaceOutOfRange}));
// clang-format on

TEST(SolvesACase, WithoutAHook)
{
    const model::SolvedCase solved = model::solveCase("10", "0.9", "59");
    ASSERT_TRUE(solved.solved());
    EXPECT_EQ(model::formatShown(solved.flows->Qtotal), "328.14");
    EXPECT_EQ(solved.inputs.Tinf, 10);
    EXPECT_EQ(solved.inputs.Emi, 0.9);
    EXPECT_EQ(solved.inputs.Tin, 59);
}

// The flows' refusal says where the iteration ended, for its sentence.
TEST(SolvesACase, NoCorrelationKeepsWhereItSettled)
{
    const model::SolvedCase solved = model::solveCase("0", "0.9", "20");
    ASSERT_TRUE(solved.abort);
    EXPECT_EQ(solved.abort->settled().T2cal, 293.0);
    EXPECT_EQ(solved.abort->settled().Tinf, 273.0);
    EXPECT_EQ(solved.abort->settled().Tin, 293.0);
    EXPECT_EQ(solved.abort->settled().passes, 1);
}

} // namespace
