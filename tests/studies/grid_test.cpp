/*
 * Checks studies::solveGrid, which solves a map of cases: two of the three inputs step across the
 * columns and up the rows, and the third stays at a fixed text. It checks the map against
 * rows::solveRow, the batch's solution of one case. casesOf turns each Map row into GridCases, and
 * the grid is solved. Each cell's solved flag, passes, reason, failure line and ten results are
 * then compared with a row solved from that cell's own three fields. forEachRow must then rebuild
 * the same rows in cell order. Further tests cover refusing one input varied both ways, results
 * kept aside in spilled, and the cell's size.
 */
#include "studies/grid.h"

#include "model/shown_number.h"
#include "rows/case_row.h"
#include "text/map_lines.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using studies::Varied;

// One map: the input stepped across with its range and column count, the input stepped up with its
// range and row count, and the text of the remaining input; why only names the case in failure
// output.
struct Map {
    const char* why;
    Varied across;
    double acrossFrom, acrossTo;
    int columns;
    Varied up;
    double upFrom, upTo;
    int rows;
    const char* fixed;
};

void PrintTo(const Map& m, std::ostream* os)
{
    *os << m.why;
}

studies::GridCases casesOf(const Map& m)
{
    studies::GridCases cases;
    cases.across = m.across;
    cases.acrossFrom = m.acrossFrom;
    cases.acrossTo = m.acrossTo;
    cases.columns = m.columns;
    cases.up = m.up;
    cases.upFrom = m.upFrom;
    cases.upTo = m.upTo;
    cases.rows = m.rows;
    // The fixed text goes to slot 3 less the enum values of the two varied inputs, which picks the
    // third input only while the three values sum to 3; the other two slots keep their default
    // text.
    cases.fixed[static_cast<std::size_t>(3 - static_cast<int>(m.across) - static_cast<int>(m.up))] =
        m.fixed;
    return cases;
}

// Equal only with the same whole-zero flag and the same bits, so 0 and -0 differ and a NaN matches
// only a NaN of the same bits: the cell must give back the batch's double exactly.
bool sameNumber(model::ShownNumber a, model::ShownNumber b)
{
    return a.isWholeZero() == b.isWholeZero()
           && std::bit_cast<std::uint64_t>(a.value()) == std::bit_cast<std::uint64_t>(b.value());
}

class SolvesAGrid : public testing::TestWithParam<Map> {};

// Each cell against the batch's row for its three fields: what the cell kept reads back as
// the row has it, to the bit, and its refusal in the batch's words.
TEST_P(SolvesAGrid, EachCellAsTheBatchSolvesItsCase)
{
    const Map& m = GetParam();
    studies::SweepProgress progress;
    const studies::Grid grid = studies::solveGrid(casesOf(m), 3, progress);
    // Bad fixed texts and out-of-range inputs refuse cells, not the grid: every map, even one
    // whose fixed input is no number, must come back with no fault and columns times rows cells,
    // 4,900 for the 70 by 70 map.
    ASSERT_EQ(grid.fault, studies::ComputeFault::None);
    ASSERT_EQ(static_cast<int>(grid.cells.size()), m.columns * m.rows);
    std::vector<rows::CaseRow> expected;
    for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i) {
        const std::array<std::string, 3> fields = grid.fields(i);
        const rows::CaseRow row = rows::solveRow(fields[0], fields[1], fields[2]);
        // ASSERT rather than EXPECT, because the checks below choose the solved or refused branch
        // from the batch's row.
        ASSERT_EQ(grid.solved(i), row.solved) << "cell " << i;
        EXPECT_EQ(grid.passes(i), row.passes) << "cell " << i;
        if (!row.solved) {
            EXPECT_EQ(grid.reason(i), row.reason) << "cell " << i;
            EXPECT_EQ(grid.failureLine(i), row.error) << "cell " << i;
            EXPECT_FALSE(studies::figureValue(grid, i, 0)) << "cell " << i;
        } else {
            EXPECT_FALSE(grid.reason(i)) << "cell " << i;
            const std::array<model::ShownNumber, 10> values = grid.values(i);
            for (std::size_t q = 0; q < values.size(); ++q)
                EXPECT_TRUE(sameNumber(values[q], row.values[q]))
                    << "cell " << i << " result " << q << ": " << model::formatShown(values[q])
                    << " for " << row.texts[q];
            EXPECT_EQ(studies::figureValue(grid, i, studies::passesFigure), row.passes);
        }
        expected.push_back(row);
    }
    // The rows made again when asked, in the order of the cells.
    std::size_t next = 0;
    // Rows are compared by their CSV text, so any written field that differs shows as a string
    // difference; an ASSERT inside the lambda only leaves that call, so the count check after it
    // catches rows made too often or too seldom.
    EXPECT_EQ(studies::forEachRow(grid, 2,
                                  [&](const rows::CaseRow& row) {
                                      ASSERT_LT(next, expected.size());
                                      std::string got, want;
                                      rows::appendRow(got, row, rows::Format::Csv);
                                      rows::appendRow(want, expected[next], rows::Format::Csv);
                                      EXPECT_EQ(got, want) << "row " << next;
                                      ++next;
                                  }),
              studies::ComputeFault::None);
    EXPECT_EQ(next, expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Maps, SolvesAGrid,
    testing::Values(Map{"the map's own ranges, answers and no convection correlation",
                        Varied::Ambient, -150, 50, 9, Varied::Inside, 50, 550, 6, "0.9"},
                    Map{"emissivity across, the shares at their ends", Varied::Emissivity, 0, 1, 11,
                        Varied::Inside, 30, 200, 5, "25"},
                    Map{"inside across and ambient up, below 0 K and out of range", Varied::Inside,
                        -300, 300, 7, Varied::Ambient, -300, 100, 5, "0.5"},
                    Map{"flows of millions of watts, kept aside", Varied::Inside, 1e6, 1e9, 4,
                        Varied::Emissivity, 0, 1, 3, "25"},
                    Map{"beyond a double's square", Varied::Inside, 1e150, 1e160, 3,
                        Varied::Ambient, 0, 1e155, 3, "0.9"},
                    Map{"emissivity far outside 0 to 1", Varied::Emissivity, -1e9, 1e9, 5,
                        Varied::Inside, 20, 120, 3, "25"},
                    Map{"a fixed input that is no number", Varied::Ambient, 0, 10, 2,
                        Varied::Inside, 50, 60, 2, "0.9x"},
                    Map{"a fixed input that is not finite", Varied::Ambient, 0, 10, 2,
                        Varied::Emissivity, 0, 1, 2, "inf"},
                    Map{"a fixed input left empty", Varied::Emissivity, 0, 1, 2, Varied::Inside, 50,
                        60, 2, ""},
                    Map{"more cases than a block of rows made again", Varied::Ambient, -150, 50, 70,
                        Varied::Inside, 50, 550, 70, "0.9"}));

TEST(SolveGrid, RefusesOneInputAcrossAndUp)
{
    // Each input in turn is varied both ways, with all three fixed texts valid, so the clash is
    // the only thing to refuse.
    for (const Varied both : {Varied::Ambient, Varied::Emissivity, Varied::Inside}) {
        studies::GridCases cases;
        cases.across = cases.up = both;
        cases.fixed = {"25", "0.9", "100"};
        studies::SweepProgress progress;
        try {
            studies::solveGrid(cases, 2, progress);
            ADD_FAILURE() << "a map of one input both ways was made";
        } catch (const std::invalid_argument& refused) {
            EXPECT_EQ(refused.what(), text::sameInputsSentence(static_cast<int>(both)));
        }
    }
}

// Results no cell can hold in whole hundredths (Q_total beyond 2^31 of them) are kept aside,
// and read back as the batch has them in the table above.
TEST(SolveGrid, KeepsAsideWhatACellCannotHold)
{
    // The same map as the flows-of-millions-of-watts case. 2^31 hundredths is about 21.47 million
    // W, and the test asks only that some cells are kept aside and not every one.
    studies::GridCases cases = casesOf(
        {"", Varied::Inside, 1e6, 1e9, 4, Varied::Emissivity, 0, 1, 3, "25"});
    studies::SweepProgress progress;
    const studies::Grid grid = studies::solveGrid(cases, 1, progress);
    EXPECT_FALSE(grid.spilled.empty());
    EXPECT_LT(grid.spilled.size(), grid.cells.size());
}

TEST(SolveGrid, KeepsNoRowOfTextInACell)
{
    // Compile-time only: a cell stays below 64 bytes and trivially copyable, and its row texts are
    // made again on demand through fields and forEachRow.
    static_assert(sizeof(studies::GridCell) < 64);
    static_assert(std::is_trivially_copyable_v<studies::GridCell>);
}

} // namespace
