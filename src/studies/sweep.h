#pragma once

#include <array>
#include <atomic>
#include <functional>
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

// What a sweep solved off the window's thread shares with that thread: a flag that
// stops it between two cases, and how many cases are solved so far.
struct SweepProgress {
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
};

// Calls `solve(i)` for each case i below `count` on `workers` threads (the calling one among
// them), each taking the next chunk of cases, and counts each in `progress`. Once
// `progress.cancel` is set the workers stop after the case each is on.
void solveInChunks(int count, int workers, SweepProgress& progress,
                   const std::function<void(int)>& solve);

// The same rows, solved on `workers` threads (the calling one among them) in chunks of
// cases and put back in order. Once `progress.cancel` is set the workers stop after the
// case each is on, and the rows returned are incomplete.
std::vector<rows::CaseRow> solveSweep(const SweepCases& cases, int workers,
                                      SweepProgress& progress);

// The varied input's value of a row, as the batch read it.
double variedValue(const rows::CaseRow& row, Varied varied);

// The varied input's field of a row, as given.
const std::string& variedText(const rows::CaseRow& row, Varied varied);

// "12 of 50 points have no answer: 8 no convection correlation, 4 did not settle",
// or "All 50 points have an answer."
std::string failureSummary(const std::vector<rows::CaseRow>& rows);

} // namespace studies
