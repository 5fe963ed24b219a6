/*
 * Runs findSurfaceTemperature over every triple drawn from 18 extreme doubles (18³ = 5,832
 * triples) and checks that each one either throws SolveAbort or settles within maxPasses. For a
 * settled triple, the surface line and every derived number must be finite, and so must their
 * texts under both text limits.
 */
#include "model/wall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using model::formatShown;
using model::ShownNumber;
using model::TextLimit;

// Far outside any physical range: zeros, subnormals, the smallest normal, the
// squares' overflow edge near 1.34e154, and the largest double, with both signs.
std::vector<double> extremes()
{
    std::vector<double> values;
    // Each value goes in with its negation, so zero appears as both 0.0 and -0.0.
    for (double x : {0.0, 5e-324, 2.2250738585072014e-308, 1e-300, 273.0, 1e154, 1.3e154, 1e300,
                     1.7976931348623157e308}) {
        values.push_back(x);
        values.push_back(-x);
    }
    return values;
}

bool isFiniteText(const std::string& text)
{
    // Empty text counts as a failure, as does any text containing lowercase "inf" or "nan".
    return !text.empty() && text.find("inf") == std::string::npos
           && text.find("nan") == std::string::npos;
}

// Every triple either settles to finite shown numbers or ends in SolveAbort.
TEST(ExtremeInputs, SettleToFiniteTextsOrAbort)
{
    const std::vector<double> values = extremes();
    int settled = 0;
    for (double Tinf : values) {
        for (double Emi : values) {
            for (double Tin : values) {
                // Labels every failure with the triple that caused it.
                SCOPED_TRACE(formatShown(Tinf) + ", " + formatShown(Emi) + ", " + formatShown(Tin));
                try {
                    const model::WallSolution s = model::findSurfaceTemperature({Tinf, Emi, Tin});
                    // A failed ASSERT returns from the test body, which ends the whole sweep and
                    // not just this triple.
                    ASSERT_LE(s.passes, model::maxPasses);
                    EXPECT_TRUE(isFiniteText(model::surfaceLine(s)));
                    const model::HeatFlows q = model::computeHeatFlows(s);
                    // Some values are rounded to 2 or 4 places before the check, and Qrad, Qconv
                    // and Qcond are checked as given.
                    const ShownNumber shown[] = {model::roundToPlaces(q.Qtotal, 2),
                                                 q.Qrad,
                                                 q.Qconv,
                                                 q.Qcond,
                                                 model::roundToPlaces(q.Qcondf, 4),
                                                 model::roundToPlaces(q.Qconvf, 4),
                                                 model::roundToPlaces(q.Qradf, 4),
                                                 model::roundToPlaces(s.hnc, 2),
                                                 model::roundToPlaces(s.hrad, 2),
                                                 model::roundToPlaces(model::outsideSurfaceCelsius(
                                                                          s),
                                                                      2)};
                    for (ShownNumber x : shown) {
                        EXPECT_TRUE(std::isfinite(x.value()));
                        EXPECT_TRUE(isFiniteText(formatShown(x, TextLimit::Window)));
                        EXPECT_TRUE(isFiniteText(formatShown(x, TextLimit::StandardOutput)));
                    }
                    // Counts only the triples that got through every check without throwing.
                    ++settled;
                } catch (const model::SolveAbort&) {
                }
            }
        }
    }
    // Without this check, a sweep in which every triple aborts would pass with nothing tested.
    EXPECT_GT(settled, 0);
}

} // namespace
