#pragma once

#include "model/shown_number.h"
#include "model/solve_abort.h"
#include "rows/balance_row.h"
#include "studies/causes.h"
#include "studies/chunks.h"
#include "studies/sweep.h"
#include "text/map_lines.h"

#include <array>
#include <cstdint>
#include <functional>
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
    Answer answer = Answer::Iteration;
    model::WallFigures figures; // the balance answer's wall and air; a varied figure's ignored
    // A figure of the wall varied across or up instead of an input (`across` or `up` is then
    // ignored); the balance answer's alone.
    std::optional<model::Figure> acrossFigure, upFigure;
};

// Why the map cannot be solved as asked, in a sentence, as a sweep's refusal says it: the
// iteration asked of another wall or of a figure varied; a fixed figure that makes no sense;
// one input or figure across and up both. None when it can be.
std::optional<std::string> refusal(const GridCases& cases);

// One case of a map as its compute keeps it, read through Grid: the results as shown, or why
// there are none with the numbers that sentence needs. No row and no text: those are made
// when asked for.
struct GridCell {
    // A solved case's results: the flows as computed, the others as whole multiples of the
    // places they are shown with (a case whose results do not fit keeps them aside, in
    // Grid::spilled, its index in `hundredths[0]`).
    struct Answer {
        std::array<double, 3> flows;                // Q_cond, Q_conv, Q_rad
        std::array<std::int32_t, 4> hundredths;     // Ts_out, Q_total, h_nc, h_rad
        std::array<std::int16_t, 3> tenThousandths; // the three shares
    };
    // A refused case's failure, and where its balance closes, as shown.
    struct Refusal {
        double T2cal, Tinf, Tin; // where the iteration settled, K
        double balanceTs, balanceQ;
        char32_t character;
    };
    union {
        Answer answer;
        Refusal refusal{};
    };
    std::int32_t passes = 0; // the iteration's, or where it settled when refused
    std::uint32_t bits = 0;  // see grid.cpp
};

// A map's cases, solved. The cells go row by row: the first value up the grid with each value
// across, then the next value up, and so on.
struct Grid {
    Varied across = Varied::Ambient;
    Varied up = Varied::Inside;
    std::vector<std::string> acrossTexts, upTexts; // the varied values as the batch reads them
    std::string fixed;                             // the third input as typed
    Answer answer = Answer::Iteration;             // the balance's: no passes, no iteration
    model::WallFigures figures;                    // its wall and air
    std::optional<model::Figure> acrossFigure, upFigure; // a figure varied instead of an input
    std::array<std::string, 3> inputs; // every input as typed; the varied ones are ignored
    std::vector<GridCell> cells;
    std::vector<std::array<model::ShownNumber, 10>> spilled; // results no cell could hold
    ComputeFault fault = ComputeFault::None; // what ended the compute; no cells then

    int columns() const { return static_cast<int>(acrossTexts.size()); }
    int rows() const { return static_cast<int>(upTexts.size()); }
    // The input that stays fixed, where both axes are inputs.
    int fixedInput() const { return 3 - static_cast<int>(across) - static_cast<int>(up); }
    // The three fields of cell `index`, in entry order.
    std::array<std::string, 3> fields(int index) const;
    // The figures' texts of cell `index`: a varied figure's, the others empty.
    std::array<std::string, 9> figureTexts(int index) const;
    // Which figures vary, as the balance rows carry them as columns.
    rows::FigureColumns carried() const;
    // Cell `index` as a row of the balance answer, solved again.
    rows::BalanceRow balanceRow(int index) const;
    // Why cell `index` has no answer at the balance; none when it has one or the map is the
    // iteration's.
    std::optional<text::BalanceCause> balanceCause(int index) const;

    bool solved(int index) const;
    // Why cell `index` has no answer; none when it has one. The iteration's reasons: under the
    // balance answer failureLine alone says why.
    std::optional<model::AbortReason> reason(int index) const;
    // The iteration's passes of a solved cell; 0 otherwise.
    int passes(int index) const;
    // A solved cell's results as shown, in text::resultFields order.
    std::array<model::ShownNumber, 10> values(int index) const;
    // A refused cell's line, as the batch's error column holds it (under the balance answer,
    // as `--answer balance` writes its error).
    std::string failureLine(int index) const;
};

// Every case of the map, solved exactly as the batch solves it (under the balance answer, as
// `--answer balance` does, for the cases' figures), on `workers` threads in chunks of cases. Once
// `progress.cancel` is set the workers stop, and cells are left unsolved. A map of one input across
// and up both is refused (std::invalid_argument, with a sentence). A thread that cannot start or
// memory that runs out ends it with `fault` set and no cells.
Grid solveGrid(const GridCases& cases, int workers, SweepProgress& progress);

// Every cell's row as the batch writes it (the iteration's), solved once more in blocks on
// `workers` threads that are not the calling one, and handed to `take` in the order of the cells on
// the calling thread. None past a fault, which is returned.
ComputeFault forEachRow(const Grid& grid, int workers,
                        const std::function<void(const rows::CaseRow&)>& take);
// The same under the balance answer: every cell's row as `--answer balance` writes it.
ComputeFault forEachBalanceRow(const Grid& grid, int workers,
                               const std::function<void(const rows::BalanceRow&)>& take);

// What a map can draw of a cell: one of the results (text::Quantity, in order), or the
// iteration's passes.
inline constexpr int figureCount = 11;
inline constexpr int passesFigure = 10;
std::optional<double> figureValue(const Grid& grid, int index, int figure);

// The cells without an answer by cause, in runs along the map's rows: the iteration's reasons,
// or under the balance answer the balance's causes (groupCauses then has none).
std::vector<CauseGroup> groupCauses(const Grid& grid);
std::vector<CauseGroupOf<text::BalanceCause>> groupBalanceCauses(const Grid& grid);

} // namespace studies
