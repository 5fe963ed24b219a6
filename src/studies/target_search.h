#pragma once

#include "model/balance_answer.h"
#include "model/unknown.h"
#include "model/wall_figures.h"
#include "model/wall_records.h"
#include "text/shown_results.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace studies {

using model::Unknown;

struct Range {
    double from;
    double to;
};

// The range searched when none is given: the ambient from 100 °C below the inside to the
// inside; the inside from the air to 1000 °C (to 1000 °C above the air when the air is hotter);
// the emissivity 0 to 1; T_surr from 100 °C below the lower of the air and the inside to the
// higher; R 0.01 to 10, L 0.1 to 10, g 1 to 30, k_air 0.001 to 0.1, nu 1e-6 to 1e-4, Pr 0.1 to
// 10, area 0.01 to 1000, offset 273 to 273.15. `known` holds the inputs other than the unknown.
Range defaultRange(Unknown unknown, const model::WallInputs& known);

// A result of the balance answer before it is rounded: Ts_out in °C, the others as
// model::BalanceAnswer holds them.
double exactBalanceValue(text::Quantity quantity, const model::BalanceAnswer& answer);

// A figure's value at a point of the range, and a state that changes where the figure may
// jump: the correlation at the answer and whether it closes across a seam.
struct TargetPoint {
    double value;
    int state;
};

// Where the figure leaps over the target at a seam rather than passing through it: the
// point, to the search's tolerance, and the figure's values on either side.
struct TargetJump {
    double at;
    double before;
    double after;
};

struct TargetSearch {
    std::vector<double> found;     // every value that meets the target, ascending
    std::vector<TargetJump> jumps; // every seam the figure leaps the target at, ascending
    // The figure's least and greatest values at the points scanned; none when it has no
    // value anywhere in the range.
    std::optional<double> least, greatest;
    int evaluations = 0;
};

// The pieces a range is scanned in for sign changes of the figure minus the target.
inline constexpr int targetScanPieces = 64;

// Every value in [from, to] (from < to) where `figure` meets `target`. The range is scanned in
// targetScanPieces pieces; where the state changes between two scanned points the change is
// bisected to the tolerance, 1e-9 of the range, so that each stretch between is one the figure
// runs through steadily; each sign change within a stretch is refined with Brent's method to
// the tolerance, and one across a change of state is a jump when the figure's values on its
// sides differ by more than 1e-6 of its spread. `figure` is empty where there is no answer.
TargetSearch searchTarget(Range range, double target,
                          const std::function<std::optional<TargetPoint>(double)>& figure);

// The same for a figure of the balance answer, the unknown taking each value in turn and the
// other inputs and figures as given.
TargetSearch searchBalanceTarget(Unknown unknown, Range range, text::Quantity quantity,
                                 double target, const model::WallInputs& known,
                                 const model::WallFigures& figures);

// The search's tolerance for a range: 1e-9 of it.
double targetTolerance(Range range);

} // namespace studies
