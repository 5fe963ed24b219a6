/*
 * Tests groupCauses and the helpers that read its groups. groupCauses takes a case count, a
 * function giving each case's abort reason or none, and a line length. It returns one group per
 * reason with that reason's case count and its runs of consecutive cases. Cases are written as
 * letter strings and decoded by causeOf. causeCounts, runsInOrder and failureSummary turn groups
 * and rows into counts, an ordered run list and a summary line.
 */
#include "studies/causes.h"

#include "rows/case_row.h"
#include "studies/sweep.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using model::AbortReason;

// Cases as letters: '.' has an answer, 'n' no convection correlation, 's' did not settle,
// 'z' below absolute zero.
std::optional<AbortReason> causeOf(char c)
{
    // Any other letter, '.' included, gives nullopt, which stands for an answered case.
    switch (c) {
    case 'n': return AbortReason::NoConvectionCorrelation;
    case 's': return AbortReason::DidNotSettle;
    case 'z': return AbortReason::BelowAbsoluteZero;
    }
    return std::nullopt;
}

struct Expected {
    AbortReason cause;
    int cases;
    // Half-open runs [first, end): "..nnn." gives {2, 5}.
    std::vector<studies::CauseRun> runs;
};

struct Grouping {
    const char* why;
    std::string cases;
    // Line length: 0 lets a run go on to the end. Otherwise a run is cut where each line of that
    // many cases ends, as on a map's rows.
    int line;
    std::vector<Expected> groups;
};

void PrintTo(const Grouping& g, std::ostream* os)
{
    *os << g.why << ": " << g.cases;
}

class GroupsCauses : public testing::TestWithParam<Grouping> {};

// Groups are sorted by count, largest first. Equal counts follow the reason order, which the cases
// show as n, s, z: "ssnn" puts n first and "zs" puts s first.
TEST_P(GroupsCauses, IntoRunsTheMostFrequentFirst)
{
    const Grouping& g = GetParam();
    const std::vector<studies::CauseGroup> groups = studies::groupCauses(
        static_cast<int>(g.cases.size()),
        [&g](int i) { return causeOf(g.cases[static_cast<std::size_t>(i)]); }, g.line);
    ASSERT_EQ(groups.size(), g.groups.size());
    for (std::size_t k = 0; k < groups.size(); ++k) {
        EXPECT_EQ(groups[k].cause, g.groups[k].cause) << "group " << k;
        EXPECT_EQ(groups[k].cases, g.groups[k].cases) << "group " << k;
        EXPECT_EQ(groups[k].runs, g.groups[k].runs) << "group " << k;
    }
}

// Short names, so the expected groups read like the case strings.
constexpr auto n = AbortReason::NoConvectionCorrelation;
constexpr auto s = AbortReason::DidNotSettle;
constexpr auto z = AbortReason::BelowAbsoluteZero;

// For "nn.snn" with a line of 3, the lines are "nn." and "snn". So n has runs {0, 2} and {4, 6}, s
// has {3, 4}, and n's count of 4 puts it first.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupsCauses,
    testing::Values(
        Grouping{"every case answered", "....", 0, {}}, Grouping{"no cases", "", 0, {}},
        Grouping{"one run", "..nnn.", 0, {{n, 3, {{2, 5}}}}},
        Grouping{"a cause that comes back makes a second run",
                 "nn.sn",
                 0,
                 {{n, 3, {{0, 2}, {4, 5}}}, {s, 1, {{3, 4}}}}},
        Grouping{"two causes side by side are two runs",
                 "ssnn",
                 0,
                 {{n, 2, {{2, 4}}}, {s, 2, {{0, 2}}}}},
        Grouping{"equal counts in the order of the reasons",
                 "zs",
                 0,
                 {{s, 1, {{1, 2}}}, {z, 1, {{0, 1}}}}},
        Grouping{"the most frequent first", "n.zzz", 0, {{z, 3, {{2, 5}}}, {n, 1, {{0, 1}}}}},
        Grouping{"a run ends with its line", "nnnnnn", 4, {{n, 6, {{0, 4}, {4, 6}}}}},
        Grouping{"a run inside its line stays whole", ".nn.", 4, {{n, 2, {{1, 3}}}}},
        Grouping{"a map of two rows of three",
                 "nn.snn",
                 3,
                 {{n, 4, {{0, 2}, {4, 6}}}, {s, 1, {{3, 4}}}}}));

TEST(CauseCounts, FollowTheGroups)
{
    // causeCounts keeps the groups' order and pairs each reason with its case count.
    const std::vector<studies::CauseGroup> groups{{s, 5, {{0, 5}}}, {n, 2, {{6, 8}}}};
    const std::vector<std::pair<AbortReason, int>> counts = studies::causeCounts(groups);
    EXPECT_EQ(counts, (std::vector<std::pair<AbortReason, int>>{{s, 5}, {n, 2}}));
}

TEST(RunsInOrder, GoByTheirFirstCase)
{
    // runsInOrder flattens every group's runs and orders them by first case, so n's two runs
    // surround s's run.
    const std::vector<studies::CauseGroup> groups{{n, 3, {{0, 1}, {4, 6}}}, {s, 1, {{2, 3}}}};
    const auto runs = studies::runsInOrder(groups);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, n);
    EXPECT_EQ(runs[0].second, (studies::CauseRun{0, 1}));
    EXPECT_EQ(runs[1].first, s);
    EXPECT_EQ(runs[1].second, (studies::CauseRun{2, 3}));
    EXPECT_EQ(runs[2].first, n);
    EXPECT_EQ(runs[2].second, (studies::CauseRun{4, 6}));
}

// A sweep's rows counted by cause in its summary line: a malformed line counts as a text
// that is not a number.
TEST(FailureSummary, CountsTheRowsByCause)
{
    // A row that is neither solved nor given a reason counts as "an input is not a number". Counts
    // are listed largest first.
    std::vector<rows::CaseRow> rows(5);
    rows[0].solved = true;
    rows[1].reason = AbortReason::DidNotSettle;
    rows[2].reason = AbortReason::NoConvectionCorrelation;
    rows[3].reason = AbortReason::NoConvectionCorrelation;
    rows[4].reason.reset();
    EXPECT_EQ(studies::failureSummary(rows),
              "4 of 5 points have no answer: 2 no convection correlation, 1 an input is not a "
              "number, 1 did not settle");
    rows.resize(1);
    // With no failing row the line changes form entirely.
    EXPECT_EQ(studies::failureSummary(rows), "All 1 points have an answer.");
}

} // namespace
