/*
 * Solves maps of wall cases with studies::solveGrid under the balance answer, where each axis
 * varies either one of the three inputs or a figure of the wall. Chosen cells are checked against
 * known texts, and refused cells are checked for how they group by cause. It also covers which
 * maps studies::refusal turns away before any solving. gridOf builds the GridCases from two axes,
 * three fixed input texts and optional fixed wall figures; a cell is addressed row by row, and its
 * values come back as shown numbers.
 */
#include "model/shown_number.h"
#include "model/wall_figures.h"
#include "studies/grid.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using model::Figure;
using studies::Varied;

// One axis of a map: an input or a figure, from `from` to `to` in `steps`.
struct Axis {
    // Exactly one of input and figure is set, by the two helpers below; gridOf copies both.
    std::optional<Varied> input;
    std::optional<Figure> figure;
    double from, to;
    int steps;
};

Axis input(Varied v, double from, double to, int steps)
{
    return {v, std::nullopt, from, to, steps};
}

Axis figure(Figure f, double from, double to, int steps)
{
    return {std::nullopt, f, from, to, steps};
}

studies::GridCases gridOf(Axis across, Axis up, std::array<std::string, 3> fixed,
                          model::WallFigures figures = {})
{
    studies::GridCases cases;
    // An axis that varies a figure still fills the input slot, falling back to Ambient across and
    // Inside up, with the figure carried beside it.
    cases.across = across.input.value_or(Varied::Ambient);
    cases.acrossFigure = across.figure;
    cases.acrossFrom = across.from;
    cases.acrossTo = across.to;
    cases.columns = across.steps;
    cases.up = up.input.value_or(Varied::Inside);
    cases.upFigure = up.figure;
    cases.upFrom = up.from;
    cases.upTo = up.to;
    cases.rows = up.steps;
    // The texts for air, emissivity and inside, in that order, left empty for an input that an
    // axis varies, as in {"25", "0.9", ""} with inside up.
    cases.fixed = std::move(fixed);
    // Every map made here asks for the balance answer; the refusal test switches some to Iteration
    // afterwards.
    cases.answer = studies::Answer::Balance;
    cases.figures = figures;
    return cases;
}

model::WallFigures wall(std::initializer_list<std::pair<Figure, double>> figures)
{
    // Each pair is set on a default WallFigures, so a figure that is not listed keeps its default.
    model::WallFigures made;
    for (const auto& [f, value] : figures)
        made.set(f, value);
    return made;
}

// A map whose cell (`column`, `row`) is one of the balance answer's checks, and what it shows.
struct Check {
    const char* why;
    studies::GridCases cases;
    int column, row;
    const char* Ts;
    const char* Q;
    // Left out where only the surface and the total are checked.
    std::optional<std::array<const char*, 3>> flows;
};

void PrintTo(const Check& c, std::ostream* os)
{
    *os << c.why;
}

class BalanceGrid : public testing::TestWithParam<Check> {};

TEST_P(BalanceGrid, ACellHoldsTheCheckedAnswer)
{
    const Check& c = GetParam();
    studies::SweepProgress progress;
    const studies::Grid grid = studies::solveGrid(c.cases, 3, progress);
    // Cells are stored row after row, so column 4 of row 10 in a 50-column map is index 10 × 50 +
    // 4 = 504.
    const int index = c.row * grid.columns() + c.column;
    // ASSERT stops before the values of an unsolved cell are read, and prints the cell's failure
    // line.
    ASSERT_TRUE(grid.solved(index)) << grid.failureLine(index);
    const std::array<model::ShownNumber, 10> values = grid.values(index);
    // Slot 0 is the surface Ts and slot 1 the total Q; slots 2 to 4 hold the three flows, checked
    // only when the row gives them.
    EXPECT_EQ(model::formatShown(values[0]), c.Ts);
    EXPECT_EQ(model::formatShown(values[1]), c.Q);
    if (c.flows) {
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(model::formatShown(values[2 + k]), (*c.flows)[k]) << k;
    }
    // A balance cell keeps no iteration reason, even for the classic wall that the iteration
    // refuses.
    EXPECT_FALSE(grid.reason(index)) << "the iteration's reasons mean nothing at the balance";
}

INSTANTIATE_TEST_SUITE_P(
    Checks, BalanceGrid,
    testing::Values(Check{"R across, inside up: the insulation study",
                          gridOf(figure(Figure::R, 0.1, 5, 50), input(Varied::Inside, 0, 100, 11),
                                 {"25", "0.9", ""}),
                          4,
                          10,
                          "38.63",
                          "122.74",
                          {{"0.41", "43.51", "78.82"}}},
                    Check{"R across with L and g fixed",
                          gridOf(figure(Figure::R, 0.1, 5, 50), input(Varied::Inside, 0, 100, 11),
                                 {"25", "0.9", ""}, wall({{Figure::L, 2.5}, {Figure::g, 9.81}})),
                          4, 10, "38.67", "122.66", std::nullopt},
                    Check{"surroundings across, emissivity up",
                          gridOf(figure(Figure::T_surr, -40, 40, 9),
                                 input(Varied::Emissivity, 0, 0.9, 10), {"25", "", "100"}),
                          5, 9, "57.73", "422.7", std::nullopt},
                    Check{"area across, inside up",
                          gridOf(figure(Figure::area, 1, 12, 12), input(Varied::Inside, 0, 100, 11),
                                 {"25", "0.9", ""}),
                          11, 10, "60.97", "4683.5", std::nullopt},
                    Check{"the classic wall where the iteration refuses",
                          gridOf(input(Varied::Ambient, -10, 10, 21),
                                 input(Varied::Inside, 20, 40, 3), {"", "0.9", ""}),
                          0,
                          0,
                          "6.96",
                          "130.39",
                          {{"0.51", "60.54", "69.34"}}},
                    Check{"offset across, L up, the air's own figures fixed",
                          gridOf(figure(Figure::offset, 273, 273.15, 2), figure(Figure::L, 1, 3, 3),
                                 {"20", "0.8", "40"},
                                 wall({{Figure::R, 0.3},
                                       {Figure::g, 9.81},
                                       {Figure::k_air, 0.0263},
                                       {Figure::nu, 1.589e-5},
                                       {Figure::Pr, 0.707}})),
                          1, 2, "26.48", "45.06", std::nullopt},
                    Check{"R across, L up: an insulated wall",
                          gridOf(figure(Figure::R, 0.1, 3.5, 35), figure(Figure::L, 0.5, 2.7, 12),
                                 {"0", "0.9", "60"}, wall({{Figure::g, 9.81}, {Figure::area, 10}})),
                          34, 11, "2.67", "163.8", std::nullopt}));

TEST(BalanceGridCauses, RefusedCellsAreGroupedByTheBalancesOwnCauses)
{
    // R -1, 0, 1 across; ambient -300 (below 0 K) and 25 up.
    studies::SweepProgress progress;
    const studies::Grid grid = studies::solveGrid(gridOf(figure(Figure::R, -1, 1, 3),
                                                         input(Varied::Ambient, -300, 25, 2),
                                                         {"", "0.9", "100"}),
                                                  2, progress);
    using text::BalanceCause;
    // With air at -300, R of -1 and 0 are refused, and only R 1 gets to the below-zero cause, so a
    // refused figure is reported ahead of the temperature. With air at 25, only R 1 solves.
    const std::vector<std::optional<BalanceCause>> expected{BalanceCause::FigureRefused,
                                                            BalanceCause::FigureRefused,
                                                            BalanceCause::BelowZeroK,
                                                            BalanceCause::FigureRefused,
                                                            BalanceCause::FigureRefused,
                                                            std::nullopt};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(grid.balanceCause(i), expected[static_cast<std::size_t>(i)]) << i;
    // A group collects one cause's cells into half-open index runs, here {0, 2} and {3, 5} for
    // cells 0, 1, 3 and 4.
    const auto groups = studies::groupBalanceCauses(grid);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].cause, BalanceCause::FigureRefused);
    EXPECT_EQ(groups[0].cases, 4);
    EXPECT_EQ(groups[0].runs, (std::vector<studies::CauseRun>{{0, 2}, {3, 5}}));
    EXPECT_EQ(groups[1].cause, BalanceCause::BelowZeroK);
    // groupCauses covers the iteration's reasons, which balance cells never carry.
    EXPECT_TRUE(studies::groupCauses(grid).empty());
    EXPECT_EQ(grid.failureLine(0), "The wall's thermal resistance R must be above 0 m²·K/W.");
    EXPECT_EQ(grid.failureLine(3), grid.failureLine(0));
    // balanceRow gives the cell's figures as texts; cell 1 has R 0, shown as "0.0".
    EXPECT_EQ(grid.balanceRow(1).figures[0], "0.0");
    // A solved cell has no failure line.
    EXPECT_TRUE(grid.failureLine(5).empty());
}

TEST(BalanceGridRefusal, AMapThatCannotBeSolvedAsAskedSaysWhy)
{
    studies::GridCases figured = gridOf(figure(Figure::R, 0.1, 5, 5),
                                        input(Varied::Inside, 0, 100, 5), {"25", "0.9", ""});
    // A map varying R under the balance answer is accepted, so refusal gives no message.
    EXPECT_FALSE(studies::refusal(figured));

    studies::GridCases iteration = figured;
    iteration.answer = studies::Answer::Iteration;
    const char* classicOnly = "The classic iteration answers the classic wall alone: choose the "
                              "answer where the balance closes to vary a figure of the wall or to "
                              "give other figures.";
    // Under the iteration answer the same map is refused, and solveGrid throws invalid_argument
    // for it instead of solving.
    ASSERT_TRUE(studies::refusal(iteration));
    EXPECT_EQ(*studies::refusal(iteration), classicOnly);
    studies::SweepProgress progress;
    EXPECT_THROW(studies::solveGrid(iteration, 1, progress), std::invalid_argument);

    studies::GridCases other = gridOf(input(Varied::Ambient, 0, 10, 2),
                                      input(Varied::Inside, 0, 100, 2), {"", "0.9", ""},
                                      wall({{Figure::R, 0.5}}));
    // Even with only inputs on the axes, one fixed wall figure such as R 0.5 is enough for the
    // iteration to refuse.
    other.answer = studies::Answer::Iteration;
    EXPECT_EQ(studies::refusal(other).value_or(""), classicOnly);
    other.answer = studies::Answer::Balance;
    EXPECT_FALSE(studies::refusal(other));

    studies::GridCases badFixed = figured;
    badFixed.figures.L = -1;
    // A fixed figure is checked before solving, with its own message.
    EXPECT_EQ(studies::refusal(badFixed).value_or(""), "The wall's height L must be above 0 m.");
    badFixed.figures.L = 1;
    badFixed.figures.R = -1; // R varies: each cell's own
    EXPECT_FALSE(studies::refusal(badFixed));

    studies::GridCases twice = gridOf(figure(Figure::R, 0.1, 5, 2), figure(Figure::R, 0.1, 5, 2),
                                      {"25", "0.9", "100"});
    // The same figure on both axes is refused, whatever the answer.
    EXPECT_EQ(studies::refusal(twice).value_or(""),
              "A map varies two different figures: R cannot go both across and up.");

    // The classic map as it always was.
    studies::GridCases classic = gridOf(input(Varied::Ambient, 0, 10, 2),
                                        input(Varied::Inside, 0, 100, 2), {"", "0.9", ""});
    classic.answer = studies::Answer::Iteration;
    // Two inputs on the axes and no figures is still accepted under the iteration answer.
    EXPECT_FALSE(studies::refusal(classic));
}

} // namespace
