#pragma once

#include "model/tolerance.h"
#include "text/shown_results.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The columns a tolerance adds after each figure of the balance answer, in resultFields order:
// its uncertainty, and the least and greatest over the box where the interval is asked for.
inline constexpr std::array<std::string_view, 10> uncertaintyColumns{"u_Ts_out",     "u_Q_total",
                                                                     "u_Q_cond",     "u_Q_conv",
                                                                     "u_Q_rad",      "u_share_cond",
                                                                     "u_share_conv", "u_share_rad",
                                                                     "u_h_nc",       "u_h_rad"};
inline constexpr std::array<std::string_view, 10> leastColumns{"min_Ts_out",     "min_Q_total",
                                                               "min_Q_cond",     "min_Q_conv",
                                                               "min_Q_rad",      "min_share_cond",
                                                               "min_share_conv", "min_share_rad",
                                                               "min_h_nc",       "min_h_rad"};
inline constexpr std::array<std::string_view, 10>
    greatestColumns{"max_Ts_out",     "max_Q_total",    "max_Q_cond",    "max_Q_conv", "max_Q_rad",
                    "max_share_cond", "max_share_conv", "max_share_rad", "max_h_nc",   "max_h_rad"};

// What a tolerance may be named: the inputs' columns, then the figures'.
std::string_view variedName(model::Varied varied);

// The input whose name is `name`, in any letter case; none for another name.
std::optional<model::Varied> variedNamed(std::string_view name);

// A figure of the balance answer shown from an exact value, as the answer shows its own:
// 2 places, the shares 4.
model::ShownNumber shownBalanceFigure(Quantity quantity, double exact);

// What the box of tolerances is worth where it is not what a first-order figure assumes:
// the sentences, joined by a space, appended after a space when `out` has text already.
void appendToleranceNotices(std::string& out, const model::ToleranceAnswer& answer);

// The Python module's: tolerance= and units= on the classic answer.
inline constexpr std::string_view toleranceWithClassicArgument =
    "tolerance= applies only to the balance answer, not to answer=\"classic\".";
inline constexpr std::string_view unitsWithClassicArgument =
    "units= applies only to the balance answer, not to answer=\"classic\".";

} // namespace text

namespace text::usage {

inline constexpr std::string_view toleranceOption =
    "± tolerances as NAME=VALUE,... of ambient, emissivity, inside or the figures below, each in "
    "its unit: adds u_NAME, the first-order uncertainty, after each figure of the balance "
    "answer. Implies --answer balance.";
inline constexpr std::string_view intervalOption =
    "With --tolerance: adds min_NAME and max_NAME after each u_NAME, the figure's least and "
    "greatest over the box of tolerances.";
inline constexpr std::string_view toleranceValue = "LIST";
inline constexpr std::string_view toleranceWithClassic =
    "--tolerance applies only to the balance answer, not to --answer classic.";
inline constexpr std::string_view toleranceWithoutRows =
    "--tolerance applies only to --solve or --batch.";
inline constexpr std::string_view intervalWithoutTolerance =
    "--interval applies only to --tolerance.";
inline constexpr std::string_view toleranceNeedsItems =
    "--tolerance needs tolerances, such as ambient=0.5,emissivity=0.05.";

// What --tolerance cannot take: an `item` without "=", a `name` that is no input, one named
// twice, or a value that is no number of 0 or more.
std::string toleranceItemUnclear(std::string_view item);
std::string unknownTolerance(std::string_view name);
std::string toleranceNamedTwice(std::string_view name);
std::string toleranceUnreadable(std::string_view name, std::string_view value);

} // namespace text::usage
