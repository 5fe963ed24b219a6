#include "model/balance.h"

#include "model/wall_constants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace model {

using namespace constants;

namespace {

// An evaluation budget far above what Brent's method needs on any bracket a double holds.
inline constexpr int maxEvaluations = 10'000;

struct SurfaceLoss {
    double Qcond; // W, conduction through the air
    double Qconv; // W, natural convection
    double Qrad;  // W, radiation
};

// What a surface at Ts gives off, with the iteration's correlations evaluated at Ts:
// the Rayleigh number by its magnitude (a cold wall carries the same layer, flowing
// down) and no convection outside both ranges.
SurfaceLoss lossAt(double Ts, double Tinf, double Emi)
{
    const double Tf = (Ts + Tinf) / 2;
    const double beta = 1 / Tf;
    const double Gr = ((gL3 * beta) * (Ts - Tinf)) / kinematicViscositySquared;
    const double Ra = std::abs(Gr * prandtl);
    double Nu = 0;
    // The iteration's correlations, their powers taken by roots: the check needs the
    // balance to its tolerance, not the iteration's last bit, and a root costs far less.
    if (Ra > laminarLow && Ra < laminarHigh)
        Nu = 0.59 * std::sqrt(std::sqrt(Ra));
    else if (Ra > laminarHigh && Ra < turbulentHigh)
        Nu = 0.1 * std::cbrt(Ra);
    const double hnc = Nu * airConductivity;
    const double hrad = (((Emi * stefanBoltzmann) * stefanBoltzmannScale) * (Ts * Ts + Tinf * Tinf))
                        * (Ts + Tinf);
    return {airConductivity * (Ts - Tinf), hnc * (Ts - Tinf), hrad * (Ts - Tinf)};
}

} // namespace

std::optional<WallBalance> closeBalance(const WallInputs& inputs)
{
    const double Tinf = inputs.Tinf + kelvinOffset;
    const double Tin = inputs.Tin + kelvinOffset;
    const double Emi = inputs.Emi;
    if (!(Tinf > 0 && Tin > 0) || !std::isfinite(Emi))
        return std::nullopt;

    int evaluations = 0;
    bool unevaluable = false;
    SurfaceLoss last{}; // the loss at the surface evaluated last
    // Heat conducted in minus heat given off: positive while the surface could be warmer.
    const auto imbalance = [&](double Ts) {
        ++evaluations;
        last = lossAt(Ts, Tinf, Emi);
        const double f = (Tin - Ts) / wallResistance - ((last.Qcond + last.Qconv) + last.Qrad);
        if (std::isnan(f))
            unevaluable = true;
        return f;
    };
    // Every point of the bracket keeps the loss it was evaluated with, so the root found is
    // not evaluated again.
    const auto closedAt = [&](double Ts, const SurfaceLoss& loss) -> std::optional<WallBalance> {
        return WallBalance{Ts,         (Tin - Ts) / wallResistance,
                           loss.Qcond, loss.Qconv,
                           loss.Qrad,  evaluations};
    };

    // Brent's method: inverse quadratic or secant steps where they stay well inside the
    // bracket, bisection where they do not. A jump of the correlations at a sign change
    // is converged on like a root.
    double a = Tinf;
    double b = Tin;
    double fa = imbalance(a);
    SurfaceLoss la = last;
    double fb = Tin == Tinf ? fa : imbalance(b);
    SurfaceLoss lb = last;
    if (unevaluable)
        return std::nullopt;
    if (fa == 0)
        return closedAt(a, la);
    if (fb == 0)
        return closedAt(b, lb);
    if ((fa > 0) == (fb > 0))
        return std::nullopt;

    double c = a;
    double fc = fa;
    SurfaceLoss lc = la;
    double d = b - a;
    double e = d;
    while (evaluations < maxEvaluations) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            lc = la;
            d = b - a;
            e = d;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
            la = lb;
            lb = lc;
            lc = la;
        }
        const double tol = 2 * std::numeric_limits<double>::epsilon() * std::abs(b)
                           + 0.5 * balanceTolerance;
        const double half = 0.5 * (c - b);
        if (std::abs(half) <= tol || fb == 0)
            return closedAt(b, lb);
        if (std::abs(e) >= tol && std::abs(fa) > std::abs(fb)) {
            const double s = fb / fa;
            double p;
            double q;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double r = fb / fc;
                const double t = fa / fc;
                p = s * (2 * half * t * (t - r) - (b - a) * (r - 1));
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
        fa = fb;
        la = lb;
        b += std::abs(d) > tol ? d : std::copysign(tol, half);
        fb = imbalance(b);
        lb = last;
        if (unevaluable)
            return std::nullopt;
    }
    return std::nullopt;
}

double wallConduction(const WallSolution& solution)
{
    return (solution.Tin - solution.T2cal) / wallResistance;
}

} // namespace model
