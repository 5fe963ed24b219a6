#pragma once

#include "studies/causes.h"
#include "studies/chunks.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rows {
struct CaseRow;
}

namespace studies {

// The input a sweep varies, in entry order.
enum class Varied { Ambient, Emissivity, Inside };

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
};

// The varied values as texts, first `from`, last `to`, evenly spaced between.
std::vector<std::string> sweepTexts(double from, double to, int points);

// Every case of the sweep, solved exactly as the batch solves it, in order.
std::vector<rows::CaseRow> solveSweep(const SweepCases& cases);

// A sweep's rows, or none with the fault that ended its compute.
struct SweepRows {
    std::vector<rows::CaseRow> rows;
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

// The rows without an answer by cause, in runs of neighbouring points.
std::vector<CauseGroup> groupCauses(const std::vector<rows::CaseRow>& rows);

// "12 of 50 points have no answer: 8 no convection correlation, 4 did not settle",
// or "All 50 points have an answer."
std::string failureSummary(const std::vector<rows::CaseRow>& rows);

} // namespace studies
