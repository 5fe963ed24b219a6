#pragma once

#include <QString>

namespace app {

// The captions of the three entries, as the window shows them. "Temprature" is
// spelled so on purpose: it is the window's own caption, letter for letter.
inline constexpr const char* entryCaptions[] = {
    "Ambient Temprature, T∞ (°C) :",
    "Emissivity of the wall, ϵ:",
    "Ts_in(°C):",
};

// The caption of entry 1 to 3; empty for any other number.
QString entryCaption(int entry);

// The caption as a sentence names its entry: "Ts_in(°C):" becomes "Ts_in(°C)".
QString entryName(int entry);

} // namespace app
