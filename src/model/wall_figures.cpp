#include "model/wall_figures.h"

#include <cmath>

namespace model {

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
        if (!(layer.thickness > 0 && layer.conductivity > 0) || !std::isfinite(layer.thickness)
            || !std::isfinite(layer.conductivity))
            return std::nullopt;
        R += layer.thickness / layer.conductivity;
    }
    return R;
}

std::optional<FigureRefusal> firstUnsound(const WallFigures& figures)
{
    for (Figure figure : allFigures) {
        const std::optional<double> value = figures.get(figure);
        if (!value)
            continue;
        const double x = *value;
        if (!std::isfinite(x))
            return FigureRefusal{figure, FigureFault::NotANumber};
        switch (figure) {
        case Figure::R:
        case Figure::L:
        case Figure::nu:
        case Figure::area:
            if (!(x > 0))
                return FigureRefusal{figure, FigureFault::NotAboveZero};
            break;
        case Figure::g:
        case Figure::k_air:
        case Figure::Pr:
            if (x < 0)
                return FigureRefusal{figure, FigureFault::BelowZero};
            break;
        case Figure::T_surr:
            if (!(x + figures.offset > 0))
                return FigureRefusal{figure, FigureFault::AtOrBelowZeroK};
            break;
        case Figure::offset: break;
        }
    }
    return std::nullopt;
}

} // namespace model
