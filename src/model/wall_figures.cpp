/*
 * Gives WallFigures access by Figure, compares it with its defaults, and checks wall and layer
 * figures before the balance uses them. get and set map each Figure onto its field by a switch.
 * isClassic compares every figure against a default-built record. layersResistance and readLayers
 * turn layer data into a series resistance or the first refusal. firstUnsound tests the fields in
 * the order of allFigures and returns the first fault it finds.
 */
#include "model/wall_figures.h"

#include "model/entry.h"

#include <cmath>

namespace model {

// T_surr comes back as its optional, so surroundings that are not given read as nullopt, as does a
// value outside the enumeration.
std::optional<double> WallFigures::get(Figure figure) const
{
    switch (figure) {
    case Figure::R: return R;
    case Figure::L: return L;
    case Figure::g: return g;
    case Figure::k_air: return k_air;
    case Figure::nu: return nu;
    case Figure::Pr: return Pr;
    case Figure::T_surr: return T_surr;
    case Figure::area: return area;
    case Figure::offset: return offset;
    }
    return std::nullopt;
}

// Setting T_surr makes the surroundings given; nothing here clears them again.
void WallFigures::set(Figure figure, double value)
{
    switch (figure) {
    case Figure::R: R = value; return;
    case Figure::L: L = value; return;
    case Figure::g: g = value; return;
    case Figure::k_air: k_air = value; return;
    case Figure::nu: nu = value; return;
    case Figure::Pr: Pr = value; return;
    case Figure::T_surr: T_surr = value; return;
    case Figure::area: area = value; return;
    case Figure::offset: offset = value; return;
    }
}

// Surroundings given, even at the air's own temperature, differ from the default's empty value, so
// such figures are not classic.
bool isClassic(const WallFigures& figures)
{
    const WallFigures classic;
    for (Figure figure : allFigures)
        if (figures.get(figure) != classic.get(figure))
            return false;
    return true;
}

std::optional<double> layersResistance(std::span<const Layer> layers)
{
    if (layers.empty())
        return std::nullopt;
    double R = 0;
    for (const Layer& layer : layers) {
        // The negated comparison also refuses NaN, since every comparison with NaN is false.
        if (!(layer.thickness > 0 && layer.conductivity > 0) || !std::isfinite(layer.thickness)
            || !std::isfinite(layer.conductivity))
            return std::nullopt;
        // Layers of 0.1 m at 1 W/m·K and 0.05 m at 0.5 W/m·K give 0.1 + 0.1 = 0.2 m²·K/W.
        R += layer.thickness / layer.conductivity;
    }
    return R;
}

std::variant<std::vector<Layer>, LayerRefusal>
readLayers(std::span<const std::array<std::string_view, 2>> texts)
{
    std::vector<Layer> layers;
    layers.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::array<double, 2> parts{};
        for (LayerPart part : {LayerPart::Thickness, LayerPart::Conductivity}) {
            // The part's enumerator value is its index both in the pair of texts and in `parts`:
            // thickness 0, conductivity 1.
            const auto at = static_cast<std::size_t>(part);
            const OrAbort<double> read = tryReadEntry(texts[i][at]);
            // A text that does not read gives the reader's own abort; a number that reads but is
            // not above 0 gives a refusal without one.
            if (!read)
                return LayerRefusal{i, part, read.abort()};
            if (!(read.value() > 0))
                return LayerRefusal{i, part, std::nullopt};
            parts[at] = read.value();
        }
        layers.push_back({parts[0], parts[1]});
    }
    return layers;
}

std::optional<FigureRefusal> firstUnsound(const WallFigures& f)
{
    // Every row of a batch asks, so the figures are tested as fields, not through get().
    const auto refused = [](Figure figure, double x,
                            FigureFault fault) -> std::optional<FigureRefusal> {
        // A non-finite value is reported as NotANumber whichever test it failed, so an infinite R
        // is not called "not above zero".
        if (!std::isfinite(x))
            return FigureRefusal{figure, FigureFault::NotANumber};
        return FigureRefusal{figure, fault};
    };
    const auto above = [](double x) { return x > 0 && std::isfinite(x); };
    const auto notBelow = [](double x) { return x >= 0 && std::isfinite(x); };
    if (!above(f.R))
        return refused(Figure::R, f.R, FigureFault::NotAboveZero);
    if (!above(f.L))
        return refused(Figure::L, f.L, FigureFault::NotAboveZero);
    if (!notBelow(f.g))
        return refused(Figure::g, f.g, FigureFault::BelowZero);
    if (!notBelow(f.k_air))
        return refused(Figure::k_air, f.k_air, FigureFault::BelowZero);
    if (!above(f.nu))
        return refused(Figure::nu, f.nu, FigureFault::NotAboveZero);
    if (!notBelow(f.Pr))
        return refused(Figure::Pr, f.Pr, FigureFault::BelowZero);
    // Surroundings are tested only when given, and in kelvin through the offset: −273 °C with
    // offset 273 is 0 K and is refused.
    if (f.T_surr && !(std::isfinite(*f.T_surr) && *f.T_surr + f.offset > 0))
        return refused(Figure::T_surr, *f.T_surr, FigureFault::AtOrBelowZeroK);
    if (!above(f.area))
        return refused(Figure::area, f.area, FigureFault::NotAboveZero);
    if (!std::isfinite(f.offset))
        return FigureRefusal{Figure::offset, FigureFault::NotANumber};
    return std::nullopt;
}

} // namespace model
