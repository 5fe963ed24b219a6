#include "studies/sweep.h"

#include "model/entry.h"
#include "model/shown_number.h"
#include "model/solve_abort.h"
#include "rows/case_row.h"
#include "text/failures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <thread>

namespace studies {

namespace {

// The value at 15 significant digits, where that moves it by a billionth of a
// step or less: 0.1 to 0.7 in 7 points then gives 0.2, not 0.19999999999999998.
double tidy(double value, double step)
{
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                       std::chars_format::general, 15);
    double near = value;
    std::from_chars(digits, written.ptr, near);
    return std::abs(near - value) <= step * 1e-9 ? near : value;
}

} // namespace

std::vector<std::string> sweepTexts(double from, double to, int points)
{
    points = std::clamp(points, minPoints, maxPoints);
    const int steps = points - 1;
    const double step = std::abs(to / steps - from / steps);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        double value = i == steps ? to : from;
        if (i > 0 && i < steps && from != to) {
            // Both ends weighted by whole numbers, then one division; where the weights
            // overflow a double, lerp.
            const double weighted = (from * (steps - i) + to * i) / steps;
            value = tidy(std::isfinite(weighted) ? weighted
                                                 : std::lerp(from, to, double(i) / steps),
                         step);
        }
        // formatShown writes the shortest digits that read back as this very double, so
        // the batch (and the window) reading this text get exactly the value plotted.
        texts.push_back(model::formatShown(value));
    }
    return texts;
}

std::vector<rows::CaseRow> solveSweep(const SweepCases& cases)
{
    SweepProgress progress;
    return solveSweep(cases, 1, progress);
}

void solveInChunks(int count, int workers, SweepProgress& progress,
                   const std::function<void(int)>& solve)
{
    // Each worker takes the next chunk of cases; every case is solved by one worker only,
    // and its result read after all have been joined.
    constexpr int chunk = 16;
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int start = next.fetch_add(chunk); start < count; start = next.fetch_add(chunk))
            for (int i = start; i < std::min(start + chunk, count); ++i) {
                if (progress.cancel.load(std::memory_order_relaxed))
                    return;
                solve(i);
                progress.done.fetch_add(1, std::memory_order_relaxed);
            }
    };
    std::vector<std::jthread> helpers;
    for (int w = 1; w < std::clamp(workers, 1, std::max(count, 1)); ++w)
        helpers.emplace_back(work);
    work();
    helpers.clear(); // joins them
}

std::vector<rows::CaseRow> solveSweep(const SweepCases& cases, int workers, SweepProgress& progress)
{
    const std::vector<std::string> texts = sweepTexts(cases.from, cases.to, cases.points);
    const int varied = static_cast<int>(cases.varied);
    std::vector<rows::CaseRow> rows(texts.size());
    solveInChunks(static_cast<int>(texts.size()), workers, progress, [&](int i) {
        const std::string& text = texts[static_cast<std::size_t>(i)];
        const auto field = [&](int input) -> std::string_view {
            return input == varied ? std::string_view(text) : std::string_view(cases.fixed[input]);
        };
        rows[static_cast<std::size_t>(i)] = rows::solveRow(field(0), field(1), field(2));
    });
    return rows;
}

const std::string& variedText(const rows::CaseRow& row, Varied varied)
{
    switch (varied) {
    case Varied::Ambient: return row.ambient;
    case Varied::Emissivity: return row.emissivity;
    case Varied::Inside: return row.inside;
    }
    return row.emissivity;
}

double variedValue(const rows::CaseRow& row, Varied varied)
{
    return model::readEntry(variedText(row, varied));
}

std::string failureSummary(const std::vector<rows::CaseRow>& rows)
{
    std::map<model::AbortReason, int> counts;
    int failed = 0;
    for (const rows::CaseRow& row : rows)
        if (!row.solved) {
            ++failed;
            ++counts[row.reason.value_or(model::AbortReason::EntryNotANumber)];
        }
    const std::string total = std::to_string(rows.size());
    if (failed == 0)
        return "All " + total + " points have an answer.";
    // Most frequent cause first; equal counts in the order of the reasons.
    std::vector<std::pair<model::AbortReason, int>> causes(counts.begin(), counts.end());
    std::stable_sort(causes.begin(), causes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string summary = std::to_string(failed) + " of " + total
                          + (failed == 1 ? " points has no answer: " : " points have no answer: ");
    for (std::size_t i = 0; i < causes.size(); ++i) {
        if (i > 0)
            summary += ", ";
        summary += std::to_string(causes[i].second);
        summary += ' ';
        summary += text::shortCause(causes[i].first);
    }
    return summary;
}

} // namespace studies
