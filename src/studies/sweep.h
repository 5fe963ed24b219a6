#pragma once

#include "model/wall_figures.h"
#include "rows/balance_row.h"
#include "studies/causes.h"
#include "studies/chunks.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rows {
struct CaseRow;
}

namespace studies {

// The input a sweep varies, in entry order.
enum class Varied { Ambient, Emissivity, Inside };

// The answer a study gives: the classic iteration's, as SOLVE finds it for the classic wall,
// or every figure where the wall's energy balance closes, for any wall.
enum class Answer { Iteration, Balance };

inline constexpr int minPoints = 2;
inline constexpr int maxPoints = 10'000;

// A sweep: the varied input from `from` to `to` in `points` evenly spaced
// values, the other two inputs as typed.
struct SweepCases {
    Varied varied = Varied::Emissivity;
    double from = 0;
    double to = 1;
    int points = 50;
    std::array<std::string, 3> fixed; // ambient, emissivity, inside; the varied one is ignored
    // A figure of the wall varied instead of an input (`varied` is then ignored); the balance
    // answer's alone.
    std::optional<model::Figure> variedFigure;
    Answer answer = Answer::Iteration;
    model::WallFigures figures; // the balance answer's wall and air; the varied figure's ignored
};

// The varied values as texts, first `from`, last `to`, evenly spaced between.
std::vector<std::string> sweepTexts(double from, double to, int points);

// Why the sweep cannot be solved as asked, in a sentence: the iteration asked of another wall
// than the classic one, or of a figure varied; a fixed figure that makes no sense. None when
// it can be.
std::optional<std::string> refusal(const SweepCases& cases);

// Every case of the sweep, solved exactly as the batch solves it, in order (the iteration's
// rows; the balance's under Answer::Balance).
std::vector<rows::CaseRow> solveSweep(const SweepCases& cases);
std::vector<rows::BalanceRow> solveBalanceSweep(const SweepCases& cases);

// A sweep's rows, or none with the fault that ended its compute.
struct SweepRows {
    std::vector<rows::CaseRow> rows;           // under Answer::Iteration
    std::vector<rows::BalanceRow> balanceRows; // under Answer::Balance, as `--answer balance`
    ComputeFault fault = ComputeFault::None;
};

// The same rows, solved on `workers` threads (the calling one among them) in chunks of
// cases and put back in order. Once `progress.cancel` is set the workers stop after the
// case each is on, and the rows returned are incomplete.
SweepRows solveSweep(const SweepCases& cases, int workers, SweepProgress& progress);

// The varied input's value of a row, as the batch read it.
double variedValue(const rows::CaseRow& row, Varied varied);

// The varied input's field of a row, as given.
const std::string& variedText(const rows::CaseRow& row, Varied varied);

// The varied input's or figure's field of a balance row, as given, and its value.
const std::string& variedText(const rows::BalanceRow& row, Varied varied,
                              std::optional<model::Figure> figure);
double variedValue(const rows::BalanceRow& row, Varied varied, std::optional<model::Figure> figure);

// The rows without an answer by cause, in runs of neighbouring points.
std::vector<CauseGroup> groupCauses(const std::vector<rows::CaseRow>& rows);

// Neighbouring balance rows without an answer for one reason: the first's error says it.
std::vector<CauseRun> balanceGaps(const std::vector<rows::BalanceRow>& rows);

// The balance rows without an answer by reason (a row's error), each with its runs of
// neighbouring points: the most frequent first, equal counts in the order they first come.
struct BalanceCauseGroup {
    std::string error;
    int cases = 0;
    std::vector<CauseRun> runs;
};
std::vector<BalanceCauseGroup> groupBalanceCauses(const std::vector<rows::BalanceRow>& rows);

// "2 of 50 points have no answer where the balance closes: 2 The wall's thermal resistance R
// must be above 0 m²·K/W.", or "All 50 points have an answer where the balance closes."
std::string balanceFailureSummary(const std::vector<rows::BalanceRow>& rows);

// "12 of 50 points have no answer: 8 no convection correlation, 4 did not settle",
// or "All 50 points have an answer."
std::string failureSummary(const std::vector<rows::CaseRow>& rows);

} // namespace studies
