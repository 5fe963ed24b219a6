#pragma once

#include <QFont>

#include <string_view>

namespace widgets {

// A font written as the program writes it, "family size styles...": "times 14 bold",
// "times 12 underline", "algerian 18 bold italic"; sizes are points.
QFont fontFromString(std::string_view text);

} // namespace widgets
