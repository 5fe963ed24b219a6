/*
 * Converts values between SI and US customary units. Every dimension but temperature uses one
 * factor, from perSiUnit: toSi divides by it and fromSi multiplies by it. An absolute temperature
 * also needs the 32° offset, so toSi and fromSi handle it apart from the factor. dimensionOf and
 * answerDimension say which dimension each input and each answer figure has, so callers can
 * convert any of them.
 */
#include "model/units.h"

namespace model {

double perSiUnit(Dimension dimension, UnitSystem units)
{
    if (units == UnitSystem::Si)
        return 1;
    // Feet per metre, 1/0.3048 ≈ 3.2808.
    const double feet = 1 / metresPerFoot;
    // A watt is 3600 J per hour, so 1 W ≈ 3600/1055.056 ≈ 3.412 Btu/h.
    const double btuPerHourPerWatt = 3600 / joulesPerBtu;
    switch (dimension) {
    case Dimension::None:
    // The kelvin offset stays in K in both systems, so its factor is 1.
    case Dimension::Kelvin: return 1;
    // This factor holds for differences only; absolute temperatures get their offset in toSi and
    // fromSi.
    case Dimension::Temperature: return fahrenheitPerKelvin;
    case Dimension::HeatFlow: return btuPerHourPerWatt;
    case Dimension::Area: return feet * feet;
    // For example, 1 m²·K/W is 10.764 × 1.8 / 3.412 ≈ 5.678 h·ft²·°F/Btu.
    case Dimension::Resistance: return feet * feet * fahrenheitPerKelvin / btuPerHourPerWatt;
    case Dimension::Coefficient: return btuPerHourPerWatt / (feet * feet * fahrenheitPerKelvin);
    case Dimension::Length:
    // Seconds are the same in both systems, so acceleration, like viscosity below, scales by
    // length alone.
    case Dimension::Acceleration: return feet;
    case Dimension::Conductivity: return btuPerHourPerWatt / (feet * fahrenheitPerKelvin);
    case Dimension::Viscosity: return feet * feet;
    }
    return 1;
}

double toSi(Dimension dimension, UnitSystem units, double value, bool difference)
{
    if (units == UnitSystem::Si)
        return value;
    if (dimension == Dimension::Temperature)
        return difference ? value * 5 / 9 : (value - 32) * 5 / 9;
    return value / perSiUnit(dimension, units);
}

double fromSi(Dimension dimension, UnitSystem units, double value, bool difference)
{
    if (units == UnitSystem::Si)
        return value;
    if (dimension == Dimension::Temperature)
        return difference ? value * 9 / 5 : value * 9 / 5 + 32;
    return value * perSiUnit(dimension, units);
}

Dimension dimensionOf(Varied varied)
{
    switch (varied) {
    case Varied::Ambient:
    case Varied::Inside:
    case Varied::T_surr: return Dimension::Temperature;
    case Varied::Emissivity:
    case Varied::Pr: return Dimension::None;
    case Varied::R: return Dimension::Resistance;
    case Varied::L: return Dimension::Length;
    case Varied::g: return Dimension::Acceleration;
    case Varied::k_air: return Dimension::Conductivity;
    case Varied::nu: return Dimension::Viscosity;
    case Varied::area: return Dimension::Area;
    case Varied::offset: return Dimension::Kelvin;
    }
    return Dimension::None;
}

Dimension answerDimension(std::size_t k)
{
    // Ts_out, Q_total, Q_cond, Q_conv, Q_rad, the three shares, h_nc, h_rad.
    if (k == 0)
        return Dimension::Temperature;
    // Indices 1 to 4 are heat flows and 5 to 7 are shares; 8 and every larger index count as
    // coefficients.
    if (k <= 4)
        return Dimension::HeatFlow;
    if (k <= 7)
        return Dimension::None;
    return Dimension::Coefficient;
}

} // namespace model
