#pragma once

#include "model/units.h"

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The unit a number of `dimension` is read and written in, in `units`; empty for none.
std::string_view unitName(model::Dimension dimension, model::UnitSystem units);

// The system --units names: "si" or "us"; none for another name.
std::optional<model::UnitSystem> unitSystemNamed(std::string_view name);

// Each column of the balance answer that has a unit, one a line with its unit in each system,
// for the command line's help.
std::string unitList();

} // namespace text

namespace text::usage {

inline constexpr std::string_view unitsOption =
    "The units of the balance answer, its inputs, --wall, --tolerance and its columns alike: si "
    "(the default) or us (°F, Btu/h, ft², h·ft²·°F/Btu). The classic rows stay in °C and W.";
inline constexpr std::string_view unitsValue = "si|us";
inline constexpr std::string_view unitsWithoutBalance =
    "--units applies only to the balance answer (--answer balance or --tolerance): the classic "
    "rows are in °C and W.";
inline constexpr std::string_view unitsHeading =
    "\nUnits of the balance answer's columns, --units si and --units us:\n";
inline constexpr std::string_view unitsWithReport =
    "--report writes its case in °C, W and m² only: leave out --units us.";

std::string unknownUnits(std::string_view name);

} // namespace text::usage
