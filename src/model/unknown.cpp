/*
 * Maps each Unknown either to the wall figure it is or to the index of the entry it is. For every
 * named value, exactly one of the two functions gives a result: the three entries get an index and
 * no figure, and every other value gets a figure and no index.
 */
#include "model/unknown.h"

namespace model {

std::optional<Figure> figureOf(Unknown unknown)
{
    switch (unknown) {
    case Unknown::ambient:
    case Unknown::emissivity:
    case Unknown::inside: return std::nullopt;
    case Unknown::R: return Figure::R;
    case Unknown::L: return Figure::L;
    case Unknown::g: return Figure::g;
    case Unknown::k_air: return Figure::k_air;
    case Unknown::nu: return Figure::nu;
    case Unknown::Pr: return Figure::Pr;
    case Unknown::T_surr: return Figure::T_surr;
    case Unknown::area: return Figure::area;
    case Unknown::offset: return Figure::offset;
    }
    // Reached only for a value outside the named enumerators.
    return std::nullopt;
}

std::optional<std::size_t> inputOf(Unknown unknown)
{
    switch (unknown) {
    case Unknown::ambient: return 0;
    case Unknown::emissivity: return 1;
    case Unknown::inside: return 2;
    case Unknown::R:
    case Unknown::L:
    case Unknown::g:
    case Unknown::k_air:
    case Unknown::nu:
    case Unknown::Pr:
    case Unknown::T_surr:
    case Unknown::area:
    case Unknown::offset: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace model
