#include "model/balance.h"

#include "model/root_search.h"
#include "model/wall_constants.h"

#include <array>
#include <cmath>
#include <cstddef>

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
        Nu = 0.1 * std::cbrt(Ra);
    const double hnc = Nu * airConductivity;
    const double hrad = (((Emi * stefanBoltzmann) * stefanBoltzmannScale) * (Ts * Ts + Tinf * Tinf))
                        * (Ts + Tinf);
    return {airConductivity * (Ts - Tinf), hnc * (Ts - Tinf), hrad * (Ts - Tinf)};
}

using Point = RootPoint<SurfaceLoss>;
using Search = BrentSearch<SurfaceLoss>;

// One wall's imbalance, heat in minus heat given off, evaluated point by point between the
// air and the inside.
class Imbalance {
public:
    explicit Imbalance(const WallInputs& inputs)
        : Tinf_(inputs.Tinf + kelvinOffset), Tin_(inputs.Tin + kelvinOffset), Emi_(inputs.Emi)
    {
    }

    // Heat conducted in minus heat given off at p.x, positive while the surface could be
    // warmer, kept with the loss, so the root found is not evaluated again; false once NaN.
    bool evaluate(Point& p)
    {
        ++evaluations_;
        p.carry = lossAt(p.x, Tinf_, Emi_);
        p.f = (Tin_ - p.x) / wallResistance - ((p.carry.Qcond + p.carry.Qconv) + p.carry.Qrad);
        return !std::isnan(p.f);
    }

    // The search from the air's end of the bracket, its ends evaluated; none where the
    // balance cannot be searched for.
    std::optional<Search> search()
    {
        if (!(Tinf_ > 0 && Tin_ > 0) || !std::isfinite(Emi_))
            return std::nullopt;
        Point a{Tinf_, 0, {}};
        Point b{Tin_, 0, {}};
        if (!evaluate(a))
            return std::nullopt;
        if (Tin_ == Tinf_)
            b = a;
        else if (!evaluate(b))
            return std::nullopt;
        if (a.f != 0 && b.f != 0 && (a.f > 0) == (b.f > 0))
            return std::nullopt;
        return Search(a, b, balanceTolerance, rootSearchBudget - evaluations_);
    }

    // The balance at the root the search ended on, if it found one.
    std::optional<WallBalance> balanceAt(const std::optional<Point>& root) const
    {
        if (!root)
            return std::nullopt;
        return WallBalance{root->x,           (Tin_ - root->x) / wallResistance,
                           root->carry.Qcond, root->carry.Qconv,
                           root->carry.Qrad,  evaluations_};
    }

private:
    double Tinf_;
    double Tin_;
    double Emi_;
    int evaluations_ = 0;
};

// One more step of a search whose point was just evaluated (or could not be): false once it
// has ended.
bool stepOn(Search& search, bool evaluated)
{
    if (!evaluated) {
        search.fail();
        return false;
    }
    return search.step();
}

} // namespace

std::optional<WallBalance> closeBalance(const WallInputs& inputs)
{
    Imbalance wall(inputs);
    std::optional<Search> search = wall.search();
    if (!search)
        return std::nullopt;
    for (bool open = search->step(); open;)
        open = stepOn(*search, wall.evaluate(search->point()));
    return wall.balanceAt(search->root());
}

std::array<std::optional<WallBalance>, balanceLanes>
closeBalances(const std::array<WallInputs, balanceLanes>& inputs)
{
    Imbalance first(inputs[0]);
    Imbalance second(inputs[1]);
    std::optional<Search> one = first.search();
    std::optional<Search> other = second.search();
    bool oneOpen = one && one->step();
    bool otherOpen = other && other->step();
    // Both points evaluated together: the two chains of divisions and roots are independent,
    // so the processor overlaps what one search alone would wait on.
    while (oneOpen && otherOpen) {
        const bool oneEvaluated = first.evaluate(one->point());
        const bool otherEvaluated = second.evaluate(other->point());
        oneOpen = stepOn(*one, oneEvaluated);
        otherOpen = stepOn(*other, otherEvaluated);
    }
    while (oneOpen)
        oneOpen = stepOn(*one, first.evaluate(one->point()));
    while (otherOpen)
        otherOpen = stepOn(*other, second.evaluate(other->point()));
    return {one ? first.balanceAt(one->root()) : std::nullopt,
            other ? second.balanceAt(other->root()) : std::nullopt};
}

double wallConduction(const WallSolution& solution)
{
    return (solution.Tin - solution.T2cal) / wallResistance;
}

} // namespace model
