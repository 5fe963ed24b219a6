#pragma once

// The textbook's fixed data, shared by the iteration and the balance check.
namespace model::constants {

inline constexpr double kelvinOffset = 273; // K per °C origin, the textbook's value
inline constexpr double startFactor = 2;    // first guess, °C, per °C of ambient
inline constexpr double gL3 = 10;           // g·L³, m⁴/s²
// The air's kinematic viscosity (m²/s) and its square (m⁴/s²).
inline constexpr double kinematicViscosity = 1.623 * 1e-5;
inline constexpr double kinematicViscositySquared = kinematicViscosity * kinematicViscosity;
inline constexpr double prandtl = 0.71;   // air, no unit
inline constexpr double laminarLow = 1e4; // Rayleigh bounds, exclusive
inline constexpr double laminarHigh = 1e9;
inline constexpr double turbulentHigh = 1e13;
inline constexpr double airConductivity = 0.03; // W/m·K
inline constexpr double stefanBoltzmann = 5.67; // × 1e-8 W/m²·K⁴, applied in that order
inline constexpr double stefanBoltzmannScale = 1e-8;
inline constexpr double wallResistance = 0.1;          // m²·K/W
inline constexpr double tolerance = 0.05;              // signed relative change
inline constexpr double oneThird = 0.3333333333333333; // turbulent exponent

} // namespace model::constants
