#pragma once

#include "model/wall_figures.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace model {
class SolveAbort;
}

namespace text {

// What a figure of the wall and air is called: its name on the command line and as a column,
// what it is in words, its unit and its default as the help lists it.
struct FigureField {
    model::Figure figure;
    std::string_view column;
    std::string_view name;
    std::string_view unit;
    std::string_view byDefault;
};

inline constexpr std::array<FigureField, 9> figureFields{{
    {model::Figure::R, "R", "the wall's thermal resistance", "m²·K/W", "0.1"},
    {model::Figure::L, "L", "the wall's height", "m", "1"},
    {model::Figure::g, "g", "gravity", "m/s²", "10"},
    {model::Figure::k_air, "k_air", "the air's thermal conductivity", "W/m·K", "0.03"},
    {model::Figure::nu, "nu", "the air's kinematic viscosity", "m²/s", "1.623e-5"},
    {model::Figure::Pr, "Pr", "the air's Prandtl number", "", "0.71"},
    {model::Figure::T_surr, "T_surr", "the temperature of the surroundings it radiates to", "°C",
     "the air's"},
    {model::Figure::area, "area", "the wall's surface", "m²", "1"},
    {model::Figure::offset, "offset", "the kelvin value of 0 °C", "K", "273"},
}};

const FigureField& figureField(model::Figure figure);

// The figure whose column is `name`, in any letter case; none for another name.
std::optional<model::Figure> figureNamed(std::string_view name);

// Why a figure was refused, naming it: a value that makes no sense, or a text (as `abort`
// says) that is no number.
std::string figureFailureSentence(const model::FigureRefusal& refusal);
std::string figureTextSentence(model::Figure figure, const model::SolveAbort& abort);

// The figures, one a line with unit and default, for the command line's help; then the
// layers, which stand for R.
std::string figureList();

// The name a wall's layers go by where the figures are named: `--wall layers=...` and
// Python's `layers=`.
inline constexpr std::string_view layersName = "layers";

// Why a layer was refused, naming it and its part: "The thickness of layer 2 must be above 0 m."
std::string layerFailureSentence(const model::LayerRefusal& refusal);

// The resistance given twice, as R and as layers.
inline constexpr std::string_view resistanceTwice =
    "The wall's resistance is given both as R and as layers: give one of them.";

// Python: a figure of the wall given for the classic answer, and what `answer=` takes.
std::string figureWithoutBalance(std::string_view name);
std::string unknownAnswerArgument(std::string_view answer);
// Python: layers that are not pairs of a thickness and a conductivity.
inline constexpr std::string_view layersNeedPairs =
    "layers must be one or more (thickness, conductivity) pairs, in m and W/m·K, such as "
    "[(0.1, 0.72), (0.1, 0.04)].";

} // namespace text
