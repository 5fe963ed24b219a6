#pragma once

#include "model/wall_figures.h"

#include <array>
#include <cstddef>
#include <optional>

namespace model {

// The input or figure of the wall a search finds, in the order they are named.
enum class Unknown {
    ambient,
    emissivity,
    inside,
    R,
    L,
    g,
    k_air,
    nu,
    Pr,
    T_surr,
    area,
    offset,
};

inline constexpr std::array<Unknown, 12> allUnknowns{
    Unknown::ambient, Unknown::emissivity, Unknown::inside, Unknown::R,
    Unknown::L,       Unknown::g,          Unknown::k_air,  Unknown::nu,
    Unknown::Pr,      Unknown::T_surr,     Unknown::area,   Unknown::offset,
};

// The figure of the wall an unknown is, or none for the three inputs.
std::optional<Figure> figureOf(Unknown unknown);
// The input's index (ambient 0, emissivity 1, inside 2), or none for a figure of the wall.
std::optional<std::size_t> inputOf(Unknown unknown);

} // namespace model
