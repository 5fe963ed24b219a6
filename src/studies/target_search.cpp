/*
 * Finds the values of one unknown at which a figure of the balance answer meets a target.
 * searchBalanceTarget turns each trial value into a solved balance, and from it a figure plus a
 * state made from the regime and the seam flag. searchTarget scans the range, bisects every change
 * of state down to the tolerance, and records the least and greatest values it sees. For each
 * neighbouring pair whose signs differ, it either records a jump across a seam or refines a root
 * with brentRoot. defaultRange and targetTolerance supply the range and its tolerance.
 */
#include "studies/target_search.h"

#include "model/root_search.h"

#include <algorithm>
#include <cmath>

namespace studies {

namespace {

// A scanned point: where, the figure there (none without an answer) and its state.
struct Scanned {
    double x;
    std::optional<double> value;
    int state;
    // Set on the first point after a bisected change of state. Only such points can be reported as
    // jumps.
    bool afterChange; // the point just past a change of state bisected from the one before
};

// The state of a point without an answer: unlike any a figure has.
inline constexpr int noAnswer = -1;

// The changes of state bisected in one scanned piece; past them the piece is taken as it is.
inline constexpr int maxChangesPerPiece = 8;

// The third member of each model::RootPoint built below is this empty type, so those points carry
// only x and f.
struct Unkept {};

} // namespace

Range defaultRange(Unknown unknown, const model::WallInputs& known)
{
    switch (unknown) {
    case Unknown::ambient: return {known.Tin - 100, known.Tin};
    case Unknown::emissivity: return {0, 1};
    // Example: air at 300 gives 300 to 1000, while air at 1200 gives 1200 to 2200, so `from` stays
    // below `to`.
    case Unknown::inside: return {known.Tinf, known.Tinf < 1000 ? 1000 : known.Tinf + 1000};
    case Unknown::R: return {0.01, 10};
    case Unknown::L: return {0.1, 10};
    case Unknown::g: return {1, 30};
    case Unknown::k_air: return {0.001, 0.1};
    case Unknown::nu: return {1e-6, 1e-4};
    case Unknown::Pr: return {0.1, 10};
    case Unknown::T_surr:
        return {std::min(known.Tinf, known.Tin) - 100, std::max(known.Tinf, known.Tin)};
    case Unknown::area: return {0.01, 1000};
    case Unknown::offset: return {273, 273.15};
    }
    return {0, 1};
}

double exactBalanceValue(text::Quantity quantity, const model::BalanceAnswer& a)
{
    switch (quantity) {
    // The answer holds Ts with the offset added, so subtracting it gives °C.
    case text::Quantity::Ts_out: return a.Ts - a.offset;
    case text::Quantity::Q_total: return a.Qtotal;
    case text::Quantity::Q_cond: return a.Qcond;
    case text::Quantity::Q_conv: return a.Qconv;
    case text::Quantity::Q_rad: return a.Qrad;
    case text::Quantity::share_cond: return a.shareCond;
    case text::Quantity::share_conv: return a.shareConv;
    case text::Quantity::share_rad: return a.shareRad;
    case text::Quantity::h_nc: return a.hnc;
    case text::Quantity::h_rad: return a.hrad;
    }
    return 0;
}

double targetTolerance(Range range)
{
    // Example: the range 0 to 1 gives 1e-9. The tolerance is positive only when from < to.
    return 1e-9 * (range.to - range.from);
}

TargetSearch searchTarget(Range range, double target,
                          const std::function<std::optional<TargetPoint>(double)>& figure)
{
    TargetSearch search;
    const double tolerance = targetTolerance(range);
    // Every call to `figure` is counted. A non-finite value is treated the same as having no
    // answer.
    const auto scan = [&](double x) {
        ++search.evaluations;
        const std::optional<TargetPoint> point = figure(x);
        if (!point || !std::isfinite(point->value))
            return Scanned{x, std::nullopt, noAnswer, false};
        return Scanned{x, point->value, point->state, false};
    };

    std::vector<Scanned> points;
    // Covers the scanned points plus a few from bisection; any more simply grow the vector.
    points.reserve(targetScanPieces + 9);
    Scanned last = scan(range.from);
    points.push_back(last);
    for (int i = 1; i <= targetScanPieces; ++i) {
        // The last point is set to `to` exactly, so rounding in the formula cannot leave it short.
        const double x = i == targetScanPieces
                             ? range.to
                             : range.from + (range.to - range.from) * i / targetScanPieces;
        Scanned next = scan(x);
        // Bisects each change of state between the last point and the next down to the
        // tolerance, a few at most in one piece.
        Scanned from = last;
        // `a` always keeps from's state and `b` a different one. When b's state is not next's,
        // another change remains, and the search continues from b, up to maxChangesPerPiece times.
        for (int changes = 0; from.state != next.state && changes < maxChangesPerPiece; ++changes) {
            Scanned a = from;
            Scanned b = next;
            while (b.x - a.x > tolerance) {
                const Scanned middle = scan(a.x + (b.x - a.x) / 2);
                // Stops once the two ends are adjacent doubles and no point lies strictly between
                // them.
                if (middle.x <= a.x || middle.x >= b.x)
                    break;
                (middle.state == a.state ? a : b) = middle;
            }
            // When `a` never moved it is `from`, which is already in `points`.
            if (a.x != from.x)
                points.push_back(a);
            // When `b` is still `next`, the change lies just before `next`, so `next` carries the
            // mark.
            if (b.x == next.x) {
                next.afterChange = true;
                break;
            }
            b.afterChange = true;
            points.push_back(b);
            from = b;
        }
        points.push_back(next);
        last = next;
    }

    for (const Scanned& p : points)
        if (p.value) {
            search.least = std::min(search.least.value_or(*p.value), *p.value);
            search.greatest = std::max(search.greatest.value_or(*p.value), *p.value);
        }
    // With no value anywhere, the spread is 0, and the loop below finds no pair to test.
    const double spread = search.least ? *search.greatest - *search.least : 0;

    using Point = model::RootPoint<Unkept>;
    const auto evaluate = [&](Point& p) {
        ++search.evaluations;
        const std::optional<TargetPoint> at = figure(p.x);
        if (!at || !std::isfinite(at->value))
            return false;
        p.f = at->value - target;
        return true;
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Scanned& q = points[i];
        if (!q.value)
            continue;
        const double fq = *q.value - target;
        // An exact hit is recorded directly. A neighbour that hits exactly is skipped below, so
        // the same point is not recorded twice.
        if (fq == 0) {
            search.found.push_back(q.x);
            continue;
        }
        if (i == 0 || !points[i - 1].value)
            continue;
        const Scanned& p = points[i - 1];
        const double fp = *p.value - target;
        if (fp == 0 || (fp > 0) == (fq > 0))
            continue;
        // Example: with a spread of 10, a change larger than 1e-5 at a change of state is reported
        // as a jump at the midpoint, and no root is searched there.
        if (q.afterChange && std::abs(*q.value - *p.value) > 1e-6 * spread) {
            search.jumps.push_back({p.x + (q.x - p.x) / 2, *p.value, *q.value});
            continue;
        }
        // When Brent's method finds no root within its budget, the pair adds nothing.
        if (const auto root = model::brentRoot(Point{p.x, fp, {}}, Point{q.x, fq, {}}, tolerance,
                                               model::rootSearchBudget, evaluate))
            search.found.push_back(root->x);
    }
    return search;
}

TargetSearch searchBalanceTarget(Unknown unknown, Range range, text::Quantity quantity,
                                 double target, const model::WallInputs& known,
                                 const model::WallFigures& figures)
{
    // The inputs and figures are copied at each trial value, so no trial sees another's value.
    const auto figure = [&](double x) -> std::optional<TargetPoint> {
        model::WallInputs inputs = known;
        model::WallFigures wall = figures;
        switch (unknown) {
        case Unknown::ambient: inputs.Tinf = x; break;
        case Unknown::emissivity: inputs.Emi = x; break;
        case Unknown::inside: inputs.Tin = x; break;
        case Unknown::R:
        case Unknown::L:
        case Unknown::g:
        case Unknown::k_air:
        case Unknown::nu:
        case Unknown::Pr:
        case Unknown::T_surr:
        case Unknown::area:
        // Every unknown that is not one of the three inputs names a figure, and the trial value is
        // set as that figure.
        case Unknown::offset: wall.set(*model::figureOf(unknown), x); break;
        }
        const model::BalanceOutcome outcome = model::answerAtBalance(inputs, wall);
        if (!outcome.answer)
            return std::nullopt;
        const model::BalanceAnswer& a = *outcome.answer;
        return TargetPoint{exactBalanceValue(quantity, a),
                           static_cast<int>(a.regime) + (a.atSeam ? 3 : 0)};
    };
    return searchTarget(range, target, figure);
}

} // namespace studies
