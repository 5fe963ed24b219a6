/*
 * Tests sweeps and maps solved with the balance answer, checking them against hand-checked values
 * and against rows solved one case at a time. `sweep` fills a SweepCases with the balance answer,
 * and `wall` gathers figure overrides into a WallFigures. solveBalanceSweep then gives one
 * BalanceRow per point, and a test reads that row's texts at a chosen index. Other tests check
 * three more things: a nonsense fixed figure refuses the whole sweep, while the same figure varied
 * only fails its own point. Failing points group into gaps and a summary line. Each grid cell
 * matches a row solved alone from that cell's own fields.
 */
#include "model/wall_figures.h"
#include "rows/balance_row.h"
#include "studies/grid.h"
#include "studies/sweep.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using model::Figure;
using studies::Varied;

// A sweep whose point `at` is one of the checks of the balance answer, and what that point's
// row says: Ts_out and Q_total, and the flows through the air, by convection and by radiation
// where they are checked.
struct Check {
    // Label that PrintTo shows for a failing case, so the long SweepCases value stays out of the
    // output.
    const char* why;
    studies::SweepCases cases;
    // Index of the point to check; points run evenly from `from` to `to`. For example, 50 to 100
    // in 6 points steps by 10, so index 5 is 100.
    std::size_t at;
    // Compared with texts[0]; Q is compared with texts[1].
    const char* Ts;
    const char* Q;
    // Compared with texts[2] to texts[4] when present; when empty, only Ts and Q are checked.
    std::optional<std::array<const char*, 3>> flows;
};

// gtest calls this to name a parameter in its output.
void PrintTo(const Check& c, std::ostream* os)
{
    *os << c.why;
}

// Fixed slots are ambient, emissivity and inside, as the failure sentences for slots 0 and 2 show.
// In these cases the slot of the varied input is left empty. When a wall figure is varied instead,
// all three slots are given and `varied` stays Ambient.
studies::SweepCases sweep(Varied varied, double from, double to, int points,
                          std::array<std::string, 3> fixed, model::WallFigures figures = {},
                          std::optional<Figure> figure = std::nullopt)
{
    studies::SweepCases cases;
    cases.varied = varied;
    cases.variedFigure = figure;
    cases.from = from;
    cases.to = to;
    cases.points = points;
    cases.fixed = std::move(fixed);
    // Every sweep built here uses the balance answer; the iteration test overrides it afterwards.
    cases.answer = studies::Answer::Balance;
    cases.figures = figures;
    return cases;
}

// Starts from a default WallFigures, so any figure not named keeps its default; `{}` is the
// unchanged wall.
model::WallFigures wall(std::initializer_list<std::pair<Figure, double>> figures)
{
    model::WallFigures made;
    for (const auto& [figure, value] : figures)
        made.set(figure, value);
    return made;
}

class BalanceSweep : public testing::TestWithParam<Check> {};

TEST_P(BalanceSweep, HitsTheCheckToTheDigit)
{
    const Check& c = GetParam();
    const std::vector<rows::BalanceRow> rows = studies::solveBalanceSweep(c.cases);
    // Guards the index before rows[c.at] is read.
    ASSERT_GT(rows.size(), c.at);
    const rows::BalanceRow& row = rows[c.at];
    // Streams the row's error, so a point with no answer says why instead of failing on its texts.
    ASSERT_TRUE(row.answered) << row.error;
    EXPECT_EQ(row.texts[0], c.Ts);
    EXPECT_EQ(row.texts[1], c.Q);
    if (c.flows) {
        EXPECT_EQ(row.texts[2], (*c.flows)[0]);
        EXPECT_EQ(row.texts[3], (*c.flows)[1]);
        EXPECT_EQ(row.texts[4], (*c.flows)[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TheChecks, BalanceSweep,
    testing::Values(
        Check{"the classic wall, inside from 50 to 100",
              sweep(Varied::Inside, 50, 100, 6, {"25", "0.9", ""}),
              5,
              "60.97",
              "390.29",
              {{"1.08", "156.81", "232.4"}}},
        Check{"inside at R 0.5 up to 100",
              sweep(Varied::Inside, 25, 100, 4, {"25", "0.9", ""}, wall({{Figure::R, 0.5}})),
              3,
              "38.63",
              "122.74",
              {{"0.41", "43.51", "78.82"}}},
        Check{"the insulation study, R from 0.1 to 5, through 0.5",
              sweep(Varied::Ambient, 0.1, 5, 50, {"25", "0.9", "100"}, {}, Figure::R),
              4,
              "38.63",
              "122.74",
              {{"0.41", "43.51", "78.82"}}},
        Check{"the insulation study begins at the classic wall",
              sweep(Varied::Ambient, 0.1, 5, 50, {"25", "0.9", "100"}, {}, Figure::R), 0, "60.97",
              "390.29", std::nullopt},
        Check{"gravity from 9.81, R 0.5 and L 2.5",
              sweep(Varied::Ambient, 9.81, 10, 2, {"25", "0.9", "100"},
                    wall({{Figure::R, 0.5}, {Figure::L, 2.5}}), Figure::g),
              0, "38.67", "122.66", std::nullopt},
        Check{"surroundings from -10 to 10 °C",
              sweep(Varied::Ambient, -10, 10, 3, {"25", "0.9", "100"}, {}, Figure::T_surr), 2,
              "57.73", "422.7", std::nullopt},
        Check{"area from 1 to 12 m²",
              sweep(Varied::Ambient, 1, 12, 12, {"25", "0.9", "100"}, {}, Figure::area), 11,
              "60.97", "4683.5", std::nullopt},
        Check{"ambient from -10, which the iteration refuses",
              sweep(Varied::Ambient, -10, 10, 5, {"", "0.9", "20"}),
              0,
              "6.96",
              "130.39",
              {{"0.51", "60.54", "69.34"}}},
        Check{"a textbook's air, the offset from 273 to 273.15",
              sweep(Varied::Ambient, 273, 273.15, 2, {"20", "0.8", "40"},
                    wall({{Figure::R, 0.3},
                          {Figure::L, 3},
                          {Figure::g, 9.81},
                          {Figure::k_air, 0.0263},
                          {Figure::nu, 1.589e-5},
                          {Figure::Pr, 0.707}}),
                    Figure::offset),
              1, "26.48", "45.06", std::nullopt},
        Check{"an insulated wall, its height from 1 to 2.7 m",
              sweep(Varied::Ambient, 1, 2.7, 18, {"0", "0.9", "60"},
                    wall({{Figure::R, 3.5}, {Figure::g, 9.81}, {Figure::area, 10}}), Figure::L),
              17, "2.67", "163.8", std::nullopt}));

// Solves a sweep of R over 7 points and re-solves each point alone. It puts that point's text in
// the first of the nine figure texts and then compares the two as whole CSV rows. The comparison
// covers every written column, not only Ts and Q.
TEST(BalanceSweep, RowsAreTheBalanceRowsOfTheirOwnCases)
{
    // Each point as `--answer balance` writes its case, with the varied figure as its column.
    const studies::SweepCases cases = sweep(Varied::Ambient, 0.1, 5, 7, {"25", "0.9", "100"},
                                            wall({{Figure::L, 2}}), Figure::R);
    const std::vector<rows::BalanceRow> rows = studies::solveBalanceSweep(cases);
    // The same point texts the sweep uses, so each lone row sees exactly the sweep's value for R.
    const std::vector<std::string> texts = studies::sweepTexts(0.1, 5, 7);
    ASSERT_EQ(rows.size(), texts.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows::BalanceRow alone;
        std::array<std::string_view, 9> figureTexts{};
        figureTexts[0] = texts[i];
        // Ambient "25", emissivity "0.9", inside "100", the same wall as the sweep.
        rows::solveBalanceRow(alone, "25", "0.9", "100", wall({{Figure::L, 2}}), figureTexts);
        std::string want, got;
        rows::appendBalanceRow(want, alone, rows::Format::Csv, rows::FigureColumns().set(0));
        rows::appendBalanceRow(got, rows[i], rows::Format::Csv, rows::FigureColumns().set(0));
        EXPECT_EQ(got, want);
        // Reading the varied value back from the row must give its point text again.
        EXPECT_EQ(studies::variedText(rows[i], Varied::Ambient, Figure::R), texts[i]);
    }
}

// A figure that makes no sense, and the sentence the command line refuses it with.
struct Refused {
    // Label shown by PrintTo.
    const char* why;
    Figure figure;
    // The nonsense value; `good` is a valid value that the varied sweep ends on.
    double bad;
    double good;
    const char* sentence;
};

void PrintTo(const Refused& r, std::ostream* os)
{
    *os << r.why;
}

class RefusedFigure : public testing::TestWithParam<Refused> {};

// Varies emissivity while the bad figure stays fixed, so the whole sweep is refused by refusal()
// before anything is solved.
TEST_P(RefusedFigure, FixedIsTheSweepsRefusal)
{
    const Refused& r = GetParam();
    const studies::SweepCases cases = sweep(Varied::Emissivity, 0, 1, 3, {"25", "", "100"},
                                            wall({{r.figure, r.bad}}));
    EXPECT_EQ(studies::refusal(cases), r.sentence);
}

TEST_P(RefusedFigure, VariedIsEachPointsOwnError)
{
    // The same figure fixed at nonsense is no refusal when it is the one varied: each point
    // has its own value.
    const Refused& r = GetParam();
    // Two points, from the bad value to the good one. Point 0 fails with the refusal sentence as
    // its own error, and point 1 is answered.
    const studies::SweepCases cases = sweep(Varied::Ambient, r.bad, r.good, 2, {"25", "0.9", "100"},
                                            wall({{r.figure, r.bad}}), r.figure);
    EXPECT_EQ(studies::refusal(cases), std::nullopt);
    const std::vector<rows::BalanceRow> rows = studies::solveBalanceSweep(cases);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].answered);
    EXPECT_EQ(rows[0].error, r.sentence);
    EXPECT_TRUE(rows[1].answered) << rows[1].error;
    EXPECT_EQ(studies::balanceFailureSummary(rows),
              std::string("1 of 2 points has no answer where the balance closes: 1 × ")
                  + r.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    TheBadFigures, RefusedFigure,
    testing::Values(
        Refused{"no resistance", Figure::R, 0, 0.5,
                "The wall's thermal resistance R must be above 0 m²·K/W."},
        Refused{"a negative height", Figure::L, -1, 1, "The wall's height L must be above 0 m."},
        Refused{"no viscosity", Figure::nu, 0, 1.6e-5,
                "The air's kinematic viscosity nu must be above 0 m²/s."},
        Refused{"no area", Figure::area, -2, 1, "The wall's surface area must be above 0 m²."},
        Refused{"surroundings at 0 K", Figure::T_surr, -273, 0,
                "The temperature of the surroundings it radiates to T_surr lies at or below 0 K: "
                "give a temperature above it."},
        Refused{"negative gravity", Figure::g, -9.81, 9.81, "Gravity g cannot be negative."}));

// The iteration answer accepts only the unchanged wall. A fixed figure or a varied figure each
// makes it refuse with the same sentence.
TEST(BalanceSweep, TheIterationIsRefusedAnyOtherWall)
{
    const std::string sentence = "The classic iteration answers the classic wall alone: choose "
                                 "the answer where the balance closes to vary a figure of the "
                                 "wall or to give other figures.";
    studies::SweepCases cases = sweep(Varied::Emissivity, 0, 1, 3, {"25", "", "100"});
    cases.answer = studies::Answer::Iteration;
    EXPECT_EQ(studies::refusal(cases), std::nullopt);
    cases.figures.R = 0.5;
    EXPECT_EQ(studies::refusal(cases), sentence);
    // Resets the figures so that only the varied R can cause the second refusal.
    cases.figures = {};
    cases.variedFigure = Figure::R;
    EXPECT_EQ(studies::refusal(cases), sentence);
}

// Five points give R -2, -1, 0, 1 and 2, and the runs are half-open: {0, 3} covers the first
// three. With the inside at -300, points 0 to 2 still report the R sentence. So the figure's own
// check comes first there, and the inside adds the run {3, 5}.
TEST(BalanceSweep, GapsAreRunsOfOneReason)
{
    // R from -2 to 2: -2, -1 and 0 refused for the figure; then inside at 0 K refused for
    // the inside, which no R mends.
    studies::SweepCases cases = sweep(Varied::Ambient, -2, 2, 5, {"25", "0.9", "100"}, {},
                                      Figure::R);
    std::vector<rows::BalanceRow> rows = studies::solveBalanceSweep(cases);
    EXPECT_EQ(studies::balanceGaps(rows), (std::vector<studies::CauseRun>{{0, 3}}));
    cases.fixed[2] = "-300";
    rows = studies::solveBalanceSweep(cases);
    EXPECT_EQ(studies::balanceGaps(rows), (std::vector<studies::CauseRun>{{0, 3}, {3, 5}}));
    EXPECT_EQ(studies::balanceFailureSummary(rows),
              "5 of 5 points have no answer where the balance closes: 3 × The wall's thermal "
              "resistance R must be above 0 m²·K/W. 2 × The inside lies at or below 0 K, where "
              "the wall's energy balance has no answer.");
}

// Columns give inside 25, 50, 75 and 100; rows give ambient 25, -137.5 and -300. Cells run row by
// row, so cell 3 is the first row's last column and cell 8 the third row's first.
TEST(BalanceGrid, CellsAreTheBalanceRowsOfTheirCases)
{
    // Inside across to 100, ambient up from 25, at R 0.5: the corner is the check's 38.63 °C
    // and 122.74 W; every cell shows what its own row shows, the refused ones its error.
    studies::GridCases cases;
    cases.across = Varied::Inside;
    cases.acrossFrom = 25;
    cases.acrossTo = 100;
    cases.columns = 4;
    cases.up = Varied::Ambient;
    cases.upFrom = 25;
    cases.upTo = -300;
    cases.rows = 3;
    cases.fixed = {"", "0.9", ""};
    cases.answer = studies::Answer::Balance;
    cases.figures.R = 0.5;
    studies::SweepProgress progress;
    const studies::Grid grid = studies::solveGrid(cases, 2, progress);
    ASSERT_EQ(grid.cells.size(), 12u);
    // values()[0] is Ts and values()[1] is Q, formatted as a row shows them.
    EXPECT_EQ(model::formatShown(grid.values(3)[0].value()), "38.63");
    EXPECT_EQ(model::formatShown(grid.values(3)[1].value()), "122.74");
    for (int i = 0; i < 12; ++i) {
        const std::array<std::string, 3> fields = grid.fields(i);
        rows::BalanceRow row;
        rows::solveBalanceRow(row, fields[0], fields[1], fields[2], cases.figures);
        // Solved and unsolved must agree both ways before values or errors are compared.
        ASSERT_EQ(grid.solved(i), row.answered) << i;
        if (!row.answered) {
            EXPECT_EQ(grid.failureLine(i), row.error);
            continue;
        }
        for (std::size_t k = 0; k < row.values.size(); ++k)
            EXPECT_EQ(model::formatShown(grid.values(i)[k].value()),
                      model::formatShown(row.values[k].value()))
                << i << ' ' << k;
    }
    EXPECT_FALSE(grid.solved(8)); // the air at -300 °C
    EXPECT_EQ(grid.failureLine(8),
              "The air lies at or below 0 K, where the wall's energy balance has no answer.");
}

} // namespace
