/*
 * Picks round axis steps of 1, 2 or 5 times a power of ten. It builds on them to produce ranges,
 * interval counts, label decimals and tick lists. roundRange and ticksBetween both start from
 * roundStep, and ticksBetween adds stepDecimals and tickIntervals, so one chosen step fixes both
 * the ticks and their labels.
 */
#include "studies/ticks.h"

#include <algorithm>
#include <cmath>

namespace studies {

double roundStep(double span, int most)
{
    const double raw = span / std::max(most, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Span 7 over 5 intervals gives raw 1.4 and power 1, so 2 is the first multiple at least raw.
    // The 1e-9 slack lets a raw of 2.0000000001, left by rounding, still take 2 rather than 5.
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

int stepDecimals(double step)
{
    return std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
}

RoundRange roundRange(double low, double high, int most)
{
    if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high)) {
        low = 0;
        high = 1;
    } else if (low == high) {
        const double pad = low == 0 ? 1 : std::abs(low) * 0.05;
        low -= pad;
        high += pad;
    }
    const double step = roundStep(high - low, std::max(most, 2));
    return {std::floor(low / step + 1e-9) * step, std::ceil(high / step - 1e-9) * step, step};
}

int tickIntervals(double pixels, int apart)
{
    return std::clamp(static_cast<int>(pixels / apart), 3, 15);
}

Ticks ticksBetween(double a, double b, double pixels, int apart)
{
    const double low = std::min(a, b), high = std::max(a, b);
    Ticks ticks;
    if (!(high > low) || !std::isfinite(high - low))
        return ticks;
    const double step = roundStep(high - low, tickIntervals(pixels, apart));
    ticks.decimals = stepDecimals(step);
    // Counted in whole steps from the first; past 2^53 a step no longer moves the count, and
    // a double no longer tells neighbouring ticks apart well before that.
    const double first = std::ceil(low / step - 1e-9);
    for (int i = 0; i <= mostTicks && std::abs(first) < 0x1p52; ++i) {
        const double k = first + i;
        if (k * step > high + step * 1e-9)
            return ticks;
        // Written as 0.0 because first can be -0.0 (the ceiling of a small negative quotient),
        // which would otherwise give a tick of -0.
        const double value = k == 0 ? 0.0 : k * step;
        if (i == mostTicks || (!ticks.values.empty() && !(value > ticks.values.back())))
            break;
        ticks.values.push_back(value);
    }
    // Reached through the break or when first is 2^52 or more; either way no partial list is
    // returned.
    ticks.values.clear();
    ticks.tooNarrow = true;
    return ticks;
}

} // namespace studies
