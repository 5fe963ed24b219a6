#pragma once

#include "model/tolerance.h"

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The tolerances of --tolerance, NAME=VALUE separated by commas, each name an input's or a
// figure's in any letter case; the sentence that refuses what cannot be taken.
std::optional<std::string> readTolerances(std::string_view given, model::Tolerances& tolerances);

} // namespace cli
