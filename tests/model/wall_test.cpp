/*
 * Drives the wall model end to end. findSurfaceTemperature takes air, emissivity and inside
 * temperatures in degrees and iterates an assumed surface temperature until a pass's relative
 * change is below 0.05. It returns the surface in kelvin rounded to two places, the pass count and
 * the last pass's figures. surfaceLine shows that surface back in degrees, and computeHeatFlows
 * breaks the solution into convective, radiative and conductive flows and their shares. Failures
 * come as SolveAbort carrying an AbortReason, thrown either by the iteration or, for a surface
 * that settled, by the breakdown; expected texts are exact, so each row pins both the rounding and
 * the sign of zero.
 */
#include "model/wall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using model::AbortReason;
using model::computeHeatFlows;
using model::findSurfaceTemperature;
using model::formatShown;
using model::HeatFlows;
using model::SolveAbort;
using model::WallInputs;
using model::WallSolution;

// A press that succeeds: the settled surface, its line, and every flow as the
// text it shows ("0" is the whole-number zero, "0.0" and "-0.0" doubles).
struct Solved {
    const char* why;
    // Air, emissivity and inside, in that order, with the temperatures in degrees; the settled
    // figures hold them plus 273.
    WallInputs in;
    double T2cal;
    const char* line;
    int passes; // 0 where the count is not the point
    // Nu and every flow and share are kept as the text formatShown gives, so a whole-number "0", a
    // double "0.0" and "-0.0" count as different answers.
    const char* Nu;
    const char* Qconv;
    const char* Qrad;
    const char* Qcond;
    const char* Qtotal;
    const char* Qcondf;
    const char* Qconvf;
    const char* Qradf;
};

// Names each row by its three inputs and its reason in failure messages.
void PrintTo(const Solved& c, std::ostream* os)
{
    *os << c.in.Tinf << ", " << c.in.Emi << ", " << c.in.Tin << ": " << c.why;
}

class Solves : public testing::TestWithParam<Solved> {};

TEST_P(Solves, ToTheExactText)
{
    const Solved& c = GetParam();
    const WallSolution s = findSurfaceTemperature(c.in);
    // Exact equality is meant because T2cal is already rounded. The line is that value less 273 in
    // doubles, e.g. 347.91 − 273 giving "74.91000000000003".
    EXPECT_EQ(s.T2cal, c.T2cal);
    EXPECT_EQ(model::surfaceLine(s), c.line);
    // A zero pass count in the row leaves the count unchecked.
    if (c.passes != 0) {
        EXPECT_EQ(s.passes, c.passes);
    }
    EXPECT_EQ(formatShown(s.Nu), c.Nu);
    // The breakdown is a separate call on the settled solution, which is why it can still fail
    // after the iteration succeeded, as the next suite shows.
    const HeatFlows q = computeHeatFlows(s);
    EXPECT_EQ(formatShown(q.Qconv), c.Qconv);
    EXPECT_EQ(formatShown(q.Qrad), c.Qrad);
    EXPECT_EQ(formatShown(q.Qcond), c.Qcond);
    EXPECT_EQ(formatShown(q.Qtotal), c.Qtotal);
    EXPECT_EQ(formatShown(q.Qcondf), c.Qcondf);
    EXPECT_EQ(formatShown(q.Qconvf), c.Qconvf);
    EXPECT_EQ(formatShown(q.Qradf), c.Qradf);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Typical, Solves, testing::Values(
    Solved{"one turbulent pass; the total is a sum of rounded flows", {25, 0.9, 100},
           347.91, "74.91000000000003", 1, "129.46923178010908",
           "193.85", "305.46", "1.5", "500.80999999999995",
           "0.0029951478604660453", "0.3870729418342286", "0.6099319103053055"},
    Solved{"two passes, the second still turbulent", {20, 0.8, 40},
           304.11, "31.110000000000014", 2, "100.60499156986315",
           "33.53", "53.71", "0.33", "87.57000000000001",
           "0.0037684138403562863", "0.3828936850519584", "0.6133379011076853"},
    Solved{"one pass whose shares add up to 0.9999 once rounded", {10, 0.9, 59},
           324.0, "51.0", 1, "103.19513344169748",
           "126.93", "199.98", "1.23", "328.14",
           "0.003748400073139514", "0.3868166026695923", "0.6094349972572682"},
    Solved{"Qcond is Qconv / Nu, not 0.03 x the difference (0.73)", {38.58, 0.9, 81.1},
           336.08, "63.079999999999984", 2, "114.1976176757034",
           "83.94", "164.66", "0.74", "249.34",
           "0.0029678350846234058", "0.33664875270714684", "0.6603834122082297"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Zeros, Solves, testing::Values(
    Solved{"no radiation: Qrad the double 0.0, its share the whole zero", {25, 0, 100},
           363.21, "90.20999999999998", 1, "129.46923178010908",
           "253.28", "0.0", "1.96", "255.24",
           "0.007679047171289766", "0.9923209528287102", "0"},
    Solved{"surface colder than the air: both clamped, divisor 1", {25, 0.9, 10},
           289.87, "16.870000000000005", 2, "129.46923178010908",
           "0", "0", "0.0", "0.0", "0", "0", "0"},
    Solved{"zero coefficient times a negative difference is -0.0, not clamped", {25, 0, 10},
           283.76, "10.759999999999991", 3, "32.93734804630037",
           "0", "-0.0", "0.0", "0.0", "0", "0", "0"},
    Solved{"all three flows round to -0.0 and so does the total", {0.001, 0.9, 0},
           273.0, "0.0", 1, "10.458420045914194",
           "-0.0", "-0.0", "-0.0", "-0.0", "0", "0", "0"},
    Solved{"Qcond alone is zero", {25, 0.9, 25},
           298.04, "25.04000000000002", 2, "129.46923178010908",
           "0.16", "0.22", "0.0", "0.38", "0", "0.42105263157894735", "0.5789473684210527"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ColdAndNearZeroAir, Solves, testing::Values(
    Solved{"laminar range just above 0 degrees", {0.0002, 0.9, 20},
           293.0, "20.0", 1, "6.993974696733103",
           "4.2", "83.06", "0.6", "87.86",
           "0.0068290462098793536", "0.04780332346915548", "0.9453676303209652"},
    Solved{"a start guess below 0 K; Nu set in the second pass", {-150, 0.9, 20},
           288.24, "15.240000000000009", 2, "131.39883600512354",
           "651.37", "71.53", "4.96", "727.86",
           "0.00681449729343555", "0.894911109279257", "0.09827439342730745"},
    Solved{"very cold air", {-140, 0.9, 20},
           288.11, "15.110000000000014", 2, "128.91210050158546",
           "599.87", "84.26", "4.65", "688.78",
           "0.0067510671041551736", "0.8709166932837772", "0.12233223961206773"}));
// clang-format on

// The iteration settles and writes its line, then the breakdown fails.
struct BreakdownFailure {
    const char* why;
    WallInputs in;
    const char* line;
    // The reason the breakdown must throw, while the iteration itself succeeds and writes the
    // row's line.
    AbortReason reason;
};

void PrintTo(const BreakdownFailure& c, std::ostream* os)
{
    *os << c.in.Tinf << ", " << c.in.Emi << ", " << c.in.Tin << ": " << c.why;
}

class SettlesThenBreakdownAborts : public testing::TestWithParam<BreakdownFailure> {};

TEST_P(SettlesThenBreakdownAborts, WithItsReason)
{
    const BreakdownFailure& c = GetParam();
    const WallSolution s = findSurfaceTemperature(c.in);
    EXPECT_EQ(model::surfaceLine(s), c.line);
    // Nu holds the whole-number zero exactly when the expected failure is the missing convection
    // correlation, so the solution marks that case before any breakdown is tried.
    EXPECT_EQ(s.Nu.isWholeZero(), c.reason == AbortReason::NoConvectionCorrelation);
    // Reaching ADD_FAILURE means computeHeatFlows returned. A SolveAbort must carry the row's
    // reason, and any other exception fails the test through gtest.
    try {
        computeHeatFlows(s);
        ADD_FAILURE() << c.why << ": breakdown succeeded";
    } catch (const SolveAbort& abort) {
        EXPECT_EQ(abort.reason(), c.reason) << c.why;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(NoCorrelation, SettlesThenBreakdownAborts, testing::Values(
    BreakdownFailure{"air at 0: the first guess equals the air, a = 0", {0, 0.9, 100}, "100.0",
                     AbortReason::NoConvectionCorrelation},
    BreakdownFailure{"air at 0: inside 20", {0, 0.9, 20}, "20.0", AbortReason::NoConvectionCorrelation},
    BreakdownFailure{"a Rayleigh number of at most 1e4", {0.0001, 0.9, 20}, "20.0",
                     AbortReason::NoConvectionCorrelation},
    BreakdownFailure{"negative a, and T2cal above the guess ends at once", {-10, 0.9, 20},
                     "23.54000000000002", AbortReason::NoConvectionCorrelation}));
// clang-format on

// Rather than an infinite flow and not-a-number shares.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Overflow, SettlesThenBreakdownAborts, testing::Values(
    BreakdownFailure{"the convective flow overflows", {273, 0, 1.7976931348623157e308},
                     "1.7976931348623157e+308", AbortReason::FlowOutOfRange}));
// clang-format on

struct Failed {
    const char* why;
    WallInputs in;
    AbortReason reason;
};

void PrintTo(const Failed& c, std::ostream* os)
{
    *os << c.in.Tinf << ", " << c.in.Emi << ", " << c.in.Tin << ": " << c.why;
}

class IterationAborts : public testing::TestWithParam<Failed> {};

TEST_P(IterationAborts, WithItsReason)
{
    const Failed& c = GetParam();
    try {
        // The call is made only for its throw; a returned solution counts as a failure.
        findSurfaceTemperature(c.in);
        ADD_FAILURE() << c.why << ": settled";
    } catch (const SolveAbort& abort) {
        EXPECT_EQ(abort.reason(), c.reason) << c.why;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Causes, IterationAborts, testing::Values(
    Failed{"the first film temperature is 0 K", {-182, 0.9, 20}, AbortReason::FilmTemperatureZero},
    Failed{"the first assumed temperature is 0 K", {-136.5, 0.9, 20},
           AbortReason::AssumedTemperatureZero},
    Failed{"the first square overflows", {1e154, 0.9, 20}, AbortReason::SquareTooLarge},
    Failed{"the second square overflows", {1e50, 0.9, 20}, AbortReason::SquareTooLarge},
    Failed{"a huge emissivity drives the second pass out of range", {20, 1e300, 40},
           AbortReason::SquareTooLarge},
    Failed{"alternates between about 773 K and -6 K forever", {250, 0.9, 550},
           AbortReason::DidNotSettle},
    Failed{"values turn not-a-number and the test never holds", {1e100, 0.9, 20},
           AbortReason::DidNotSettle},
    Failed{"would settle at about -1.4e14 K", {300, 0.9, 310}, AbortReason::BelowAbsoluteZero},
    Failed{"inside far below absolute zero settles below it", {25, 0.9, -1000},
           AbortReason::BelowAbsoluteZero}));
// clang-format on

// Where the iteration ends at the edge of a check: the tolerance test, 0 K and
// the air-to-inside range, which it passes by a hair or exactly.
struct Edge {
    const char* why;
    WallInputs in;
    double T2cal;
    // Checked exactly here, unlike Solved, where 0 skips it.
    int passes;
    const char* line;
};

void PrintTo(const Edge& c, std::ostream* os)
{
    *os << c.in.Tinf << ", " << c.in.Emi << ", " << c.in.Tin << ": " << c.why;
}

class SettlesAtTheEdge : public testing::TestWithParam<Edge> {};

TEST_P(SettlesAtTheEdge, AndWritesItsLine)
{
    const Edge& c = GetParam();
    const WallSolution s = findSurfaceTemperature(c.in);
    EXPECT_EQ(s.T2cal, c.T2cal);
    EXPECT_EQ(s.passes, c.passes);
    EXPECT_EQ(model::surfaceLine(s), c.line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tolerance, SettlesAtTheEdge, testing::Values(
    Edge{"the first pass differs by exactly 0.05, which is not below it", {72.25, 0.92, 245.53954980795532},
         418.79, 2, "145.79000000000002"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(AbsoluteZero, SettlesAtTheEdge, testing::Values(
    Edge{"0.01 K, the least surface above 0 K", {-138, 0, -273.39}, 0.01, 9, "-272.99"},
    Edge{"just below 1 K", {-135.40873991929013, 0.033837458170523596, -272.56056528920851},
         0.92, 6, "-272.08"}));
// clang-format on

// hi + 0.05 * T2cal and lo - 0.05 * T2cal, in doubles, equal T2cal here exactly.
// clang-format off
INSTANTIATE_TEST_SUITE_P(OnTheRangeBound, SettlesAtTheEdge, testing::Values(
    Edge{"above the inside by exactly the tolerance", {102, 0.5, 111.75}, 405.0, 2, "132.0"},
    Edge{"above the air by exactly the tolerance", {107, 0.5, 85.18}, 400.0, 2, "127.0"},
    Edge{"0.04 K above both, well within the tolerance", {25, 0.9, 25}, 298.04, 2,
         "25.04000000000002"},
    Edge{"below the inside by exactly the tolerance; a negative emissivity gets it there",
         {-100, -1, -175.98}, 92.4, 1, "-180.6"}));
// clang-format on

// A settled surface that is refused, and where it stood (K) when it was.
struct Refusal {
    const char* why;
    WallInputs in;
    AbortReason reason;
    // The rounded surface in kelvin that the abort still reports; its sign counts as well.
    double T2cal;
    int passes;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.in.Tinf << ", " << c.in.Emi << ", " << c.in.Tin << ": " << c.why;
}

class RefusesTheSettledSurface : public testing::TestWithParam<Refusal> {};

TEST_P(RefusesTheSettledSurface, AndSaysWhereItStood)
{
    const Refusal& c = GetParam();
    try {
        findSurfaceTemperature(c.in);
        ADD_FAILURE() << c.why << ": settled";
    } catch (const SolveAbort& abort) {
        EXPECT_EQ(abort.reason(), c.reason) << c.why;
        // Each of these single calls is expected to report entry 0.
        EXPECT_EQ(abort.entry(), 0);
        EXPECT_EQ(abort.settled().T2cal, c.T2cal);
        // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign is compared on its own to tell a
        // surface that rounds to 0.00 K from one that rounds to -0.00 K.
        EXPECT_EQ(std::signbit(abort.settled().T2cal), std::signbit(c.T2cal));
        // The settled inputs are kept in kelvin with an offset of 273, e.g. air at -138 is held as
        // 135.
        EXPECT_EQ(abort.settled().Tinf, c.in.Tinf + 273);
        EXPECT_EQ(abort.settled().Tin, c.in.Tin + 273);
        EXPECT_EQ(abort.settled().passes, c.passes);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(AbsoluteZero, RefusesTheSettledSurface, testing::Values(
    Refusal{"rounds to exactly 0.00 K", {-138, 0, -273.4}, AbortReason::BelowAbsoluteZero, 0.0, 11},
    Refusal{"rounds to -0.00 K", {-138, 0, -273.41}, AbortReason::BelowAbsoluteZero, -0.0, 15}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(OutsideTheRange, RefusesTheSettledSurface, testing::Values(
    Refusal{"after 2,386 passes, 1919.17 degrees between air at 400 and inside at 1025",
            {400, 0.4, 1025}, AbortReason::SurfaceOutOfRange, 2192.17, 2386},
    Refusal{"after 38 passes", {290, 0.8, 680}, AbortReason::SurfaceOutOfRange, 1719.04, 38},
    Refusal{"after 150 passes", {270, 0.9, 625}, AbortReason::SurfaceOutOfRange, 1685.07, 150},
    Refusal{"air and inside both at 80 degrees", {80, 1, 80}, AbortReason::SurfaceOutOfRange,
            404.09, 2},
    Refusal{"0.0005 K beyond the tolerance above the inside", {102, 0.5, 111.74},
            AbortReason::SurfaceOutOfRange, 404.99, 2},
    Refusal{"0.0005 K beyond the tolerance below the inside", {-100, -1, -175.99},
            AbortReason::SurfaceOutOfRange, 92.39, 1}));
// clang-format on

// Ordinary air and inside temperatures never meet the range check.
TEST(RangeCheck, RefusesNoOrdinaryEntry)
{
    // Sweeps 61 air temperatures, 11 emissivities and 101 inside temperatures, 67,771 entries in
    // all, counting only those refused as out of range; other aborts are not counted.
    int refused = 0;
    for (int ambient = -20; ambient <= 40; ++ambient) {
        for (int tenths = 0; tenths <= 10; ++tenths) {
            for (int inside = 0; inside <= 100; ++inside) {
                const WallInputs in{double(ambient), tenths / 10.0, double(inside)};
                try {
                    findSurfaceTemperature(in);
                } catch (const SolveAbort& abort) {
                    // Because && stops first, the counter rises only on SurfaceOutOfRange. At most
                    // five entries are named, so a broad failure does not flood the output, while
                    // the final count still covers all of them.
                    if (abort.reason() == AbortReason::SurfaceOutOfRange && ++refused <= 5)
                        ADD_FAILURE() << in.Tinf << ", " << in.Emi << ", " << in.Tin << " refused";
                }
            }
        }
    }
    EXPECT_EQ(refused, 0);
}

} // namespace

// What the last pass computed, as a report retraces it: the figures of that pass, not of the
// first one, and T2cal before its rounding.
struct LastPassCase {
    const char* why;
    WallInputs in;
    int passes;
    double T2assumed; // K, to 1e-3; 0 where the value is not the point
    double Tf;        // K, to 1e-3; 0 likewise
    double Ra;        // to 1e-3 of itself; 0 where only its sign is the point (then negative)
    // The correlation the last pass used; it is None where that pass's Ra was negative and Nu
    // stayed from an earlier pass.
    model::Correlation correlation;
    double T2cal; // K, before rounding, to 1e-3
};

void PrintTo(const LastPassCase& c, std::ostream* os)
{
    *os << c.in.Tinf << ", " << c.in.Emi << ", " << c.in.Tin << ": " << c.why;
}

class LastPass : public testing::TestWithParam<LastPassCase> {};

TEST_P(LastPass, HoldsThatPassesFigures)
{
    const LastPassCase& c = GetParam();
    const WallSolution s = findSurfaceTemperature(c.in);
    // last holds the figures of the final pass, which are not the first pass's whenever more than
    // one pass ran.
    const model::LastPass& last = s.last;
    EXPECT_EQ(s.passes, c.passes);
    // A zero in the row skips that figure; Ra, the correlation and T2cal are checked in every row.
    if (c.T2assumed != 0) {
        EXPECT_NEAR(last.T2assumed, c.T2assumed, 1e-3);
    }
    if (c.Tf != 0) {
        EXPECT_NEAR(last.Tf, c.Tf, 1e-3);
    }
    if (c.Ra != 0) {
        // Ra runs to about 1e9, so it is compared as a ratio within 1e-3 rather than absolutely.
        EXPECT_NEAR(last.Ra / c.Ra, 1, 1e-3);
    } else {
        // A zero Ra in the row asks only that the computed Ra be negative.
        EXPECT_LT(last.Ra, 0);
    }
    EXPECT_EQ(last.correlation, c.correlation);
    EXPECT_NEAR(last.T2cal, c.T2cal, 1e-3);
    // The rounded surface is that T2cal rounded, and the test it passed is that pass's.
    EXPECT_EQ(s.T2cal, model::roundToPlaces(last.T2cal, 2).value());
    // In every row the unrounded value is off the two-place grid, so the solution keeps the
    // rounded figure apart from the pass's own.
    EXPECT_NE(s.T2cal, last.T2cal);
    // The change is signed, so a pass whose computed surface lies above its assumed one passes
    // however far off it is: in the first row (323 − 347.914) / 323 ≈ −0.077.
    EXPECT_LT(last.change, 0.05);
    EXPECT_NEAR(last.change, (last.T2assumed - last.T2cal) / last.T2assumed, 1e-12);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Passes, LastPass, testing::Values(
    LastPassCase{"one turbulent pass from the start guess", {25, 0.9, 100}, 1,
                 323, 310.5, 2.17e9, model::Correlation::Turbulent, 347.914},
    LastPassCase{"the second pass's figures, not the first's", {20, 0.8, 40}, 2,
                 304.282, 0, 1.018e9, model::Correlation::Turbulent, 304.107},
    LastPassCase{"a negative Ra in the last pass: Nu kept from the first", {25, 0.9, 25}, 2,
                 0, 0, 0, model::Correlation::None, 298.04},
    LastPassCase{"the laminar range, just above 1e4", {0.0002, 0.9, 20}, 1,
                 273.0004, 273.0002, 1.9746e4, model::Correlation::Laminar, 293.0},
    LastPassCase{"after a start guess below 0 K", {-150, 0.9, 20}, 2,
                 133.808, 0, 2.27e9, model::Correlation::Turbulent, 288.239}));
// clang-format on
