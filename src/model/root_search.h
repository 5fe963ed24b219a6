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

// Brent's method on [a, b], whose values differ in sign or are zero: inverse quadratic or
// secant steps where they stay well inside the bracket, bisection where they do not. A jump
// of the function at a sign change is converged on like a root. evaluate(point) fills in the
// value and carry at point.x, false when it cannot be evaluated, which ends the search with
// none; so does a budget of evaluations spent. The root comes back with its carry.
template <class Carry, class Evaluate>
std::optional<RootPoint<Carry>> brentRoot(RootPoint<Carry> a, RootPoint<Carry> b, double tolerance,
                                          int budget, Evaluate&& evaluate)
{
    if (a.f == 0)
        return a;
    if (b.f == 0)
        return b;
    RootPoint<Carry> c = a;
    double d = b.x - a.x;
    double e = d;
    for (int spent = 0; spent < budget;) {
        if ((b.f > 0) == (c.f > 0)) {
            c = a;
            d = b.x - a.x;
            e = d;
        }
        if (std::abs(c.f) < std::abs(b.f)) {
            a = b;
            b = c;
            c = a;
        }
        const double tol = 2 * std::numeric_limits<double>::epsilon() * std::abs(b.x)
                           + 0.5 * tolerance;
        const double half = 0.5 * (c.x - b.x);
        if (std::abs(half) <= tol || b.f == 0)
            return b;
        if (std::abs(e) >= tol && std::abs(a.f) > std::abs(b.f)) {
            const double s = b.f / a.f;
            double p;
            double q;
            if (a.x == c.x) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double r = b.f / c.f;
                const double t = a.f / c.f;
                p = s * (2 * half * t * (t - r) - (b.x - a.x) * (r - 1));
                q = (t - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            p = std::abs(p);
            if (2 * p < std::min(3 * half * q - std::abs(tol * q), std::abs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        b.x += std::abs(d) > tol ? d : std::copysign(tol, half);
        ++spent;
        if (!evaluate(b))
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace model
