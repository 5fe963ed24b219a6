/*
 * Names each dimension's unit in SI or US, reads the --units name, and lays out the help's table
 * of units. unitList draws each unit from unitName, so the table cannot disagree with the units
 * the columns use.
 */
#include "text/units_text.h"

#include <algorithm>

namespace text {

std::string_view unitName(model::Dimension dimension, model::UnitSystem units)
{
    const bool si = units == model::UnitSystem::Si;
    switch (dimension) {
    // None has no unit, so it gives an empty name.
    case model::Dimension::None: return {};
    case model::Dimension::Temperature: return si ? "°C" : "°F";
    case model::Dimension::HeatFlow: return si ? "W" : "Btu/h";
    case model::Dimension::Area: return si ? "m²" : "ft²";
    case model::Dimension::Resistance: return si ? "m²·K/W" : "h·ft²·°F/Btu";
    case model::Dimension::Coefficient: return si ? "W/m²·K" : "Btu/h·ft²·°F";
    case model::Dimension::Length: return si ? "m" : "ft";
    case model::Dimension::Acceleration: return si ? "m/s²" : "ft/s²";
    case model::Dimension::Conductivity: return si ? "W/m·K" : "Btu/h·ft·°F";
    case model::Dimension::Viscosity: return si ? "m²/s" : "ft²/s";
    // Kelvin is "K" in both systems.
    case model::Dimension::Kelvin: return "K";
    }
    // A value outside the listed enumerators gives an empty name, as None does.
    return {};
}

std::optional<model::UnitSystem> unitSystemNamed(std::string_view name)
{
    // Only exact lower-case names match, so "SI" gives no value.
    if (name == "si")
        return model::UnitSystem::Si;
    if (name == "us")
        return model::UnitSystem::Us;
    return std::nullopt;
}

std::string unitList()
{
    std::string list;
    const auto line = [&list](std::string_view names, model::Dimension dimension) {
        list += "  ";
        list += names;
        // The names are padded so the units start in one column, with at least two spaces: "R"
        // gets 33 spaces and a 31-character name gets 3.
        list.append(std::max<std::size_t>(names.size() + 2, 34) - names.size(), ' ');
        // The SI unit comes first, then the US one: "°C | °F".
        list += unitName(dimension, model::UnitSystem::Si);
        list += " | ";
        list += unitName(dimension, model::UnitSystem::Us);
        list += '\n';
    };
    line("ambient, inside, T_surr, Ts_out", model::Dimension::Temperature);
    line("Q_total, Q_cond, Q_conv, Q_rad", model::Dimension::HeatFlow);
    line("h_nc, h_rad", model::Dimension::Coefficient);
    line("R", model::Dimension::Resistance);
    line("L", model::Dimension::Length);
    line("g", model::Dimension::Acceleration);
    line("k_air", model::Dimension::Conductivity);
    line("nu", model::Dimension::Viscosity);
    line("area", model::Dimension::Area);
    line("offset", model::Dimension::Kelvin);
    list += "  u_NAME, min_NAME and max_NAME are in NAME's unit; emissivity, Pr, the shares\n"
            "  and Ra have none.\n";
    return list;
}

} // namespace text

namespace text::usage {

std::string unknownUnits(std::string_view name)
{
    return "Unknown units \"" + std::string(name) + "\": use si or us.";
}

} // namespace text::usage
