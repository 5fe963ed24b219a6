#pragma once

#include "model/or_abort.h"
#include "model/wall_records.h"

#include <string>

namespace model {

// Passes after which an unsettled iteration is given up.
inline constexpr int maxPasses = 100'000;

// The damped fixed-point iteration on the wall's energy balance, or why it gave no
// surface. No I/O.
OrAbort<WallSolution> tryFindSurfaceTemperature(const WallInputs& inputs);

// The same, throwing the SolveAbort.
WallSolution findSurfaceTemperature(const WallInputs& inputs);

// A temperature as the iteration holds it (K) in °C, not rounded.
double celsius(double kelvin);

// The settled outside surface temperature in °C, not rounded again.
double outsideSurfaceCelsius(const WallSolution& solution);

// The line a settled iteration writes to standard output: the surface in °C,
// without its line end.
std::string surfaceLine(const WallSolution& solution);

// The rounded, clamped flows, their total and their shares, or why they have none.
OrAbort<HeatFlows> tryComputeHeatFlows(const WallSolution& solution);

// The same, throwing the SolveAbort.
HeatFlows computeHeatFlows(const WallSolution& solution);

} // namespace model
