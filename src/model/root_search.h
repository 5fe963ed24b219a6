#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace model {

// An evaluation budget far above what Brent's method needs on any bracket a double holds.
inline constexpr int rootSearchBudget = 10'000;

// A point of a bracket: where, the function's value there and what its evaluation left.
template <class Carry>
struct RootPoint {
    double x;
    double f;
    [[no_unique_address]] Carry carry;
};

// Brent's method on [a, b], whose values differ in sign or are zero, one evaluation at a
// time: inverse quadratic or secant steps where they stay well inside the bracket, bisection
// where they do not. A jump of the function at a sign change is converged on like a root.
// step() moves to the next point, whose value and carry the caller fills in at point().x,
// or says the search has ended; root() is then what it found. Taken a step at a time, several
// searches can run side by side, each to the same points as when run alone.
template <class Carry>
class BrentSearch {
public:
    BrentSearch(RootPoint<Carry> a, RootPoint<Carry> b, double tolerance, int budget)
        : a_(a), b_(b), c_(a), d_(b.x - a.x), e_(d_), tolerance_(tolerance), budget_(budget)
    {
        if (a.f == 0) {
            b_ = a;
            ended_ = found_ = true;
        } else if (b.f == 0) {
            ended_ = found_ = true;
        }
    }

    // False once the search has ended: converged, or the budget of evaluations spent.
    bool step()
    {
        if (ended_)
            return false;
        if (spent_ >= budget_) {
            ended_ = true;
            return false;
        }
        if ((b_.f > 0) == (c_.f > 0)) {
            c_ = a_;
            d_ = b_.x - a_.x;
            e_ = d_;
        }
        if (std::abs(c_.f) < std::abs(b_.f)) {
            a_ = b_;
            b_ = c_;
            c_ = a_;
        }
        const double tol = 2 * std::numeric_limits<double>::epsilon() * std::abs(b_.x)
                           + 0.5 * tolerance_;
        const double half = 0.5 * (c_.x - b_.x);
        if (std::abs(half) <= tol || b_.f == 0) {
            ended_ = found_ = true;
            return false;
        }
        if (std::abs(e_) >= tol && std::abs(a_.f) > std::abs(b_.f)) {
            const double s = b_.f / a_.f;
            double p;
            double q;
            if (a_.x == c_.x) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double r = b_.f / c_.f;
                const double t = a_.f / c_.f;
                p = s * (2 * half * t * (t - r) - (b_.x - a_.x) * (r - 1));
                q = (t - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            p = std::abs(p);
            if (2 * p < std::min(3 * half * q - std::abs(tol * q), std::abs(e_ * q))) {
                e_ = d_;
                d_ = p / q;
            } else {
                d_ = half;
                e_ = d_;
            }
        } else {
            d_ = half;
            e_ = d_;
        }
        a_ = b_;
        b_.x += std::abs(d_) > tol ? d_ : std::copysign(tol, half);
        ++spent_;
        return true;
    }

    // The point step() moved to, for its value and carry to be filled in.
    RootPoint<Carry>& point() { return b_; }

    // Ends the search with no root: the point could not be evaluated.
    void fail() { ended_ = true; }

    // The root with its carry, once step() has said the search ended; none where it failed
    // or spent its budget.
    std::optional<RootPoint<Carry>> root() const
    {
        return found_ ? std::optional<RootPoint<Carry>>(b_) : std::nullopt;
    }

private:
    RootPoint<Carry> a_;
    RootPoint<Carry> b_;
    RootPoint<Carry> c_;
    double d_;
    double e_;
    double tolerance_;
    int budget_;
    int spent_ = 0;
    bool ended_ = false;
    bool found_ = false;
};

// The search run alone: evaluate(point) fills in the value and carry at point.x, false when
// it cannot be evaluated, which ends the search with none; so does a budget of evaluations
// spent. The root comes back with its carry.
template <class Carry, class Evaluate>
std::optional<RootPoint<Carry>> brentRoot(RootPoint<Carry> a, RootPoint<Carry> b, double tolerance,
                                          int budget, Evaluate&& evaluate)
{
    BrentSearch<Carry> search(a, b, tolerance, budget);
    while (search.step())
        if (!evaluate(search.point()))
            return std::nullopt;
    return search.root();
}

} // namespace model
