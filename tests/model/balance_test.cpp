#include "model/balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

namespace {

struct Inputs {
    double ambient; // °C
    double emissivity;
    double inside; // °C
};

void PrintTo(const Inputs& c, std::ostream* os)
{
    *os << c.ambient << " °C, " << c.emissivity << ", " << c.inside << " °C";
}

// A second way to the same balance: long double, the formulas as a textbook writes them,
// and plain bisection from the air to the inside.
long double heatLeft(long double Ts, long double Tinf, long double Emi, long double Tin)
{
    const long double nu = 1.623e-5L;
    const long double Ra = std::fabs(10 / ((Ts + Tinf) / 2) * (Ts - Tinf) / (nu * nu) * 0.71L);
    long double Nu = 0;
    if (Ra > 1e4L && Ra < 1e9L)
        Nu = 0.59L * std::pow(Ra, 0.25L);
    else if (Ra > 1e9L && Ra < 1e13L)
        Nu = 0.1L * std::cbrt(Ra);
    const long double sigma = 5.67e-8L;
    const long double loss = (0.03L + 0.03L * Nu) * (Ts - Tinf)
                             + Emi * sigma * (Ts * Ts + Tinf * Tinf) * (Ts + Tinf) * (Ts - Tinf);
    return (Tin - Ts) / 0.1L - loss;
}

std::optional<long double> bisected(const Inputs& c)
{
    const long double Tinf = c.ambient + 273.0L;
    const long double Tin = c.inside + 273.0L;
    long double lo = std::fmin(Tinf, Tin);
    long double hi = std::fmax(Tinf, Tin);
    long double flo = heatLeft(lo, Tinf, c.emissivity, Tin);
    const long double fhi = heatLeft(hi, Tinf, c.emissivity, Tin);
    if (flo == 0)
        return lo;
    if (fhi == 0)
        return hi;
    if ((flo > 0) == (fhi > 0))
        return std::nullopt;
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2;
        const long double fmid = heatLeft(mid, Tinf, c.emissivity, Tin);
        if ((fmid > 0) == (flo > 0)) {
            lo = mid;
            flo = fmid;
        } else {
            hi = mid;
        }
    }
    return (lo + hi) / 2;
}

class BalanceAgrees : public testing::TestWithParam<Inputs> {};

TEST_P(BalanceAgrees, WithABisectionOfItsOwn)
{
    const Inputs& c = GetParam();
    const auto expected = bisected(c);
    ASSERT_TRUE(expected.has_value()) << "the second computation finds no balance";
    const auto balance = model::closeBalance({c.ambient, c.emissivity, c.inside});
    ASSERT_TRUE(balance.has_value());
    EXPECT_NEAR(balance->Ts, static_cast<double>(*expected), 0.01);
    EXPECT_NEAR(balance->Q, static_cast<double>((c.inside + 273.0L - *expected) / 0.1L), 0.1);
    // The three flows at the balance add up to the heat through the wall.
    EXPECT_NEAR(balance->Qcond + balance->Qconv + balance->Qrad, balance->Q,
                1e-4 * std::fmax(1.0, std::fabs(balance->Q)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BalanceAgrees, testing::Values(
    Inputs{25, 0.9, 100},      // one pass stops 14 K off the balance
    Inputs{25, 0.9, 1000},
    Inputs{400, 0.4, 440},     // the iteration ends above the inside
    Inputs{25, 0.9, 20},       // inside colder than the air: the layer flows down
    Inputs{30, 0.9, -20},
    Inputs{25, 0.9, 10},
    Inputs{-10, 0.9, 20},      // refused by the iteration, balanced all the same
    Inputs{0, 0.9, 20},
    Inputs{20, 0.8, 40},
    Inputs{400, 0.4, 1025},
    Inputs{1, 1, 100},
    Inputs{25, 0, 100},        // emissivity 0: air conduction and convection only
    Inputs{25, 1.5, 100},      // an emissivity no surface has is taken as given
    Inputs{-20, 0.5, 0},
    Inputs{40, 0.1, 100},
    Inputs{-140, 0.9, 20},
    Inputs{250, 0.9, 550},     // the iteration never settles
    Inputs{10, 0.9, 59},
    Inputs{300, 0.9, 310},
    Inputs{1000, 0.9, 1500},   // radiation dominates
    Inputs{25, 0.9, 25.00001}, // Rayleigh below 1e4 at every surface: no convection
    Inputs{1e9, 0, 1e9 + 335}, // air so hot that Rayleigh stays below 1e4 across 334 K
    Inputs{-10, 0.9, 6.5},     // closes at a Rayleigh number just below 1e9, laminar
    Inputs{-10, 0.9, 7.3},     // and just above it, turbulent
    Inputs{25, 0.9, 25}        // no difference: the surface is at the air
));
// clang-format on

// Figures an independent computation gave, as they are shown: surface °C, heat W.
struct Closes {
    Inputs inputs;
    double Ts; // °C
    double Q;  // W
};

void PrintTo(const Closes& c, std::ostream* os)
{
    PrintTo(c.inputs, os);
}

class BalanceCloses : public testing::TestWithParam<Closes> {};

TEST_P(BalanceCloses, WhereTheFiguresSay)
{
    const Closes& c = GetParam();
    const auto balance = model::closeBalance(
        {c.inputs.ambient, c.inputs.emissivity, c.inputs.inside});
    ASSERT_TRUE(balance.has_value());
    EXPECT_NEAR(balance->Ts - 273, c.Ts, 0.005);
    EXPECT_NEAR(balance->Q, c.Q, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, BalanceCloses,
    testing::Values(Closes{{25, 0.9, 100}, 60.97, 390.29}, Closes{{25, 0.9, 1000}, 296.02, 7039.83},
                    Closes{{400, 0.4, 440}, 409.81, 301.92}, Closes{{25, 0.9, 20}, 22.16, -21.59},
                    Closes{{-10, 0.9, 20}, 6.96, 130.39}, Closes{{20, 0.8, 40}, 31.19, 88.09},
                    Closes{{400, 0.4, 1025}, 522.26, 5027.42}, Closes{{1, 1, 100}, 48.32, 516.81}));

class NoBalance : public testing::TestWithParam<Inputs> {};

TEST_P(NoBalance, IsSaid)
{
    const Inputs& c = GetParam();
    EXPECT_FALSE(model::closeBalance({c.ambient, c.emissivity, c.inside}).has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoBalance,
                         testing::Values(Inputs{25, -1, 100},   // gains more than it conducts
                                         Inputs{-273, 0.9, 20}, // the air at 0 K
                                         Inputs{-300, 0.9, 20}, // the air below 0 K
                                         Inputs{25, 0.9, -273}, // the inside at 0 K
                                         Inputs{25, 0.9, -1e300}));

// Where the laminar and the turbulent correlation meet at Ra = 1e9 they differ by 5 %,
// and the balance changes sign more than once within a tenth of a kelvin: any surface
// the search returns must be one of those changes.
TEST(BalanceAcrossTheSwitch, IsASignChangeOfTheBalance)
{
    for (double inside : {6.9, 6.95, 6.98, 7.0}) {
        const auto balance = model::closeBalance({-10, 0.9, inside});
        ASSERT_TRUE(balance.has_value()) << inside;
        const long double Tinf = 263, Tin = inside + 273.0L;
        const long double below = heatLeft(balance->Ts - 2e-6L, Tinf, 0.9L, Tin);
        const long double above = heatLeft(balance->Ts + 2e-6L, Tinf, 0.9L, Tin);
        EXPECT_NE(below > 0, above > 0) << inside << " °C inside: " << balance->Ts - 273;
    }
}

// Entries far outside any physical range: radiation alone carries what the wall conducts,
// Emi·σ·Ts⁴ = 10·Tin, as long as a double holds the heat through the wall; beyond, no balance
// is claimed.
TEST(BalanceOfAbsurdEntries, RadiatesWhatTheWallConducts)
{
    for (double inside : {1e30, 1e100, 1e200}) {
        const auto balance = model::closeBalance({25, 0.9, inside});
        ASSERT_TRUE(balance.has_value()) << inside;
        const long double radiated = std::pow(10.0L * inside / (0.9L * 5.67e-8L), 0.25L);
        EXPECT_NEAR(balance->Ts / radiated, 1.0L, 1e-6) << inside;
        EXPECT_LT(balance->evaluations, 2'000) << inside;
    }
    EXPECT_FALSE(model::closeBalance({25, 0.9, 1.7e308}).has_value());
    EXPECT_FALSE(model::closeBalance({1e300, 0.9, 1.7e308}).has_value());
}

} // namespace
