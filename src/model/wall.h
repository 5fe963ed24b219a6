#pragma once

#include "model/entry.h"
#include "model/shown_number.h"
#include "model/solve_abort.h"

#include <string>

namespace model {

// The three entries as typed: ambient and inside in °C, emissivity bare.
struct WallInputs {
    double Tinf;
    double Emi;
    double Tin;
};

// Where the iteration ended: T2cal (K, rounded to 2 places), Tinf (K), and the
// coefficients of the last pass, taken at its assumed temperature.
struct WallSolution {
    double T2cal;
    double Tinf;
    ShownNumber Nu;
    double hnc;
    double hrad;
    int passes;
};

// The flows leaving 1 m² of the outside surface (W), their total and shares.
struct HeatFlows {
    ShownNumber Qconv;
    ShownNumber Qrad;
    ShownNumber Qcond;
    ShownNumber Qtotal;
    ShownNumber Qcondf;
    ShownNumber Qconvf;
    ShownNumber Qradf;
};

// Passes after which an unsettled iteration is given up.
inline constexpr int maxPasses = 100'000;

// The damped fixed-point iteration on the wall's energy balance. No I/O.
WallSolution findSurfaceTemperature(const WallInputs& inputs);

// A temperature as the iteration holds it (K) in °C, not rounded.
double celsius(double kelvin);

// The settled outside surface temperature in °C, not rounded again.
double outsideSurfaceCelsius(const WallSolution& solution);

// The standard-output text for a solution (°C), without its line end.
std::string diagnosticLine(const WallSolution& solution);

// The rounded, clamped flows, their total and their shares.
HeatFlows computeHeatFlows(const WallSolution& solution);

} // namespace model
