// Three raw doubles (so not-a-number, infinities and subnormals occur) as the
// entries: the press settles to finite shown texts or ends in SolveAbort.
#include "model/wall.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Formats x under both text limits and aborts when either text is empty or contains "inf" or
// "nan", so a non-finite value that reaches the shown text stops the fuzzer instead of passing.
void requireShown(model::ShownNumber x)
{
    for (model::TextLimit limit : {model::TextLimit::Window, model::TextLimit::StandardOutput}) {
        const std::string text = model::formatShown(x, limit);
        if (text.empty() || text.find("inf") != std::string::npos
            || text.find("nan") != std::string::npos) {
            std::fprintf(stderr, "shown text \"%s\" is not a finite number\n", text.c_str());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double entries[3];
    // Inputs shorter than three doubles are skipped, and bytes past the first three doubles are
    // ignored.
    if (size < sizeof entries)
        return 0;
    // memcpy rather than a pointer cast, because the fuzzer's bytes need not be aligned for
    // double; any bit pattern, including not-a-number and infinities, becomes an entry.
    std::memcpy(entries, data, sizeof entries);
    try {
        const model::WallSolution s = model::findSurfaceTemperature(
            {entries[0], entries[1], entries[2]});
        // A settled solution must not report more passes than maxPasses.
        if (s.passes > model::maxPasses)
            std::abort();
        requireShown(model::outsideSurfaceCelsius(s));
        // Each value is checked both as it is and rounded, at two places here and at four for the
        // shares below.
        requireShown(model::roundToPlaces(model::outsideSurfaceCelsius(s), 2));
        requireShown(model::roundToPlaces(s.hnc, 2));
        requireShown(model::roundToPlaces(s.hrad, 2));
        const model::HeatFlows q = model::computeHeatFlows(s);
        for (model::ShownNumber flow :
             {q.Qconv, q.Qrad, q.Qcond, model::roundToPlaces(q.Qtotal, 2)})
            requireShown(flow);
        for (model::ShownNumber share : {q.Qcondf, q.Qconvf, q.Qradf})
            requireShown(model::roundToPlaces(share, 4));
    } catch (const model::SolveAbort&) {
    }
    // A SolveAbort from any step is an accepted outcome, so the handler above does nothing.
    return 0;
}
