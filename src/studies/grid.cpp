#include "studies/grid.h"

#include "rows/case_row.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace studies {

std::array<std::string, 3> Grid::fields(int index) const
{
    std::array<std::string, 3> fields;
    fields[static_cast<std::size_t>(across)] =
        acrossTexts[static_cast<std::size_t>(index % columns())];
    fields[static_cast<std::size_t>(up)] = upTexts[static_cast<std::size_t>(index / columns())];
    fields[static_cast<std::size_t>(fixedInput())] = fixed;
    return fields;
}

Grid solveGrid(const GridCases& cases, int workers, SweepProgress& progress)
{
    Grid grid;
    grid.across = cases.across;
    grid.up = cases.up;
    grid.acrossTexts = sweepTexts(cases.acrossFrom, cases.acrossTo,
                                  std::clamp(cases.columns, minSteps, maxSteps));
    grid.upTexts = sweepTexts(cases.upFrom, cases.upTo, std::clamp(cases.rows, minSteps, maxSteps));
    grid.fixed = cases.fixed[static_cast<std::size_t>(grid.fixedInput())];
    const int columns = grid.columns();
    grid.cells.resize(static_cast<std::size_t>(columns) * grid.upTexts.size());
    const int across = static_cast<int>(cases.across);
    const int up = static_cast<int>(cases.up);
    solveInChunks(static_cast<int>(grid.cells.size()), workers, progress, [&](int i) {
        std::string_view fields[3];
        fields[across] = grid.acrossTexts[static_cast<std::size_t>(i % columns)];
        fields[up] = grid.upTexts[static_cast<std::size_t>(i / columns)];
        fields[grid.fixedInput()] = grid.fixed;
        // Each thread keeps one row's strings for all the cases it solves.
        thread_local rows::CaseRow row;
        rows::solveRow(row, fields[0], fields[1], fields[2]);
        GridCell& cell = grid.cells[static_cast<std::size_t>(i)];
        cell.solved = row.solved;
        cell.reason = row.reason;
        cell.passes = row.passes;
        cell.values = row.values;
        rows::appendRow(cell.row, row, rows::Format::Csv);
    });
    return grid;
}

std::optional<double> figureValue(const GridCell& cell, int figure)
{
    if (!cell.solved || figure < 0 || figure >= figureCount)
        return std::nullopt;
    if (figure == passesFigure)
        return cell.passes;
    return cell.values[static_cast<std::size_t>(figure)].value();
}

std::vector<std::pair<model::AbortReason, int>> causeCounts(const std::vector<GridCell>& cells)
{
    std::map<model::AbortReason, int> counts;
    for (const GridCell& cell : cells)
        if (!cell.solved)
            ++counts[cell.reason.value_or(model::AbortReason::EntryNotANumber)];
    // Most frequent first; equal counts in the order of the reasons.
    std::vector<std::pair<model::AbortReason, int>> causes(counts.begin(), counts.end());
    std::stable_sort(causes.begin(), causes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return causes;
}

} // namespace studies
