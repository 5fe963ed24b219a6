/*
 * Checks that model::fromSi and model::toSi turn SI values into US units and back within each
 * row's relative tolerance, and that the SI system returns a value unchanged. Temperature is
 * handled in two ways: a point takes the 32-degree offset, while a difference, given with the flag
 * true, takes only the 1.8 factor. Kelvin and None pass through the US system untouched.
 */
#include "model/units.h"

#include <gtest/gtest.h>

namespace {

using model::Dimension;
using model::UnitSystem;

struct Conversion {
    const char* why;
    Dimension dimension;
    double si;       // a value in SI
    double us;       // the same in US units, from published tables of the units
    double relative; // how closely the table's figure gives it
};

class UsUnits : public testing::TestWithParam<Conversion> {};

TEST_P(UsUnits, MatchPublishedFactorsBothWays)
{
    const Conversion& c = GetParam();
    // The tolerance scales with the expected value, so the R-value row, whose US figure is 3.5 /
    // 0.1761102 ≈ 19.87, allows about 2e-5 either way.
    EXPECT_NEAR(model::fromSi(c.dimension, UnitSystem::Us, c.si), c.us, c.relative * c.us) << c.why;
    EXPECT_NEAR(model::toSi(c.dimension, UnitSystem::Us, c.us), c.si, c.relative * c.si) << c.why;
    // Converting SI to SI must give the very same double, not merely a near one.
    EXPECT_EQ(model::fromSi(c.dimension, UnitSystem::Si, c.si), c.si) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UsUnits,
    testing::Values(
        // 1 Btu/h = 0.29307107 W; 1 h·ft²·°F/Btu = 0.1761102 m²·K/W (the R-value's unit).
        Conversion{"a flow", Dimension::HeatFlow, 0.29307107, 1, 1e-8},
        Conversion{"R 3.5 is R-19.87", Dimension::Resistance, 3.5, 3.5 / 0.1761102, 1e-6},
        Conversion{"a coefficient", Dimension::Coefficient, 5.678263, 1, 1e-6},
        Conversion{"an area", Dimension::Area, 0.09290304, 1, 1e-12},
        Conversion{"a height", Dimension::Length, 0.3048, 1, 1e-12},
        Conversion{"gravity", Dimension::Acceleration, 9.80665, 32.174049, 1e-7},
        Conversion{"a conductivity", Dimension::Conductivity, 1.730735, 1, 1e-6},
        Conversion{"a viscosity", Dimension::Viscosity, 0.09290304, 1, 1e-12},
        Conversion{"water boils", Dimension::Temperature, 100, 212, 0},
        Conversion{"body heat", Dimension::Temperature, 37, 98.6, 1e-15}));

TEST(UsUnits, TemperatureDifferencesTakeNoOffset)
{
    // A 0.5 K difference is 0.5 × 1.8 = 0.9 °F with nothing added, where a point of 0.5 °C would
    // be 32.9 °F.
    EXPECT_DOUBLE_EQ(model::fromSi(Dimension::Temperature, UnitSystem::Us, 0.5, true), 0.9);
    EXPECT_DOUBLE_EQ(model::toSi(Dimension::Temperature, UnitSystem::Us, 1.8, true), 1);
    // A point takes the offset: (77 − 32) / 1.8 = 25 exactly, so equality holds.
    EXPECT_EQ(model::toSi(Dimension::Temperature, UnitSystem::Us, 77), 25);
    EXPECT_EQ(model::toSi(Dimension::Kelvin, UnitSystem::Us, 273.15), 273.15);
    EXPECT_EQ(model::toSi(Dimension::None, UnitSystem::Us, 0.9), 0.9);
}

} // namespace
