#include "model/balance.h"

#include "model/cube_root.h"
#include "model/root_search.h"
#include "model/wall_constants.h"

#include <cmath>

namespace model {

using namespace constants;

namespace {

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
        Nu = 0.1 * cubeRoot(Ra);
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

    using Point = RootPoint<SurfaceLoss>;
    int evaluations = 0;
    // Heat conducted in minus heat given off at p.x, positive while the surface could be warmer,
    // kept with the loss, so the root found is not evaluated again; false once NaN.
    const auto point = [&](Point& p) {
        ++evaluations;
        p.carry = lossAt(p.x, Tinf, Emi);
        p.f = (Tin - p.x) / wallResistance - ((p.carry.Qcond + p.carry.Qconv) + p.carry.Qrad);
        return !std::isnan(p.f);
    };

    // The search starts from the air's end of the bracket.
    Point a{Tinf, 0, {}};
    Point b{Tin, 0, {}};
    if (!point(a))
        return std::nullopt;
    if (Tin == Tinf)
        b = a;
    else if (!point(b))
        return std::nullopt;
    if (a.f != 0 && b.f != 0 && (a.f > 0) == (b.f > 0))
        return std::nullopt;
    const std::optional<Point> root = brentRoot(a, b, balanceTolerance,
                                                rootSearchBudget - evaluations, point);
    if (!root)
        return std::nullopt;
    return WallBalance{root->x,           (Tin - root->x) / wallResistance,
                       root->carry.Qcond, root->carry.Qconv,
                       root->carry.Qrad,  evaluations};
}

double wallConduction(const WallSolution& solution)
{
    return (solution.Tin - solution.T2cal) / wallResistance;
}

} // namespace model
