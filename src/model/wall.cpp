/*
 * Finds the outside surface temperature of a wall heated from inside by iterating its energy
 * balance, then splits the settled surface's loss into heat flows and their shares.
 * tryFindSurfaceTemperature works in kelvin. Each pass takes a film temperature, the Grashof and
 * Rayleigh numbers, a convection coefficient from the Rayleigh range and a radiation coefficient,
 * and from them the surface the balance gives. The next guess is the mean of the assumed and
 * computed surfaces. tryComputeHeatFlows reads only the WallSolution the iteration returns, and
 * the plain variants throw any SolveAbort.
 */
#include "model/wall.h"

#include "model/shown_number.h"
#include "model/wall_constants.h"

#include <algorithm>
#include <cmath>

namespace model {

using namespace constants;

namespace {

// A square that overflows from a finite value is a failure; inf² and nan² are not.
bool squareOverflowed(double x, double square)
{
    return std::isinf(square) && std::isfinite(x);
}

} // namespace

OrAbort<WallSolution> tryFindSurfaceTemperature(const WallInputs& inputs)
{
    // The first guess is scaled while the ambient is still in °C and only then moved to kelvin: an
    // ambient of 20 °C gives 2·20 + 273 = 313 K.
    double T2assumed = startFactor * inputs.Tinf;
    const double Tinf = inputs.Tinf + kelvinOffset;
    const double Tin = inputs.Tin + kelvinOffset;
    T2assumed = T2assumed + kelvinOffset;
    const double Emi = inputs.Emi;
    // Nu keeps the previous pass's value when Ra falls in neither range, so a first pass outside
    // both leaves Nu, and hnc, at zero.
    ShownNumber Nu = ShownNumber::wholeZero();

    for (int pass = 1; pass <= maxPasses; ++pass) {
        const double Tf = (T2assumed + Tinf) / 2;
        if (Tf == 0)
            return SolveAbort(AbortReason::FilmTemperatureZero);
        const double beta = 1 / Tf;
        const double Gr = ((gL3 * beta) * (T2assumed - Tinf)) / kinematicViscositySquared;
        const double Ra = Gr * prandtl; // the Rayleigh number, which picks the correlation
        Correlation correlation = Correlation::None;
        // Both bounds are exclusive, so Ra of exactly 1e9 matches neither branch. A surface colder
        // than the air gives a negative Gr and Ra, which also matches neither.
        if (Ra > laminarLow && Ra < laminarHigh) {
            Nu = 0.59 * std::pow(Ra, 0.25);
            correlation = Correlation::Laminar;
        } else if (Ra > laminarHigh && Ra < turbulentHigh) {
            Nu = 0.1 * std::pow(Ra, oneThird);
            correlation = Correlation::Turbulent;
        }
        const double hnc = Nu.value() * airConductivity;
        const double T2assumedSquared = T2assumed * T2assumed;
        const double TinfSquared = Tinf * Tinf;
        // Squares that are already infinite or NaN pass here; the finite test on T2cal below
        // refuses what they lead to.
        if (squareOverflowed(T2assumed, T2assumedSquared) || squareOverflowed(Tinf, TinfSquared))
            return SolveAbort(AbortReason::SquareTooLarge);
        const double hrad = (((Emi * stefanBoltzmann) * stefanBoltzmannScale)
                             * (T2assumedSquared + TinfSquared))
                            * (T2assumed + Tinf);
        const double RHS = (airConductivity + hnc) * (T2assumed - Tinf) + hrad * (T2assumed - Tinf);
        // The inside temperature less the drop across the wall resistance that the outgoing flux
        // needs.
        double T2cal = ((-1.0 * RHS) * wallResistance) + Tin;
        if (T2assumed == 0)
            return SolveAbort(AbortReason::AssumedTemperatureZero);
        // The change is signed, so any computed surface above the assumed one passes at once.
        // Assuming 313 K and computing 300 K gives 13/313 ≈ 0.042, under 0.05, and the loop
        // settles.
        const double change = (T2assumed - T2cal) / T2assumed;
        if (change < tolerance) {
            // `last` keeps the unrounded T2cal; the returned solution carries the rounded one.
            const LastPass last{T2assumed, Tf, Gr, Ra, correlation, T2cal, change};
            T2cal = roundToPlaces(T2cal, 2).value();
            const SettledSurface settled{T2cal, Tinf, Tin, pass};
            if (!std::isfinite(T2cal) || T2cal <= 0)
                return SolveAbort(AbortReason::BelowAbsoluteZero, settled);
            // Heated only through the wall, the surface lies between the air and the inside;
            // refuse what lies further outside than the iteration's own tolerance.
            const double lo = std::min(Tinf, Tin);
            const double hi = std::max(Tinf, Tin);
            // For Tinf 293 K, Tin 303 K and T2cal 310 K, the upper bound is 303 + 0.05·310 =
            // 318.5, so 310 is accepted.
            if (T2cal > hi + tolerance * T2cal || T2cal < lo - tolerance * T2cal)
                return SolveAbort(AbortReason::SurfaceOutOfRange, settled);
            return WallSolution{T2cal, Tinf, Nu, hnc, hrad, pass, Tin, last};
        }
        // Averaging damps each step, so the guess moves only halfway toward the balance's answer.
        T2assumed = (T2assumed + T2cal) / 2;
    }
    return SolveAbort(AbortReason::DidNotSettle);
}

WallSolution findSurfaceTemperature(const WallInputs& inputs)
{
    return tryFindSurfaceTemperature(inputs).valueOrThrow();
}

double celsius(double kelvin)
{
    return kelvin - kelvinOffset;
}

double outsideSurfaceCelsius(const WallSolution& solution)
{
    return celsius(solution.T2cal);
}

std::string surfaceLine(const WallSolution& solution)
{
    return formatShown(outsideSurfaceCelsius(solution), TextLimit::StandardOutput);
}

OrAbort<HeatFlows> tryComputeHeatFlows(const WallSolution& s)
{
    // A surface below the ambient makes these products negative; they are shown as zero flows.
    const auto clampedAtZero = [](ShownNumber q) { return q < 0 ? ShownNumber::wholeZero() : q; };
    const ShownNumber Qconv = clampedAtZero(roundToPlaces(s.hnc * (s.T2cal - s.Tinf), 2));
    const ShownNumber Qrad = clampedAtZero(roundToPlaces(s.hrad * (s.T2cal - s.Tinf), 2));
    // Nu is zero only when no pass matched a correlation; Qcond below divides by it.
    if (s.Nu == 0)
        return SolveAbort(AbortReason::NoConvectionCorrelation,
                          SettledSurface{s.T2cal, s.Tinf, s.Tin, s.passes});
    // Since hnc is Nu·airConductivity, this is about airConductivity·(T2cal − Tinf), taken from
    // the rounded, clamped Qconv.
    const ShownNumber Qcond = roundToPlaces(Qconv.value() / s.Nu.value(), 2);
    const ShownNumber Qtotal = (Qconv.value() + Qrad.value()) + Qcond.value();
    if (!std::isfinite(Qtotal.value()))
        return SolveAbort(AbortReason::FlowOutOfRange);

    // A zero total leaves every share zero; dividing by one keeps the quotients defined.
    const double divisor = Qtotal == 0 ? 1.0 : Qtotal.value();
    const auto share = [divisor](ShownNumber q) {
        return q == 0 ? ShownNumber::wholeZero() : ShownNumber(q.value() / divisor);
    };
    // The shares follow HeatFlows' field order: conduction, then convection, then radiation.
    return HeatFlows{Qconv, Qrad, Qcond, Qtotal, share(Qcond), share(Qconv), share(Qrad)};
}

HeatFlows computeHeatFlows(const WallSolution& solution)
{
    return tryComputeHeatFlows(solution).valueOrThrow();
}

} // namespace model
