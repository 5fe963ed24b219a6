#pragma once

#include "model/unknown.h"
#include "text/shown_results.h"

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The columns a search's rows begin with: the value found, and the target as given.
inline constexpr std::string_view foundColumn = "found";
inline constexpr std::string_view whereColumn = "where";

// The unknown as --find and a column name it, and its unit ("" for the emissivity).
std::string_view unknownName(model::Unknown unknown);
std::string_view unknownUnit(model::Unknown unknown);
// " °C" for a unit, with the space before it; nothing for a figure without one.
std::string spacedUnit(std::string_view unit);

// The unknown or the target named `name`, in any letter case; none for another name.
std::optional<model::Unknown> unknownNamed(std::string_view name);
std::optional<Quantity> targetNamed(std::string_view name);

// The target as a row's `where` column gives it: "Ts_out=60".
std::string whereText(Quantity quantity, std::string_view target);

// No value of the unknown in the range meets the target: the figure's least and greatest
// values there, or that the balance has no answer anywhere in it.
std::string noValueSentence(model::Unknown unknown, double from, double to, Quantity quantity,
                            double target, std::optional<double> least,
                            std::optional<double> greatest);

// The figure leaps over the target at `at`, from `before` to `after`, where the correlations
// meet; `at` is shown to `places`.
std::string jumpSentence(model::Unknown unknown, double at, int places, Quantity quantity,
                         double target, double before, double after);

// A row's target field that is no number.
std::string targetFieldSentence(Quantity quantity);

} // namespace text

// The sentences that refuse what --find was given.
namespace text::usage {

inline constexpr std::string_view findOption =
    "Find every value of NAME (ambient, emissivity, inside or a figure of --wall) in --range "
    "where the balance answer meets --where, and write each one's row.";
inline constexpr std::string_view whereOption =
    "With --find: the target, one FIGURE=VALUE of the balance answer's results, such as "
    "Ts_out=60.";
inline constexpr std::string_view ambientOption = "With --find: the ambient temperature, °C.";
inline constexpr std::string_view emissivityOption = "With --find: the emissivity.";
inline constexpr std::string_view insideOption = "With --find: the inside temperature, °C.";
inline constexpr std::string_view rangeOption =
    "With --find: the range searched, FROM:TO (the default depends on NAME; see the README).";
inline constexpr std::string_view nameValue = "NAME";
inline constexpr std::string_view targetValue = "FIGURE=VALUE";
inline constexpr std::string_view numberValue = "VALUE";
inline constexpr std::string_view rangeValue = "FROM:TO";

inline constexpr std::string_view findWithSolve =
    "--find takes its known inputs from --ambient, --emissivity and --inside (or a batch's "
    "columns), not from --solve.";
inline constexpr std::string_view findWithClassic =
    "--find searches the answer where the balance closes: --answer classic cannot be used with "
    "it.";
inline constexpr std::string_view findNeedsTarget =
    "--find needs a target: --where FIGURE=VALUE, such as --where Ts_out=60.";

// "--range applies only to --find." for `option` "range".
std::string onlyWithFind(std::string_view option);
// "--units applies to the rows of --solve and --batch, not to --find." for `option` "units".
std::string notWithFind(std::string_view option);
std::string unknownToFind(std::string_view name);
std::string whereUnclear(std::string_view item);
std::string unknownTarget(std::string_view name);
std::string targetNotANumber(std::string_view target);
std::string rangeUnclear(std::string_view range);
// The input `input` is neither given as an option nor, for a batch, a column.
std::string findNeedsInput(model::Unknown unknown, std::string_view input);
// The unknown is also given: as its option, in --wall, or as a batch's column.
std::string unknownAlsoGiven(model::Unknown unknown);
std::string unknownInWall(model::Unknown unknown);
std::string unknownAsColumn(model::Unknown unknown);
// A batch of targets names two targets, or none while --where gives none.
std::string twoTargetColumns(std::string_view first, std::string_view second);
inline constexpr std::string_view noTargetColumn =
    "The batch names no target column (such as Ts_out) and --where gives none.";
inline constexpr std::string_view findBatchNeedsHeader =
    "A batch of targets needs a header that names its columns, such as ambient,emissivity,Ts_out.";

} // namespace text::usage

// The sentences that refuse what the Python module's find() was given.
namespace text::python {

std::string findUnknownName(std::string_view name);
std::string findUnknownArgument(std::string_view name);
std::string findTwoTargets(std::string_view first, std::string_view second);
inline constexpr std::string_view findNoTarget =
    "find() needs a target: one of the results with its value, such as Ts_out=60.";
std::string findNeedsInput(model::Unknown unknown, std::string_view input);
std::string findAlsoGiven(model::Unknown unknown);
inline constexpr std::string_view findRangeUnclear =
    "find()'s range must be two numbers (from, to) with from below to, such as (25, 500).";

} // namespace text::python
