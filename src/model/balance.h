#pragma once

#include "model/wall_records.h"

#include <array>
#include <cstddef>
#include <optional>

namespace model {

// Where the wall's energy balance closes: the surface at which the heat conducted
// through the wall equals what the surface gives off, with the coefficients taken at
// that surface itself. Temperatures in K, flows in W for 1 m² of wall, none rounded.
struct WallBalance {
    double Ts;       // the surface temperature that closes the balance
    double Q;        // the heat through the wall there, (Tin − Ts) / 0.1: the balance's total
    double Qcond;    // conduction through the air at Ts
    double Qconv;    // natural convection at Ts
    double Qrad;     // radiation at Ts
    int evaluations; // times the balance was evaluated to find Ts
};

// How close to the root the search brackets Ts, K.
inline constexpr double balanceTolerance = 1e-6;

// Searches between the air and the inside for the surface that closes the balance.
// None where the balance has the same sign at both ends (a negative emissivity can do
// it), where the air or the inside lies at or below 0 K, or where a double cannot
// hold the balance's terms.
std::optional<WallBalance> closeBalance(const WallInputs& inputs);

// How many walls closeBalances takes at once: two, each named in closeBalances and solveCases.
inline constexpr std::size_t balanceLanes = 2;

// The balances of several walls, each the one closeBalance finds, searched side by side.
std::array<std::optional<WallBalance>, balanceLanes>
closeBalances(const std::array<WallInputs, balanceLanes>& inputs);

// The heat the wall conducts at the iteration's rounded surface, (Tin − T2cal) / 0.1, W.
double wallConduction(const WallSolution& solution);

} // namespace model
