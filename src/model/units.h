#pragma once

#include "model/tolerance.h"

#include <cstddef>

namespace model {

// The units the balance answer is read and written in.
enum class UnitSystem {
    Si, // °C, W, m², m²·K/W, W/m²·K, m, m/s², W/m·K, m²/s
    Us, // °F, Btu/h, ft², h·ft²·°F/Btu, Btu/h·ft²·°F, ft, ft/s², Btu/h·ft·°F, ft²/s
};

// What a number measures, as far as its unit goes.
enum class Dimension {
    None,         // emissivity, shares, Pr, Ra
    Temperature,  // °C or °F
    HeatFlow,     // W or Btu/h
    Area,         // m² or ft²
    Resistance,   // m²·K/W or h·ft²·°F/Btu
    Coefficient,  // W/m²·K or Btu/h·ft²·°F
    Length,       // m or ft
    Acceleration, // m/s² or ft/s²
    Conductivity, // W/m·K or Btu/h·ft·°F
    Viscosity,    // m²/s or ft²/s
    Kelvin,       // the kelvin offset: K in either
};

// From the exact definitions: the foot is 0.3048 m, the (International Table) Btu
// 1055.05585262 J, a degree Fahrenheit 5/9 K.
inline constexpr double metresPerFoot = 0.3048;
inline constexpr double joulesPerBtu = 1055.05585262;
inline constexpr double fahrenheitPerKelvin = 1.8;

// How many of the system's units make one SI unit of a difference of `dimension`.
double perSiUnit(Dimension dimension, UnitSystem units);

// A value (a difference, for `difference`) from the system's unit into SI and back.
double toSi(Dimension dimension, UnitSystem units, double value, bool difference = false);
double fromSi(Dimension dimension, UnitSystem units, double value, bool difference = false);

// What an input or a figure of the wall and air measures.
Dimension dimensionOf(Varied varied);

// What figure k of the balance answer measures, in answerFigures order.
Dimension answerDimension(std::size_t k);

} // namespace model
