#pragma once

#include <vector>

namespace studies {

// A step of 1, 2 or 5 times a power of ten that parts `span` into at most `most` intervals.
double roundStep(double span, int most);

// The decimals a label needs to tell multiples of `step` apart: 0 for 50, 2 for 0.05.
int stepDecimals(double step);

// The multiples of a round step next to the lowest and highest of some values: a range on
// round numbers that just holds them, parted into `most` intervals at most. Values that are
// all one get a range around them; none at all, 0 to 1.
struct RoundRange {
    double from = 0;
    double to = 1;
    double step = 0.25;
};
RoundRange roundRange(double low, double high, int most);

// How many intervals an axis of `pixels` takes: one at least every `apart` pixels, and
// between 3 and 15.
int tickIntervals(double pixels, int apart);

// The round values from `a` to `b` (either may be the larger) at one step, one at least every
// `apart` pixels of an axis of `pixels`, and the decimals their labels need. None for an empty
// range; none, and `tooNarrow`, for one too narrow for a step to move a double from tick to
// tick (1e20 to the next double).
struct Ticks {
    std::vector<double> values;
    int decimals = 0;
    bool tooNarrow = false;
};
Ticks ticksBetween(double a, double b, double pixels, int apart);

// The most ticks an axis takes: an interval every `apart` pixels, 15 at most, and both ends.
inline constexpr int mostTicks = 17;

} // namespace studies
