#pragma once

#include <array>
#include <string_view>

namespace text {

// The captions of the three entries, as the window shows them. "Temprature" is
// spelled so on purpose: it is the window's own caption, letter for letter.
inline constexpr const char* entryCaptions[] = {
    "Ambient Temprature, T∞ (°C) :",
    "Emissivity of the wall, ϵ:",
    "Ts_in(°C):",
};

// The caption of entry 1 to 3 as a sentence, a screen reader or a report names
// its entry: without the closing " :" or ":"; empty for any other number.
constexpr std::string_view entryName(int entry)
{
    if (entry < 1 || entry > 3)
        return {};
    std::string_view name = entryCaptions[entry - 1];
    while (name.ends_with(':') || name.ends_with(' '))
        name.remove_suffix(1);
    return name;
}

// The inputs' names as columns of rows and tables, in entry order.
inline constexpr std::array<std::string_view, 3> inputColumns{"ambient", "emissivity", "inside"};
inline constexpr std::string_view passesColumn = "passes";
inline constexpr std::string_view errorColumn = "error";

} // namespace text
