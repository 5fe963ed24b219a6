#pragma once

#include "model/shown_number.h"
#include "model/solve_abort.h"
#include "studies/sweep.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace studies {

inline constexpr int minSteps = 2;
inline constexpr int maxSteps = 500;

// A map: one input varied across the grid and another up it, each from `from` to `to` in
// evenly spaced values, the third input as typed.
struct GridCases {
    Varied across = Varied::Ambient;
    double acrossFrom = 0;
    double acrossTo = 1;
    int columns = 100;
    Varied up = Varied::Inside;
    double upFrom = 0;
    double upTo = 1;
    int rows = 100;
    std::array<std::string, 3> fixed; // ambient, emissivity, inside; the varied two are ignored
};

// One case of a map: what drawing it and reading it need, and its row as the batch writes it.
struct GridCell {
    bool solved = false;
    std::optional<model::AbortReason> reason; // set when not solved
    int passes = 0;
    std::array<model::ShownNumber, 10> values{0.0, 0.0, 0.0, 0.0, 0.0,
                                              0.0, 0.0, 0.0, 0.0, 0.0}; // as rows::CaseRow
    std::string row; // the csv row, with its line end
};

// A map's cases, solved. The cells go row by row: the first value up the grid with each value
// across, then the next value up, and so on.
struct Grid {
    Varied across = Varied::Ambient;
    Varied up = Varied::Inside;
    std::vector<std::string> acrossTexts, upTexts; // the varied values as the batch reads them
    std::string fixed;                             // the third input as typed
    std::vector<GridCell> cells;

    int columns() const { return static_cast<int>(acrossTexts.size()); }
    int rows() const { return static_cast<int>(upTexts.size()); }
    // The input that stays fixed.
    int fixedInput() const { return 3 - static_cast<int>(across) - static_cast<int>(up); }
    // The three fields of cell `index`, in entry order.
    std::array<std::string, 3> fields(int index) const;
};

// Every case of the map, solved exactly as the batch solves it, on `workers` threads in chunks
// of cases. Once `progress.cancel` is set the workers stop, and cells are left unsolved.
Grid solveGrid(const GridCases& cases, int workers, SweepProgress& progress);

// What a map can draw of a cell: one of the results (text::Quantity, in order), or the
// iteration's passes.
inline constexpr int figureCount = 11;
inline constexpr int passesFigure = 10;
std::optional<double> figureValue(const GridCell& cell, int figure);

// The causes of the cells without an answer and how many each, the most frequent first.
std::vector<std::pair<model::AbortReason, int>> causeCounts(const std::vector<GridCell>& cells);

} // namespace studies
