#pragma once

#include "model/unknown.h"
#include "text/shown_results.h"

#include <string>
#include <string_view>
#include <vector>

// The sweep's target: the control that names it, its line on the plot, and what was found.
namespace text {

inline constexpr std::string_view markWhereCaption = "Mar&k where:";
inline constexpr std::string_view markWhereFigureName = "Mark where: figure";
inline constexpr std::string_view markWhereValueName = "Mark where: value";
inline constexpr std::string_view markWherePlaceholder = "no target";
inline constexpr std::string_view markWhereTip =
    "A value of the figure to find across the sweep's range, each crossing solved exactly; "
    "empty for none.";
inline constexpr std::string_view markWhereAtBalanceTip =
    "Targets are found where the balance closes: choose that answer to mark one.";
// The table's header of a row found to meet the target.
inline constexpr std::string_view foundRowHeader = "found";

// "Ts_out = 60 °C", the target as typed.
std::string targetName(Quantity quantity, std::string_view target);

// "Ts_out = 60 °C at inside = 97.7438188 °C." with every value found, as its row gives it.
std::string targetFoundSentence(Quantity quantity, std::string_view target, model::Unknown unknown,
                                const std::vector<std::string>& found);

// A found row's tip: "Found where Ts_out = 60 °C: solved there, not read off the curve."
std::string foundRowTip(Quantity quantity, std::string_view target);

} // namespace text
