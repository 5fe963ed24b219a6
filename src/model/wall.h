#pragma once

#include "model/solve_abort.h"
#include "model/wall_records.h"

#include <string>

namespace model {

// Passes after which an unsettled iteration is given up.
inline constexpr int maxPasses = 100'000;

// The damped fixed-point iteration on the wall's energy balance. No I/O.
WallSolution findSurfaceTemperature(const WallInputs& inputs);

// A temperature as the iteration holds it (K) in °C, not rounded.
double celsius(double kelvin);

// The settled outside surface temperature in °C, not rounded again.
double outsideSurfaceCelsius(const WallSolution& solution);

// The line a settled iteration writes to standard output: the surface in °C,
// without its line end.
std::string surfaceLine(const WallSolution& solution);

// The rounded, clamped flows, their total and their shares.
HeatFlows computeHeatFlows(const WallSolution& solution);

} // namespace model
