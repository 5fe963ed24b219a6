#pragma once

#include "model/balance_answer.h"
#include "model/wall_figures.h"
#include "model/wall_records.h"

#include <array>
#include <cstddef>
#include <optional>

namespace model {

// What a tolerance may be given for: the three entries, then the figures of the wall and air
// in the order of allFigures.
enum class Varied {
    Ambient,    // °C
    Emissivity, // no unit
    Inside,     // °C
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

inline constexpr std::size_t variedCount = 12;

inline constexpr std::array<Varied, variedCount> allVaried{
    Varied::Ambient, Varied::Emissivity, Varied::Inside, Varied::R,
    Varied::L,       Varied::g,          Varied::k_air,  Varied::nu,
    Varied::Pr,      Varied::T_surr,     Varied::area,   Varied::offset,
};

Varied variedOf(Figure figure);

// The figures of the balance answer a tolerance carries through to, in the rows' order:
// Ts_out (°C), Q_total, Q_cond, Q_conv, Q_rad (W), the three shares, h_nc and h_rad (W/m²·K).
inline constexpr std::size_t answerFigureCount = 10;

// Those figures of an answer, exact: the surface in °C.
std::array<double, answerFigureCount> answerFigures(const BalanceAnswer& answer);

// ± absolute tolerances by Varied, each in its input's unit; 0 holds an input fixed.
using Tolerances = std::array<double, variedCount>;

// What the tolerances do to one figure of the answer.
struct FigureSpread {
    double value = 0;                             // at the given inputs
    std::array<double, variedCount> derivative{}; // ∂figure/∂input, 0 for an input held fixed
    double uncertainty = 0;                       // √Σ(∂figure/∂input × tolerance)²
    std::array<double, variedCount> share{};      // each input's part of the uncertainty's square
    double least = 0; // over the box of tolerances, where it has answers
    double greatest = 0;
};

struct ToleranceAnswer {
    std::array<FigureSpread, answerFigureCount> figures;
    std::array<double, variedCount> step{}; // each toleranced input's central-difference step
    // The correlations differ between points of the box, or one closes across their seam:
    // the figures jump there and a first-order uncertainty does not hold.
    bool acrossSeam = false;
    // A point of the box has no answer (a figure that makes no sense, no closing): the least
    // and greatest cover only the points that have one.
    bool acrossRefusal = false;
    int solves = 0; // cases answered at the balance besides the given one
};

// What ± `tolerances` about `inputs` and `figures` do to `centre`, their balance answer. The
// derivatives are the implicit ones of the balance, each partial by central differences with
// the correlation held; the least and greatest come from the box's corners and, where a figure
// turns inside the box, from the point along an edge where it turns. Without `interval` the
// least and greatest are left at the value, and the corners are solved only to tell whether
// the box crosses the seam or a refusal.
ToleranceAnswer tolerate(const WallInputs& inputs, const WallFigures& figures,
                         const BalanceAnswer& centre, const Tolerances& tolerances,
                         bool interval = true);

} // namespace model
