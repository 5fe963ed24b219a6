/*
 * Checks model::tolerate, which takes a case solved by answerAtBalance and a tolerance for each
 * Varied input. For each answer figure it gives the value, the derivatives, the combined
 * uncertainty, the shares, and the least and greatest over the tolerance box. The expected values
 * are built separately: moved shifts one input by hand, solved re-solves with answerAtBalance, and
 * resolvedDerivative differentiates by re-solving. The uncertainty is checked as the root sum of
 * squares of derivative × tolerance, and the extremes against the box's corners solved one by one.
 * Other tests cover a figure peaking inside the box, a box crossing the seam or a refusal, and
 * zero or huge tolerances.
 */
#include "model/tolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using model::Varied;

// Maps a Varied to its slot in a Tolerances array and in each figure's derivative and share
// arrays.
constexpr std::size_t index(Varied v)
{
    return static_cast<std::size_t>(v);
}

// Positions in answerFigures' array of the figures checked here: the surface temperature, the
// total flow and the radiated flow.
constexpr std::size_t Ts = 0;
constexpr std::size_t Qtotal = 1;
constexpr std::size_t Qrad = 4;

struct Case {
    model::WallInputs inputs;
    model::WallFigures figures;
};

// The case with `varied` moved by `by`, built by hand: surroundings that are the air's move
// with it.
Case moved(Case c, Varied varied, double by)
{
    switch (varied) {
    case Varied::Ambient: c.inputs.Tinf += by; break;
    case Varied::Emissivity: c.inputs.Emi += by; break;
    case Varied::Inside: c.inputs.Tin += by; break;
    case Varied::R: c.figures.R += by; break;
    case Varied::L: c.figures.L += by; break;
    case Varied::g: c.figures.g += by; break;
    case Varied::k_air: c.figures.k_air += by; break;
    case Varied::nu: c.figures.nu += by; break;
    case Varied::Pr: c.figures.Pr += by; break;
    // An unset T_surr follows the air, so moving it starts from Tinf: with air at 25 and a move of
    // 2, T_surr becomes 27 and stays there when the air moves later.
    case Varied::T_surr: c.figures.T_surr = c.figures.T_surr.value_or(c.inputs.Tinf) + by; break;
    case Varied::area: c.figures.area += by; break;
    case Varied::offset: c.figures.offset += by; break;
    }
    return c;
}

// A refused balance fails the test but returns zeros, so the remaining checks still run.
std::array<double, model::answerFigureCount> solved(const Case& c)
{
    const model::BalanceOutcome outcome = model::answerAtBalance(c.inputs, c.figures);
    if (!outcome.answer)
        ADD_FAILURE() << "no balance answer";
    return outcome.answer ? model::answerFigures(*outcome.answer)
                          : std::array<double, model::answerFigureCount>{};
}

// A figure's derivative by solving the moved cases afresh: central differences over h and
// h/2, extrapolated (Richardson), so the search's own 1e-6 K barely shows.
double resolvedDerivative(const Case& c, Varied varied, std::size_t figure, double h)
{
    // The central difference (f(x+s) − f(x−s)) / 2s.
    const auto difference = [&](double step) {
        return (solved(moved(c, varied, step))[figure] - solved(moved(c, varied, -step))[figure])
               / (2 * step);
    };
    // Richardson's (4·D(h/2) − D(h)) / 3 cancels the h² error term; for an ambient tolerance of
    // 0.5 the test passes h = 0.05, so the steps are 0.025 and 0.05.
    return (4 * difference(h / 2) - difference(h)) / 3;
}

model::ToleranceAnswer tolerated(const Case& c, const model::Tolerances& tolerances)
{
    // The centre is solved first, and its answer is the point tolerate spreads around.
    const model::BalanceOutcome centre = model::answerAtBalance(c.inputs, c.figures);
    EXPECT_TRUE(centre.answer.has_value());
    return model::tolerate(c.inputs, c.figures, *centre.answer, tolerances);
}

// 25 °C air, emissivity 0.9, 100 °C inside, and default figures.
const Case classic{{25, 0.9, 100}, {}};

// ±0.5 K on the air, ±0.05 on the emissivity, ±1 K inside; every other input has none.
model::Tolerances classicTolerances()
{
    model::Tolerances t{};
    t[index(Varied::Ambient)] = 0.5;
    t[index(Varied::Emissivity)] = 0.05;
    t[index(Varied::Inside)] = 1;
    return t;
}

// As the digits are given: within half a unit of the last one.
void expectDigits(double got, double expected, int places, const std::string& what)
{
    // With 2 places the allowance is 0.005 either way, so 60.97 accepts anything from 60.965 to
    // 60.975.
    EXPECT_NEAR(got, expected, 0.5 * std::pow(10.0, -places)) << what;
}

TEST(Tolerance, ClassicWallGivesTheChecksFigures)
{
    const model::ToleranceAnswer t = tolerated(classic, classicTolerances());
    const model::FigureSpread& ts = t.figures[Ts];
    expectDigits(ts.value, 60.97, 2, "Ts_out");
    expectDigits(ts.uncertainty, 0.74, 2, "u_Ts_out");
    expectDigits(ts.derivative[index(Varied::Ambient)], 0.4848, 4, "dTs/dambient");
    expectDigits(ts.derivative[index(Varied::Emissivity)], -11.05, 2, "dTs/demissivity");
    expectDigits(ts.derivative[index(Varied::Inside)], 0.428, 3, "dTs/dinside");
    // The range reaches about ±1.22, roughly the sum of |derivative × tolerance| (0.24 + 0.55 +
    // 0.43), which is wider than the 0.74 uncertainty because the corners move every input at
    // once.
    expectDigits(ts.least, 59.76, 2, "least Ts_out");
    expectDigits(ts.greatest, 62.21, 2, "greatest Ts_out");
    const model::FigureSpread& q = t.figures[Qtotal];
    expectDigits(q.value, 390.29, 2, "Q_total");
    expectDigits(q.uncertainty, 8.31, 2, "u_Q_total");
    expectDigits(q.derivative[index(Varied::Ambient)], -4.848, 3, "dQ/dambient");
    expectDigits(q.derivative[index(Varied::Emissivity)], 110.5, 1, "dQ/demissivity");
    expectDigits(q.derivative[index(Varied::Inside)], 5.720, 3, "dQ/dinside");
    expectDigits(q.least, 376.62, 2, "least Q_total");
    expectDigits(q.greatest, 403.96, 2, "greatest Q_total");
    // The classic box stays in one correlation and is solvable throughout.
    EXPECT_FALSE(t.acrossSeam);
    EXPECT_FALSE(t.acrossRefusal);
    // The emissivity's tolerance matters most to the surface: (11.05 × 0.05)² of 0.74².
    EXPECT_NEAR(ts.share[index(Varied::Emissivity)], std::pow(11.0526 * 0.05 / 0.739844, 2), 1e-4);
}

struct Spread {
    const char* why;
    Case at;
    // Only the inputs listed are varied; tolerances for all others stay zero.
    std::vector<std::pair<Varied, double>> tolerances;
};

class ToleranceOf : public testing::TestWithParam<Spread> {};

// Every figure's derivative against the moved cases solved afresh, the uncertainty from those
// derivatives, and the least and greatest against the corners solved one by one.
TEST_P(ToleranceOf, MatchesTheCasesSolvedAfresh)
{
    const Spread& spread = GetParam();
    model::Tolerances tolerances{};
    for (const auto& [varied, t] : spread.tolerances)
        tolerances[index(varied)] = t;
    const model::ToleranceAnswer got = tolerated(spread.at, tolerances);
    EXPECT_FALSE(got.acrossSeam);
    EXPECT_FALSE(got.acrossRefusal);

    std::vector<std::array<double, model::answerFigureCount>> corners;
    // Each mask is one corner: bit j picks +t or −t for input j, so four tolerances give 16
    // corners.
    for (std::size_t mask = 0; mask < (std::size_t{1} << spread.tolerances.size()); ++mask) {
        Case corner = spread.at;
        for (std::size_t j = 0; j < spread.tolerances.size(); ++j) {
            const auto [varied, t] = spread.tolerances[j];
            corner = moved(corner, varied, (mask >> j & 1) != 0 ? t : -t);
        }
        corners.push_back(solved(corner));
    }
    for (std::size_t k = 0; k < model::answerFigureCount; ++k) {
        const model::FigureSpread& f = got.figures[k];
        double squares = 0;
        for (const auto& [varied, t] : spread.tolerances) {
            // A step of a tenth of the tolerance keeps the difference local to the centre.
            const double expected = resolvedDerivative(spread.at, varied, k, t / 10);
            // The relative allowance is 2e-4; the 1e-9 added covers derivatives that are zero.
            EXPECT_NEAR(f.derivative[index(varied)], expected, 2e-4 * std::abs(expected) + 1e-9)
                << spread.why << ": figure " << k << ", input " << index(varied);
            // Built from the re-solved derivatives, so a wrong derivative in tolerate also shows
            // in the uncertainty.
            squares += (expected * t) * (expected * t);
        }
        EXPECT_NEAR(f.uncertainty, std::sqrt(squares), 2e-4 * std::sqrt(squares) + 1e-9)
            << spread.why << ": figure " << k;
        double least = f.value;
        double greatest = f.value;
        for (const auto& corner : corners) {
            least = std::min(least, corner[k]);
            greatest = std::max(greatest, corner[k]);
        }
        // A figure that turns inside the box reaches past its corners, never short of them.
        EXPECT_LE(f.least, least) << spread.why << ": figure " << k;
        EXPECT_GE(f.greatest, greatest) << spread.why << ": figure " << k;
        // Within a thousandth of the corners' range: for these boxes the extremes lie at the
        // corners.
        EXPECT_NEAR(f.least, least, 1e-3 * std::abs(greatest - least) + 1e-12)
            << spread.why << ": figure " << k;
        EXPECT_NEAR(f.greatest, greatest, 1e-3 * std::abs(greatest - least) + 1e-12)
            << spread.why << ": figure " << k;
    }
}

// Only these figures are set; the rest keep WallFigures' defaults.
model::WallFigures insulated()
{
    model::WallFigures f;
    f.R = 3.5;
    f.L = 2.7;
    f.g = 9.81;
    f.area = 10;
    return f;
}

model::WallFigures textbookAir()
{
    model::WallFigures f;
    f.R = 0.3;
    f.L = 3;
    f.g = 9.81;
    f.k_air = 0.0263;
    f.nu = 1.589e-5;
    f.Pr = 0.707;
    f.offset = 273.15;
    return f;
}

model::WallFigures coolSurroundings()
{
    model::WallFigures f;
    f.T_surr = 10;
    return f;
}

// Each wall varies a different group of inputs, so every Varied case in moved is covered at least
// once across these and the classic test.
INSTANTIATE_TEST_SUITE_P(
    Walls, ToleranceOf,
    testing::Values(
        Spread{"the classic wall",
               classic,
               {{Varied::Ambient, 0.5}, {Varied::Emissivity, 0.05}, {Varied::Inside, 1}}},
        Spread{"an insulated wall's own figures",
               {{0, 0.9, 60}, insulated()},
               {{Varied::R, 0.5}, {Varied::L, 0.1}, {Varied::area, 1}, {Varied::T_surr, 2}}},
        Spread{"the air's properties",
               {{20, 0.8, 40}, textbookAir()},
               {{Varied::k_air, 0.001},
                {Varied::nu, 1e-7},
                {Varied::Pr, 0.01},
                {Varied::g, 0.1},
                {Varied::offset, 0.15}}},
        // Surroundings of their own stay put when the air moves.
        Spread{"surroundings given",
               {{25, 0.9, 100}, coolSurroundings()},
               {{Varied::Ambient, 0.5}, {Varied::T_surr, 1}}}));

TEST(Tolerance, FigureThatTurnsInsideTheBoxHasItsExtremeThere)
{
    // Colder air cools the surface but also the surroundings it radiates to: the radiation
    // peaks inside ±5 °C about −40 °C.
    const Case cold{{-40, 0.9, 100}, {}};
    model::Tolerances tolerances{};
    tolerances[index(Varied::Ambient)] = 5;
    const model::ToleranceAnswer got = tolerated(cold, tolerances);
    // Scans 2001 points 0.005 K apart over −45 to −35 °C for the radiation's largest value.
    double scanned = -HUGE_VAL;
    for (int i = 0; i <= 2000; ++i)
        scanned = std::max(scanned, solved(moved(cold, Varied::Ambient, -5 + i * 0.005))[Qrad]);
    const double ends = std::max(solved(moved(cold, Varied::Ambient, -5))[Qrad],
                                 solved(moved(cold, Varied::Ambient, 5))[Qrad]);
    // The peak must stand at least 0.1 above both ends, so corners alone would miss it.
    ASSERT_GT(scanned, ends + 0.1);
    // tolerate must find the interior peak, not just the better corner.
    EXPECT_NEAR(got.figures[Qrad].greatest, scanned, 1e-6);
}

TEST(Tolerance, BoxAcrossTheSeamOrARefusalSaysSo)
{
    // 40 °C inside is laminar at 25 °C and 0.9, 50 °C turbulent.
    const Case seam{{25, 0.9, 45}, {}};
    // Confirms the box 45 ± 5 °C straddles the change of correlation before relying on it.
    ASSERT_EQ(model::answerAtBalance({25, 0.9, 40}, {}).answer->regime,
              model::Correlation::Laminar);
    ASSERT_EQ(model::answerAtBalance({25, 0.9, 50}, {}).answer->regime,
              model::Correlation::Turbulent);
    model::Tolerances inside{};
    inside[index(Varied::Inside)] = 5;
    EXPECT_TRUE(tolerated(seam, inside).acrossSeam);
    EXPECT_FALSE(tolerated(seam, inside).acrossRefusal);

    // A resistance of 0.1 ± 0.2 reaches below zero, which no wall has.
    model::Tolerances resistance{};
    resistance[index(Varied::R)] = 0.2;
    const model::ToleranceAnswer refused = tolerated(classic, resistance);
    EXPECT_TRUE(refused.acrossRefusal);
    EXPECT_FALSE(refused.acrossSeam);
}

TEST(Tolerance, NoToleranceLeavesEveryFigureExact)
{
    // Empty tolerances: no input moves, so the spread collapses onto the value.
    const model::ToleranceAnswer t = tolerated(classic, {});
    for (const model::FigureSpread& f : t.figures) {
        EXPECT_EQ(f.uncertainty, 0);
        EXPECT_EQ(f.least, f.value);
        EXPECT_EQ(f.greatest, f.value);
    }
}

TEST(Tolerance, HugeToleranceKeepsTheCentresDerivative)
{
    // The step is the input's own, not the tolerance's, and the parts' squares do not overflow.
    model::Tolerances huge{};
    // The derivative step comes from the input itself, so the centre's derivative is unchanged
    // even with this tolerance.
    huge[index(Varied::Ambient)] = 1e300;
    const model::ToleranceAnswer t = tolerated(classic, huge);
    expectDigits(t.figures[Ts].derivative[index(Varied::Ambient)], 0.4848, 4, "dTs/dambient");
    // The uncertainty is |derivative| × tolerance, about 0.4848e300, still finite.
    EXPECT_NEAR(t.figures[Ts].uncertainty / 1e300, 0.4848, 1e-4);
    // With one varied input, its share is the whole.
    EXPECT_EQ(t.figures[Ts].share[index(Varied::Ambient)], 1);
    // A box of ±1e300 K reaches cases that cannot be solved.
    EXPECT_TRUE(t.acrossRefusal);
}

} // namespace
