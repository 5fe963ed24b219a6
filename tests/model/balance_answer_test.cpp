/*
 * Tests model::answerAtBalance and its neighbours two ways: against rounded figures written out
 * per case, and against a separate long-double computation (Air) that finds every closing of the
 * balance by a fine scan and bisection. Table rows check shown values and agreement with that
 * second computation. Other tests compare the classic wall bit for bit with closeBalance over a
 * grid. They also cover heat flowing inward, three closings at the laminar/turbulent seam, two
 * closings under negative emissivity, detection of classic figures, and the resistance and reading
 * of layers. Unsound figures and temperatures must be refused with the right fault.
 */
#include "model/balance_answer.h"

#include "model/balance.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using model::Figure;
using model::WallFigures;

// A second way to the same balance: long double, the textbook's formulas written out for the
// whole area, a fine scan of the bracket and plain bisection of every sign change.
struct Air {
    // Temperatures are held already shifted by the figures' offset; airOf does the shifting.
    long double Tinf, Tin, Tsur, Emi;
    WallFigures f;

    long double ra(long double Ts) const
    {
        const long double nu = f.nu;
        // Expansion coefficient as one over the mean of surface and air temperature, both in the
        // shifted scale.
        const long double beta = 1 / ((Ts + Tinf) / 2);
        // fabs keeps the Rayleigh number positive whether the surface is warmer or colder than the
        // air.
        return std::fabs(f.g * std::pow((long double)f.L, 3) * beta * (Ts - Tinf) / (nu * nu)
                         * f.Pr);
    }
    long double nusselt(long double Ts) const
    {
        const long double Ra = ra(Ts);
        // Bounds are strict, so a Rayleigh number at exactly 1e4, 1e9 or 1e13, or outside both
        // ranges, gives Nusselt 0 and no convection. For example, Ra = 1e8 gives 0.59 · 100 = 59,
        // and Ra = 1e12 gives 0.1 · 1e4 = 1000.
        if (Ra > 1e4L && Ra < 1e9L)
            return 0.59L * std::pow(Ra, 0.25L);
        if (Ra > 1e9L && Ra < 1e13L)
            return 0.1L * std::cbrt(Ra);
        return 0;
    }
    long double hrad(long double Ts) const
    {
        // Linearised radiation coefficient. Multiplied by (Ts − Tsur) in rad, it equals εσ(Ts⁴ −
        // Tsur⁴).
        return Emi * 5.67e-8L * (Ts * Ts + Tsur * Tsur) * (Ts + Tsur);
    }
    // Per m²: conduction through the air, convection, radiation.
    long double cond(long double Ts) const { return f.k_air / f.L * (Ts - Tinf); }
    long double conv(long double Ts) const { return nusselt(Ts) * f.k_air / f.L * (Ts - Tinf); }
    long double rad(long double Ts) const { return hrad(Ts) * (Ts - Tsur); }
    long double left(long double Ts) const
    {
        // Heat per m² reaching the surface through the wall minus heat leaving it. Zero at
        // balance, positive when the surface gains heat.
        return (Tin - Ts) / f.R - (cond(Ts) + conv(Ts) + rad(Ts));
    }
};

Air airOf(double ambient, double emissivity, double inside, const WallFigures& f)
{
    // The inside, air and surroundings temperatures are shifted by the offset; emissivity is not.
    const long double off = f.offset;
    const long double Tinf = ambient + off;
    // With no surroundings given, the surroundings take the air's temperature.
    return {Tinf, inside + off, f.T_surr ? *f.T_surr + off : Tinf, emissivity, f};
}

// falling is true when left turns from positive to non-positive across the root.
struct Root {
    long double Ts;
    bool falling;
};

std::vector<Root> roots(const Air& a)
{
    // Scans between the lowest and highest of air, inside and surroundings temperatures.
    const long double lo = std::fmin(std::fmin(a.Tinf, a.Tin), a.Tsur);
    const long double hi = std::fmax(std::fmax(a.Tinf, a.Tin), a.Tsur);
    std::vector<Root> found;
    // Each sign change between neighbouring samples counts as one root. Two closings inside the
    // same piece leave no sign change and are not seen.
    constexpr int pieces = 20'000;
    long double x0 = lo;
    long double f0 = a.left(lo);
    for (int i = 1; i <= pieces; ++i) {
        const long double x1 = lo + (hi - lo) * i / pieces;
        const long double f1 = a.left(x1);
        // Compared as "> 0", so a sample of exactly zero counts with the negative side.
        if ((f0 > 0) != (f1 > 0)) {
            long double l = x0, h = x1;
            // A hundred halvings shrink the interval by 2⁻¹⁰⁰, so it ends at neighbouring long
            // doubles.
            for (int k = 0; k < 100; ++k) {
                const long double m = (l + h) / 2;
                ((a.left(m) > 0) == (f0 > 0) ? l : h) = m;
            }
            found.push_back({(l + h) / 2, f0 > 0});
        }
        x0 = x1;
        f0 = f1;
    }
    return found;
}

// What a table row gives: the figures that differ from the classic, and what is shown.
struct Check {
    const char* name;
    double ambient, emissivity, inside;
    WallFigures figures;
    // These two are always compared. Each optional group is checked only when the row gives it.
    double Ts, Qtotal;                     // °C, W
    std::optional<double> cond, conv, rad; // W
    std::optional<double> hnc, hrad;
    std::optional<model::Correlation> regime;
};

// Lets gtest print a failing row by its name instead of its bytes.
void PrintTo(const Check& c, std::ostream* os)
{
    *os << c.name;
}

// Starts from the default figures and sets only the ones listed.
WallFigures with(std::initializer_list<std::pair<Figure, double>> changes)
{
    WallFigures f;
    for (const auto& [figure, value] : changes)
        f.set(figure, value);
    return f;
}

double shown(double x)
{
    // Rounds to two decimals as the window shows them: 60.9712 becomes 6097.12, then 6097, then
    // 60.97.
    return std::round(x * 100) / 100;
}

class AnswerAtBalance : public testing::TestWithParam<Check> {};

TEST_P(AnswerAtBalance, GivesTheFiguresToTheDigit)
{
    const Check& c = GetParam();
    const model::BalanceOutcome outcome = model::answerAtBalance({c.ambient, c.emissivity,
                                                                  c.inside},
                                                                 c.figures);
    ASSERT_TRUE(outcome.answer.has_value());
    const model::BalanceAnswer& a = *outcome.answer;
    const double offset = c.figures.offset;
    // The offset is removed because rows give the surface in the entered scale.
    EXPECT_DOUBLE_EQ(shown(a.Ts - offset), c.Ts);
    EXPECT_DOUBLE_EQ(shown(a.Qtotal), c.Qtotal);
    if (c.cond) {
        EXPECT_DOUBLE_EQ(shown(a.Qcond), *c.cond);
        EXPECT_DOUBLE_EQ(shown(a.Qconv), *c.conv);
        EXPECT_DOUBLE_EQ(shown(a.Qrad), *c.rad);
    }
    if (c.hnc) {
        EXPECT_DOUBLE_EQ(shown(a.hnc), *c.hnc);
        EXPECT_DOUBLE_EQ(shown(a.hrad), *c.hrad);
    }
    if (c.regime) {
        EXPECT_EQ(a.regime, *c.regime);
    }

    // And the second computation agrees on the surface, every flow and the Rayleigh number.
    const Air air = airOf(c.ambient, c.emissivity, c.inside, c.figures);
    const std::vector<Root> expected = roots(air);
    // Every table row must have exactly one closing, which is why otherCount must be zero below.
    ASSERT_EQ(expected.size(), 1u);
    const long double Ts = expected[0].Ts;
    const double area = c.figures.area;
    EXPECT_NEAR(a.Ts, Ts, 1e-5);
    // The second computation works per m², so flows are scaled by the area here.
    EXPECT_NEAR(a.Qtotal, (air.Tin - Ts) / c.figures.R * area, 1e-3);
    EXPECT_NEAR(a.Qcond, air.cond(Ts) * area, 1e-3);
    EXPECT_NEAR(a.Qconv, air.conv(Ts) * area, 1e-3);
    EXPECT_NEAR(a.Qrad, air.rad(Ts) * area, 1e-3);
    // Compared as a ratio because the Rayleigh number is too large for a fixed absolute tolerance.
    EXPECT_NEAR(a.Ra / air.ra(Ts), 1, 1e-6);
    EXPECT_NEAR(a.shareCond + a.shareConv + a.shareRad, 1, 1e-12);
    EXPECT_EQ(a.otherCount, 0u);
}

using C = model::Correlation;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, AnswerAtBalance, testing::Values(
    Check{"classic", 25, 0.9, 100, {}, 60.97, 390.29, 1.08, 156.81, 232.4, 4.36, 6.46, C::Turbulent},
    Check{"R 0.5", 25, 0.9, 100, with({{Figure::R, 0.5}}), 38.63, 122.74, 0.41, 43.51, 78.82, {}, {}, {}},
    Check{"R 0.5, L 2.5, g 9.81", 25, 0.9, 100,
          with({{Figure::R, 0.5}, {Figure::L, 2.5}, {Figure::g, 9.81}}), 38.67, 122.66, {}, {}, {}, {}, {}, {}},
    Check{"surroundings 10 °C", 25, 0.9, 100, with({{Figure::T_surr, 10}}), 57.73, 422.7, {}, {}, 283.23,
          {}, {}, {}},
    Check{"area 12", 25, 0.9, 100, with({{Figure::area, 12}}), 60.97, 4683.5, {}, {}, {}, {}, {}, {}},
    Check{"the iteration refuses it", -10, 0.9, 20, {}, 6.96, 130.39, 0.51, 60.54, 69.34, {}, {}, {}},
    Check{"a textbook's air", 20, 0.8, 40,
          with({{Figure::R, 0.3}, {Figure::L, 3}, {Figure::g, 9.81}, {Figure::k_air, 0.0263},
                {Figure::nu, 1.589e-5}, {Figure::Pr, 0.707}, {Figure::offset, 273.15}}),
          26.48, 45.06, {}, {}, {}, {}, {}, {}},
    Check{"an insulated wall", 0, 0.9, 60,
          with({{Figure::R, 3.5}, {Figure::L, 2.7}, {Figure::g, 9.81}, {Figure::area, 10}}),
          2.67, 163.8, {}, {}, {}, {}, {}, {}}
), [](const testing::TestParamInfo<Check>& info) { return "row" + std::to_string(info.index); });
// clang-format on

// The classic figures give the classic balance check's surface and heat, bit for bit.
TEST(AnswerAtBalanceOfTheClassicWall, IsTheClassicCheck)
{
    int compared = 0;
    // 20 ambients, 6 emissivities and 34 inside temperatures give 4080 cases. Steps of 23.5 and
    // 37.25 are exact in binary, so the sums do not drift.
    for (double ambient = -60; ambient <= 400; ambient += 23.5)
        for (double emissivity : {0.0, 0.05, 0.5, 0.9, 1.0, 1.4})
            for (double inside = -60; inside <= 1200; inside += 37.25) {
                const auto classic = model::closeBalance({ambient, emissivity, inside});
                const auto outcome = model::answerAtBalance({ambient, emissivity, inside}, {});
                // Both must agree on whether an answer exists, even where the balance closes more
                // than once.
                ASSERT_EQ(classic.has_value(), outcome.answer.has_value())
                    << ambient << ", " << emissivity << ", " << inside;
                // Cases with several closings are skipped, so only single-closing answers are held
                // to exact equality.
                if (!classic || outcome.answer->otherCount > 0)
                    continue;
                EXPECT_EQ(outcome.answer->Ts, classic->Ts)
                    << ambient << ", " << emissivity << ", " << inside;
                EXPECT_EQ(outcome.answer->Qtotal, classic->Q);
                ++compared;
            }
    EXPECT_GT(compared, 1000);
}

// Heat into the wall is given signed, with its notice.
TEST(AnswerAtBalanceOfAColdInside, IsNegativeAndSaid)
{
    // The inside is 5 degrees colder than the air, so heat runs into the wall.
    const model::BalanceCase solved = model::solveBalanceCase("25", "0.9", "20", {});
    ASSERT_TRUE(solved.answered());
    const model::BalanceAnswer& a = *solved.outcome.answer;
    const Air air = airOf(25, 0.9, 20, {});
    const std::vector<Root> expected = roots(air);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_NEAR(a.Ts, expected[0].Ts, 1e-5);
    EXPECT_DOUBLE_EQ(shown(a.Qtotal), -21.59);
    EXPECT_LT(a.Qconv, 0);
    EXPECT_LT(a.Qrad, 0);
    // Convection and radiation are both negative, yet the radiation share stays positive.
    EXPECT_GT(a.shareRad, 0);
    EXPECT_TRUE(model::applies(model::BalanceNotice::InwardHeat, solved));
    EXPECT_FALSE(model::applies(model::BalanceNotice::SeveralClosings, solved));
}

// Where the laminar and turbulent correlations meet, the balance closes three times: falling
// through zero below the seam and above it, and rising across the seam. The answer is the
// first stable surface above the air, since the balance is positive there; the others are named.
TEST(AnswerAtBalanceAtTheSeam, IsTheFirstStableSurfaceAndNamesTheOthers)
{
    // Air at −10 with inside temperatures near 7 straddle the seam, and each gives three closings.
    for (double inside : {6.87, 6.9, 6.95, 6.98, 7.0}) {
        const model::BalanceCase solved = model::solveBalanceCase("-10", "0.9",
                                                                  std::to_string(inside), {});
        ASSERT_TRUE(solved.answered()) << inside;
        const model::BalanceAnswer& a = *solved.outcome.answer;
        const std::vector<Root> expected = roots(airOf(-10, 0.9, inside, {}));
        ASSERT_EQ(expected.size(), 3u) << inside;
        EXPECT_TRUE(expected[0].falling);
        EXPECT_FALSE(expected[1].falling);
        EXPECT_TRUE(expected[2].falling);
        EXPECT_NEAR(a.Ts, expected[0].Ts, 1e-5) << inside;
        EXPECT_EQ(a.regime, model::Correlation::Laminar);
        ASSERT_EQ(a.otherCount, 2u) << inside;
        // The rising middle closing, at the seam, is held to a looser 1e-4.
        EXPECT_NEAR(a.others[0], expected[1].Ts, 1e-4) << inside;
        EXPECT_NEAR(a.others[1], expected[2].Ts, 1e-5) << inside;
        EXPECT_TRUE(model::applies(model::BalanceNotice::SeveralClosings, solved));
        EXPECT_FALSE(model::applies(model::BalanceNotice::AtSeam, solved));
    }
}

// A negative emissivity can make the balance close twice within one regime, falling through
// zero and then rising again as the surface's gain outgrows the wall's conduction: the scan finds
// both, and answers at the stable one.
TEST(AnswerAtBalanceWithANegativeEmissivity, FindsEveryClosing)
{
    // With R at 10 and emissivity −0.5, the scan finds two closings. The first is falling and is
    // the answer; the second is listed among the others.
    const WallFigures f = with({{Figure::R, 10}});
    const model::BalanceOutcome outcome = model::answerAtBalance({25, -0.5, 300}, f);
    const std::vector<Root> expected = roots(airOf(25, -0.5, 300, f));
    ASSERT_EQ(expected.size(), 2u);
    ASSERT_TRUE(expected[0].falling);
    ASSERT_TRUE(outcome.answer.has_value());
    EXPECT_NEAR(outcome.answer->Ts, expected[0].Ts, 1e-5);
    ASSERT_EQ(outcome.answer->otherCount, 1u);
    EXPECT_NEAR(outcome.answer->others[0], expected[1].Ts, 1e-5);
}

TEST(ClassicFigures, AreTheDefaultsAlone)
{
    // Only untouched defaults are classic. Setting any figure counts, even to the value the
    // default would give.
    EXPECT_TRUE(model::isClassic({}));
    EXPECT_FALSE(model::isClassic(with({{Figure::R, 0.5}})));
    // Surroundings given at the air's temperature are still given: the wall is not the classic.
    EXPECT_FALSE(model::isClassic(with({{Figure::T_surr, 25}})));
}

TEST(Layers, AddTheirResistances)
{
    // Resistance is each thickness over its conductivity, summed: 0.1/0.72 ≈ 0.13889 plus 0.1/0.04
    // = 2.5 makes 2.63889, shown as 2.639.
    const model::Layer wall[] = {{0.1, 0.72}, {0.1, 0.04}};
    const auto R = model::layersResistance(wall);
    ASSERT_TRUE(R.has_value());
    EXPECT_NEAR(*R, 0.1L / 0.72L + 0.1L / 0.04L, 1e-15);
    EXPECT_DOUBLE_EQ(std::round(*R * 1000) / 1000, 2.639);
    // A zero conductivity or an empty list gives no resistance.
    const model::Layer none[] = {{0.1, 0.72}, {0.1, 0}};
    EXPECT_FALSE(model::layersResistance(none).has_value());
    EXPECT_FALSE(model::layersResistance({}).has_value());
}

TEST(Layers, ReadFromTextsRefuseTheFirstPartThatMakesNoSense)
{
    using Texts = std::vector<std::array<std::string_view, 2>>;
    // Surrounding spaces and exponent notation are accepted: " 1e-1 " reads as 0.1.
    const auto read = model::readLayers(Texts{{"0.1", "0.72"}, {" 1e-1 ", "0.04"}});
    const auto* layers = std::get_if<std::vector<model::Layer>>(&read);
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->size(), 2U);
    EXPECT_EQ((*layers)[1].thickness, 0.1);
    EXPECT_EQ((*layers)[1].conductivity, 0.04);

    struct Case {
        Texts texts;
        std::size_t layer;
        model::LayerPart part;
        bool noNumber;
    };
    // The refusal names the first bad part in reading order. "-0.1" is refused before "x" is
    // looked at, and the empty second thickness before the third layer's zeros. abort is set only
    // when the text gives no number at all, as with "" or "inf"; a number that is read but
    // unacceptable, like 0 or −0.1, leaves it empty.
    const Case cases[] = {
        {{{"0.1", "0.72"}, {"0.1", "0"}}, 1, model::LayerPart::Conductivity, false},
        {{{"-0.1", "x"}}, 0, model::LayerPart::Thickness, false},
        {{{"0.1", "0.72"}, {"", "0.04"}, {"0", "0"}}, 1, model::LayerPart::Thickness, true},
        {{{"0.1", "inf"}}, 0, model::LayerPart::Conductivity, true},
    };
    for (const Case& c : cases) {
        const auto refused = model::readLayers(c.texts);
        const auto* refusal = std::get_if<model::LayerRefusal>(&refused);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->layer, c.layer);
        EXPECT_EQ(refusal->part, c.part);
        EXPECT_EQ(refusal->abort.has_value(), c.noNumber);
    }
}

struct Unsound {
    Figure figure;
    double value;
    model::FigureFault fault;
};

// The figure prints as its enumerator's integer value.
void PrintTo(const Unsound& u, std::ostream* os)
{
    *os << static_cast<int>(u.figure) << " = " << u.value;
}

class UnsoundFigure : public testing::TestWithParam<Unsound> {};

TEST_P(UnsoundFigure, IsRefusedByName)
{
    const Unsound& u = GetParam();
    WallFigures f;
    f.set(u.figure, u.value);
    const model::BalanceOutcome outcome = model::answerAtBalance({25, 0.9, 100}, f);
    EXPECT_FALSE(outcome.answer.has_value());
    ASSERT_TRUE(outcome.figure.has_value());
    EXPECT_EQ(outcome.figure->figure, u.figure);
    EXPECT_EQ(outcome.figure->fault, u.fault);
}

using F = model::FigureFault;

// R, L, nu and area are refused when not above zero; g, k_air and Pr are refused below zero, with
// a different fault. The surroundings are checked against zero kelvin, and an infinite offset
// counts as not a number.
INSTANTIATE_TEST_SUITE_P(Figures, UnsoundFigure,
                         testing::Values(Unsound{Figure::R, 0, F::NotAboveZero},
                                         Unsound{Figure::R, -0.1, F::NotAboveZero},
                                         Unsound{Figure::L, 0, F::NotAboveZero},
                                         Unsound{Figure::nu, -1e-5, F::NotAboveZero},
                                         Unsound{Figure::area, 0, F::NotAboveZero},
                                         Unsound{Figure::g, -9.81, F::BelowZero},
                                         Unsound{Figure::k_air, -0.03, F::BelowZero},
                                         Unsound{Figure::Pr, -0.7, F::BelowZero},
                                         Unsound{Figure::T_surr, -273, F::AtOrBelowZeroK},
                                         Unsound{Figure::T_surr, -300, F::AtOrBelowZeroK},
                                         Unsound{Figure::offset, INFINITY, F::NotANumber}));

TEST(AnswerAtBalanceOfTheAirAtZeroKelvin, IsRefused)
{
    // Air and inside temperatures are checked separately, each with its own fault.
    EXPECT_EQ(model::answerAtBalance({-273, 0.9, 20}, {}).fault,
              model::BalanceFault::AirAtOrBelowZeroK);
    EXPECT_EQ(model::answerAtBalance({25, 0.9, -300}, {}).fault,
              model::BalanceFault::InsideAtOrBelowZeroK);
    // An inside temperature near the largest double is refused as unevaluable, not as a numeric
    // result.
    EXPECT_EQ(model::answerAtBalance({25, 0.9, 1.7e308}, {}).fault,
              model::BalanceFault::Unevaluable);
    // A non-numeric emissivity stops the case before solving; entries are numbered from 1, so
    // emissivity is entry 2.
    const model::BalanceCase text = model::solveBalanceCase("25", "x", "100", {});
    EXPECT_FALSE(text.entriesRead);
    ASSERT_TRUE(text.entryFault.has_value());
    EXPECT_EQ(text.entryFault->entry(), 2);
}

} // namespace
