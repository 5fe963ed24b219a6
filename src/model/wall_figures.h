#pragma once

#include "model/solve_abort.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace model {

// The figures of a wall and its air that the balance answer takes, in the order they are
// named and listed.
enum class Figure {
    R,      // the wall's thermal resistance, m²·K/W
    L,      // the wall's height, m
    g,      // gravity, m/s²
    k_air,  // the air's thermal conductivity, W/m·K
    nu,     // the air's kinematic viscosity, m²/s
    Pr,     // the air's Prandtl number, no unit
    T_surr, // the temperature of the surroundings the wall radiates to, °C
    area,   // the wall's area, m²
    offset, // the kelvin value of 0 °C, K
};

inline constexpr std::array<Figure, 9> allFigures{
    Figure::R,  Figure::L,      Figure::g,    Figure::k_air,  Figure::nu,
    Figure::Pr, Figure::T_surr, Figure::area, Figure::offset,
};

// A wall and its air; each default is the classic case's. The surroundings are the air's
// temperature unless given.
struct WallFigures {
    double R = 0.1;
    double L = 1;
    double g = 10;
    double k_air = 0.03;
    double nu = 1.623 * 1e-5; // as the classic constant forms it, so its square is the same
    double Pr = 0.71;
    std::optional<double> T_surr;
    double area = 1;
    double offset = 273;

    // The figure's value; the surroundings' is empty when they are the air's.
    std::optional<double> get(Figure figure) const;
    void set(Figure figure, double value);
};

// Whether every figure is the classic case's, to the bit.
bool isClassic(const WallFigures& figures);

// One layer of a wall: its thickness (m) and its conductivity (W/m·K).
struct Layer {
    double thickness;
    double conductivity;
};

// The resistance of layers in series, m²·K/W: their thickness over conductivity, added.
// None when there is no layer, or a thickness or conductivity is not above 0 or not finite.
std::optional<double> layersResistance(std::span<const Layer> layers);

// The two figures of a layer, as its texts give them in that order.
enum class LayerPart {
    Thickness,
    Conductivity,
};

// Why a layer read from its texts makes no sense: a text that is no number (as `abort` says),
// or a number not above 0.
struct LayerRefusal {
    std::size_t layer = 0; // counted from 0
    LayerPart part = LayerPart::Thickness;
    std::optional<SolveAbort> abort;
};

// The layers from each one's thickness and conductivity texts, read as an entry is; the first
// part that makes no sense otherwise, in order. No text at all is no layer and so no refusal.
std::variant<std::vector<Layer>, LayerRefusal>
readLayers(std::span<const std::array<std::string_view, 2>> texts);

// Why a figure makes no sense.
enum class FigureFault {
    NotANumber,     // its text is no finite decimal number
    NotAboveZero,   // R, L, nu and area must be above 0
    BelowZero,      // g, k_air and Pr cannot be negative
    AtOrBelowZeroK, // the surroundings lie at or below 0 K
};

struct FigureRefusal {
    Figure figure;
    FigureFault fault;
};

// The first figure that makes no sense, in the order of allFigures; none when all do.
std::optional<FigureRefusal> firstUnsound(const WallFigures& figures);

} // namespace model
