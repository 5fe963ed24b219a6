/*
 * Turns a sweep into texts for its varied values, solves each case through the batch's row
 * solvers, and groups and words the cases left without an answer. solveSweep sizes its row vector
 * before solveInChunks runs, so each worker writes only the slot of its own index. Any fault
 * empties both row vectors, so callers see full rows or none. The grouping functions read only the
 * finished rows: balanceGaps finds runs of failed rows, groupBalanceCauses folds those runs by
 * error, and the summaries count the groups.
 */
#include "studies/sweep.h"

#include "model/entry.h"
#include "model/shown_number.h"
#include "model/solve_abort.h"
#include "rows/balance_row.h"
#include "rows/case_row.h"
#include "text/failures.h"
#include "text/figures.h"
#include "text/study_answer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>

namespace studies {

namespace {

// The value at 15 significant digits, where that moves it by a billionth of a
// step or less: 0.1 to 0.7 in 7 points then gives 0.2, not 0.19999999999999998.
double tidy(double value, double step)
{
    // 32 characters hold any double written with 15 significant digits, its sign, point and
    // exponent.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                       std::chars_format::general, 15);
    double near = value;
    // When parsing fails, from_chars leaves `near` as `value`, so the original value comes back.
    std::from_chars(digits, written.ptr, near);
    // Each value is rounded only where rounding moves it by at most a billionth of a step. With a
    // step of 0.1 that limit is 1e-10, which takes 0.19999999999999998 to 0.2; a value that needs
    // all 17 digits stays as it is.
    return std::abs(near - value) <= step * 1e-9 ? near : value;
}

} // namespace

std::vector<std::string> sweepTexts(double from, double to, int points)
{
    // Clamping keeps steps at 1 or more, so the divisions below never divide by zero.
    points = std::clamp(points, minPoints, maxPoints);
    const int steps = points - 1;
    // Dividing each end before subtracting keeps the step finite where to - from alone would
    // overflow, as from -1e308 to 1e308.
    const double step = std::abs(to / steps - from / steps);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        // The ends are written exactly as given, and when from equals to every point takes that
        // value.
        double value = i == steps ? to : from;
        if (i > 0 && i < steps && from != to) {
            // Both ends weighted by whole numbers, then one division; where the weights
            // overflow a double, lerp.
            const double weighted = (from * (steps - i) + to * i) / steps;
            // Example: from 0 to 1 in 5 points, steps is 4 and i = 1 gives (0·3 + 1·1)/4 = 0.25.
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

// Under the iteration only the classic wall with no varied figure can be solved. Under the balance
// answer, the fixed figures are checked for soundness.
std::optional<std::string> refusal(const SweepCases& cases)
{
    if (cases.answer == Answer::Iteration) {
        if (cases.variedFigure || !model::isClassic(cases.figures))
            return std::string(text::iterationClassicOnlySentence());
        return std::nullopt;
    }
    // The varied figure is each point's own, refused in its row where it makes no sense.
    model::WallFigures fixed = cases.figures;
    // The varied figure's own entry in cases.figures is replaced by each point's text. It is
    // swapped for the default wall's value, or for T_surr cleared, so that this entry cannot cause
    // a refusal.
    if (cases.variedFigure) {
        const model::WallFigures classic;
        if (*cases.variedFigure == model::Figure::T_surr)
            fixed.T_surr.reset();
        else
            fixed.set(*cases.variedFigure, *classic.get(*cases.variedFigure));
    }
    if (const auto refused = model::firstUnsound(fixed))
        return text::figureFailureSentence(*refused);
    return std::nullopt;
}

std::vector<rows::BalanceRow> solveBalanceSweep(const SweepCases& cases)
{
    // A single worker and a progress that is never cancelled, so every row is solved on the
    // calling thread.
    SweepCases balance = cases;
    balance.answer = Answer::Balance;
    SweepProgress progress;
    return solveSweep(balance, 1, progress).balanceRows;
}

std::vector<rows::CaseRow> solveSweep(const SweepCases& cases)
{
    // Same as above, keeping the iteration's rows.
    SweepProgress progress;
    return solveSweep(cases, 1, progress).rows;
}

SweepRows solveSweep(const SweepCases& cases, int workers, SweepProgress& progress)
{
    SweepRows sweep;
    try {
        const std::vector<std::string> texts = sweepTexts(cases.from, cases.to, cases.points);
        // When a figure varies, -1 matches no input index, so all three inputs come from `fixed`.
        const int varied = cases.variedFigure ? -1 : static_cast<int>(cases.varied);
        if (cases.answer == Answer::Balance) {
            // Sized before any worker starts, so no worker reallocates a vector that another is
            // writing.
            sweep.balanceRows.resize(texts.size());
            sweep.fault = solveInChunks(texts.size(), workers, progress, [&](std::size_t i) {
                // This view points into `texts`, which lives until the solve returns.
                const std::string_view text = texts[i];
                const auto field = [&](int input) -> std::string_view {
                    return input == varied ? text : std::string_view(cases.fixed[input]);
                };
                std::array<std::string_view, 9> figureTexts{};
                // Every figure text except the varied one stays empty, and each row takes its
                // other figures from cases.figures.
                if (cases.variedFigure)
                    figureTexts[static_cast<std::size_t>(*cases.variedFigure)] = text;
                rows::solveBalanceRow(sweep.balanceRows[i], field(0), field(1), field(2),
                                      cases.figures, figureTexts);
            });
        } else {
            sweep.rows.resize(texts.size());
            sweep.fault = solveInChunks(texts.size(), workers, progress, [&](std::size_t i) {
                const std::string& text = texts[i];
                const auto field = [&](int input) -> std::string_view {
                    return input == varied ? std::string_view(text)
                                           : std::string_view(cases.fixed[input]);
                };
                rows::solveRow(sweep.rows[i], field(0), field(1), field(2));
            });
        }
    } catch (const std::bad_alloc&) {
        // Allocation can fail while building `texts` or resizing the rows; that failure becomes a
        // fault and is not thrown.
        sweep.fault = ComputeFault::NoMemory;
    }
    if (sweep.fault != ComputeFault::None) {
        sweep.rows = {}; // no row of a compute that ended short
        sweep.balanceRows = {};
    }
    return sweep;
}

const std::string& variedText(const rows::CaseRow& row, Varied varied)
{
    switch (varied) {
    case Varied::Ambient: return row.ambient;
    case Varied::Emissivity: return row.emissivity;
    case Varied::Inside: return row.inside;
    }
    // Reached only for a value outside the three enumerators.
    return row.emissivity;
}

double variedValue(const rows::CaseRow& row, Varied varied)
{
    return model::readEntry(variedText(row, varied));
}

const std::string& variedText(const rows::BalanceRow& row, Varied varied,
                              std::optional<model::Figure> figure)
{
    // A varied figure takes precedence, and `varied` is not read.
    if (figure)
        return row.figures[static_cast<std::size_t>(*figure)];
    switch (varied) {
    case Varied::Ambient: return row.ambient;
    case Varied::Emissivity: return row.emissivity;
    case Varied::Inside: return row.inside;
    }
    return row.emissivity;
}

double variedValue(const rows::BalanceRow& row, Varied varied, std::optional<model::Figure> figure)
{
    return model::readEntry(variedText(row, varied, figure));
}

// Runs are half-open [first, end). A failed row joins the last run only when it follows directly
// and its error matches that run's first row. Example: answered, A, A, B, answered, A gives [1,3),
// [3,4), [5,6).
std::vector<CauseRun> balanceGaps(const std::vector<rows::BalanceRow>& rows)
{
    std::vector<CauseRun> runs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].answered)
            continue;
        const int at = static_cast<int>(i);
        if (!runs.empty() && runs.back().end == at
            && rows[static_cast<std::size_t>(runs.back().first)].error == rows[i].error)
            runs.back().end = at + 1;
        else
            runs.push_back({at, at + 1});
    }
    return runs;
}

// The groups are found by a linear search on the error text. The stable sort orders them by case
// count, largest first, and groups with equal counts keep the order in which they first appear.
// With the runs above, A holds 3 cases in [1,3) and [5,6), and B holds 1.
std::vector<BalanceCauseGroup> groupBalanceCauses(const std::vector<rows::BalanceRow>& rows)
{
    std::vector<BalanceCauseGroup> groups;
    for (const CauseRun& run : balanceGaps(rows)) {
        const std::string& error = rows[static_cast<std::size_t>(run.first)].error;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&error](const BalanceCauseGroup& g) {
                                      return g.error == error;
                                  });
        if (group == groups.end())
            group = groups.insert(groups.end(), {error, 0, {}});
        group->cases += run.end - run.first;
        group->runs.push_back(run);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const BalanceCauseGroup& a, const BalanceCauseGroup& b) {
                         return a.cases > b.cases;
                     });
    return groups;
}

std::string balanceFailureSummary(const std::vector<rows::BalanceRow>& rows)
{
    std::vector<std::pair<std::string_view, int>> reasons;
    int failed = 0;
    const std::vector<BalanceCauseGroup> groups = groupBalanceCauses(rows);
    for (const BalanceCauseGroup& group : groups) {
        reasons.emplace_back(group.error, group.cases);
        failed += group.cases;
    }
    return text::balanceFailureSummary(failed, static_cast<int>(rows.size()), reasons);
}

std::vector<CauseGroup> groupCauses(const std::vector<rows::CaseRow>& rows)
{
    // An unsolved row that carries no reason is counted as EntryNotANumber, so every unsolved row
    // lands in some group.
    return groupCauses(static_cast<int>(rows.size()),
                       [&rows](int i) -> std::optional<model::AbortReason> {
                           const rows::CaseRow& row = rows[static_cast<std::size_t>(i)];
                           if (row.solved)
                               return std::nullopt;
                           return row.reason.value_or(model::AbortReason::EntryNotANumber);
                       });
}

std::string failureSummary(const std::vector<rows::CaseRow>& rows)
{
    const std::vector<CauseGroup> causes = groupCauses(rows);
    // Failures are counted from the groups, so this count and the causes listed below always
    // agree.
    int failed = 0;
    for (const CauseGroup& cause : causes)
        failed += cause.cases;
    const std::string total = std::to_string(rows.size());
    if (failed == 0)
        return "All " + total + " points have an answer.";
    std::string summary = std::to_string(failed) + " of " + total
                          + (failed == 1 ? " points has no answer: " : " points have no answer: ");
    for (std::size_t i = 0; i < causes.size(); ++i) {
        if (i > 0)
            summary += ", ";
        summary += std::to_string(causes[i].cases);
        summary += ' ';
        summary += text::shortCause(causes[i].cause);
    }
    return summary;
}

} // namespace studies
