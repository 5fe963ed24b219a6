#include "model/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace model {

namespace {

// The step of a central difference, relative to the input's size: the balance's terms are
// smooth in every input once the correlation is held, so the differences are good to about
// 1e-9 of the derivative.
inline constexpr double relativeStep = 1e-5;

// Halvings of an edge in the search for where a figure turns: to 1e-9 of the edge.
inline constexpr int turnHalvings = 30;

using Figures = std::array<double, answerFigureCount>;

struct Case {
    WallInputs inputs;
    WallFigures figures;
};

bool isTemperature(Varied varied)
{
    return varied == Varied::Ambient || varied == Varied::Inside || varied == Varied::T_surr;
}

std::optional<Figure> figureOf(Varied varied)
{
    switch (varied) {
    case Varied::Ambient:
    case Varied::Emissivity:
    case Varied::Inside: return std::nullopt;
    case Varied::R: return Figure::R;
    case Varied::L: return Figure::L;
    case Varied::g: return Figure::g;
    case Varied::k_air: return Figure::k_air;
    case Varied::nu: return Figure::nu;
    case Varied::Pr: return Figure::Pr;
    case Varied::T_surr: return Figure::T_surr;
    case Varied::area: return Figure::area;
    case Varied::offset: return Figure::offset;
    }
    return std::nullopt;
}

double valueOf(const Case& c, Varied varied)
{
    switch (varied) {
    case Varied::Ambient: return c.inputs.Tinf;
    case Varied::Emissivity: return c.inputs.Emi;
    case Varied::Inside: return c.inputs.Tin;
    case Varied::T_surr: return c.figures.T_surr.value_or(c.inputs.Tinf);
    case Varied::R:
    case Varied::L:
    case Varied::g:
    case Varied::k_air:
    case Varied::nu:
    case Varied::Pr:
    case Varied::area:
    case Varied::offset: break;
    }
    return *c.figures.get(*figureOf(varied));
}

// Moving the air moves surroundings that are the air's with it.
void setValue(Case& c, Varied varied, double value)
{
    switch (varied) {
    case Varied::Ambient: c.inputs.Tinf = value; return;
    case Varied::Emissivity: c.inputs.Emi = value; return;
    case Varied::Inside: c.inputs.Tin = value; return;
    case Varied::R:
    case Varied::L:
    case Varied::g:
    case Varied::k_air:
    case Varied::nu:
    case Varied::Pr:
    case Varied::T_surr:
    case Varied::area:
    case Varied::offset: break;
    }
    c.figures.set(*figureOf(varied), value);
}

Case moved(const Case& c, Varied varied, double by)
{
    Case out = c;
    setValue(out, varied, valueOf(c, varied) + by);
    return out;
}

// How fast the balance falls as the surface Ts (K) warms, with `regime`'s correlation held.
double balanceSlope(const Case& c, double Ts, Correlation regime)
{
    const double hT = relativeStep * Ts;
    return (imbalanceAt(c.inputs, c.figures, Ts + hT, regime)
            - imbalanceAt(c.inputs, c.figures, Ts - hT, regime))
           / (2 * hT);
}

// How far the figures move per unit of `varied` along the balance, at a surface Ts (K) that
// closes it for `c` with `regime`'s correlation, where the balance falls by `slope` per K: the
// surface moves by −(∂f/∂input) / slope.
Figures along(const Case& c, double Ts, Correlation regime, double slope, Varied varied, double h)
{
    const Case up = moved(c, varied, h);
    const Case down = moved(c, varied, -h);
    const double fInput = (imbalanceAt(up.inputs, up.figures, Ts, regime)
                           - imbalanceAt(down.inputs, down.figures, Ts, regime))
                          / (2 * h);
    const double dTs = -fInput / slope;
    const Figures high = answerFigures(balanceAt(up.inputs, up.figures, Ts + dTs * h, regime));
    const Figures low = answerFigures(balanceAt(down.inputs, down.figures, Ts - dTs * h, regime));
    Figures out{};
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = (high[k] - low[k]) / (2 * h);
    return out;
}

// A point of the box answered at the balance, and its derivatives once asked for.
struct Corner {
    Case at;
    bool answered = false;
    double Ts = 0;
    Correlation regime = Correlation::None;
    Figures values{};
    std::optional<double> slope;                    // balanceSlope, once asked for
    std::array<bool, variedCount> differentiated{}; // by Varied
    std::array<Figures, variedCount> derivative{};  // by Varied, then figure
};

class Box {
public:
    Box(const Case& centre, const BalanceAnswer& answer, const Tolerances& tolerances,
        ToleranceAnswer& out)
        : centre_(centre), answer_(answer), tolerances_(tolerances), out_(out)
    {
        for (Varied v : allVaried)
            if (tolerances[static_cast<std::size_t>(v)] > 0)
                varied_.push_back(v);
    }

    const std::vector<Varied>& varied() const { return varied_; }

    // Answers the case at the balance; false when it has none, which the box then says.
    bool solve(Corner& corner)
    {
        ++out_.solves;
        const BalanceOutcome outcome = answerAtBalance(corner.at.inputs, corner.at.figures);
        if (!outcome.answer) {
            out_.acrossRefusal = true;
            return false;
        }
        const BalanceAnswer& a = *outcome.answer;
        if (a.regime != answer_.regime || a.atSeam)
            out_.acrossSeam = true;
        corner.answered = true;
        corner.Ts = a.Ts;
        corner.regime = a.regime;
        corner.values = answerFigures(a);
        return true;
    }

    void solveCorners()
    {
        if (varied_.empty())
            return;
        corners_.resize(std::size_t{1} << varied_.size());
        for (std::size_t mask = 0; mask < corners_.size(); ++mask) {
            Corner& corner = corners_[mask];
            corner.at = centre_;
            for (std::size_t j = 0; j < varied_.size(); ++j) {
                const double t = tolerance(varied_[j]);
                corner.at = moved(corner.at, varied_[j], (mask >> j & 1) != 0 ? t : -t);
            }
            solve(corner);
        }
    }

    // The least or greatest of figure k over the corners, then along an edge from that corner
    // where the figure turns before the edge's far end.
    double extreme(std::size_t k, bool greatest)
    {
        const auto better = [greatest](double x, double than) {
            return greatest ? x > than : x < than;
        };
        std::optional<std::size_t> best;
        for (std::size_t mask = 0; mask < corners_.size(); ++mask)
            if (corners_[mask].answered
                && (!best || better(corners_[mask].values[k], corners_[*best].values[k])))
                best = mask;
        double found = centreValues_[k];
        if (!best)
            return found;
        found = better(corners_[*best].values[k], found) ? corners_[*best].values[k] : found;
        for (std::size_t j = 0; j < varied_.size(); ++j) {
            const std::size_t far = *best ^ (std::size_t{1} << j);
            if (!corners_[far].answered)
                continue;
            // Seen from the corner, the figure grows inward along j when its derivative
            // points away from the corner's side; the far end must show it falling again.
            const double sideHere = (*best >> j & 1) != 0 ? 1 : -1;
            const double here = derivative(corners_[*best], j)[k] * sideHere;
            if (greatest ? !(here < 0) : !(here > 0))
                continue;
            const double there = derivative(corners_[far], j)[k] * -sideHere;
            if (greatest ? !(there < 0) : !(there > 0))
                continue;
            if (const auto turned = turn(corners_[*best], j, k, *best, greatest))
                found = better(*turned, found) ? *turned : found;
        }
        return found;
    }

    void setCentreValues(const Figures& values) { centreValues_ = values; }

    // The input's own size sets its step, whatever the tolerance: the derivative is the
    // centre's. An input at 0 (g, k_air, Pr or the emissivity) takes its tolerance's size.
    double step(Varied v) const
    {
        const double x = valueOf(centre_, v);
        const double size = std::abs(isTemperature(v) ? x + centre_.figures.offset : x);
        return relativeStep * (size > 0 ? size : tolerance(v));
    }

private:
    double tolerance(Varied v) const { return tolerances_[static_cast<std::size_t>(v)]; }

    const Figures& derivative(Corner& corner, std::size_t j)
    {
        const Varied v = varied_[j];
        const auto i = static_cast<std::size_t>(v);
        if (!corner.differentiated[i]) {
            if (!corner.slope)
                corner.slope = balanceSlope(corner.at, corner.Ts, corner.regime);
            corner.derivative[i] = along(corner.at, corner.Ts, corner.regime, *corner.slope, v,
                                         step(v));
            corner.differentiated[i] = true;
        }
        return corner.derivative[i];
    }

    // Figure k where its derivative along varied_[j] meets zero, on the edge from `from`
    // (whose side of varied_[j] is mask's bit j) across the box, rising from `from` toward its
    // greatest or falling toward its least; none when a point on the way has no answer.
    std::optional<double> turn(const Corner& from, std::size_t j, std::size_t k, std::size_t mask,
                               bool greatest)
    {
        const Varied v = varied_[j];
        const double t = tolerance(v);
        const double start = valueOf(from.at, v);
        // The derivative's sign at the start, seen along the edge toward the far corner.
        const double toward = (mask >> j & 1) != 0 ? -1 : 1;
        double near = 0;
        double far = 2 * t;
        Corner probe;
        for (int i = 0; i < turnHalvings; ++i) {
            const double mid = (near + far) / 2;
            probe = Corner{};
            probe.at = from.at;
            setValue(probe.at, v, start + toward * mid);
            if (!solve(probe))
                return std::nullopt;
            const double slope = along(probe.at, probe.Ts, probe.regime,
                                       balanceSlope(probe.at, probe.Ts, probe.regime), v,
                                       step(v))[k]
                                 * toward;
            // Still rising toward the greatest, or falling toward the least, as at the start.
            if ((slope > 0) == greatest)
                near = mid;
            else
                far = mid;
        }
        return probe.values[k];
    }

    const Case& centre_;
    const BalanceAnswer& answer_;
    const Tolerances& tolerances_;
    ToleranceAnswer& out_;
    std::vector<Varied> varied_;
    std::vector<Corner> corners_;
    Figures centreValues_{};
};

} // namespace

Varied variedOf(Figure figure)
{
    return allVaried[3 + static_cast<std::size_t>(figure)];
}

std::array<double, answerFigureCount> answerFigures(const BalanceAnswer& a)
{
    return {a.Ts - a.offset, a.Qtotal,    a.Qcond,    a.Qconv, a.Qrad,
            a.shareCond,     a.shareConv, a.shareRad, a.hnc,   a.hrad};
}

ToleranceAnswer tolerate(const WallInputs& inputs, const WallFigures& figures,
                         const BalanceAnswer& centre, const Tolerances& tolerances, bool interval)
{
    ToleranceAnswer out;
    const Case at{inputs, figures};
    Box box(at, centre, tolerances, out);
    const Figures values = answerFigures(centre);
    box.setCentreValues(values);
    out.acrossSeam = centre.atSeam;

    std::array<Figures, variedCount> derivative{};
    const double slope = balanceSlope(at, centre.Ts, centre.regime);
    for (Varied v : box.varied()) {
        const std::size_t i = static_cast<std::size_t>(v);
        out.step[i] = box.step(v);
        derivative[i] = along(at, centre.Ts, centre.regime, slope, v, out.step[i]);
    }
    box.solveCorners();
    for (std::size_t k = 0; k < answerFigureCount; ++k) {
        FigureSpread& f = out.figures[k];
        f.value = values[k];
        // The parts scaled by the largest, so that neither their squares nor their sum
        // overflow before the root is taken.
        double largest = 0;
        for (Varied v : box.varied()) {
            const std::size_t i = static_cast<std::size_t>(v);
            f.derivative[i] = derivative[i][k];
            largest = std::max(largest, std::abs(f.derivative[i] * tolerances[i]));
        }
        double squares = 0;
        for (Varied v : box.varied()) {
            const std::size_t i = static_cast<std::size_t>(v);
            const double part = largest > 0 ? f.derivative[i] * tolerances[i] / largest : 0;
            squares += part * part;
        }
        f.uncertainty = largest * std::sqrt(squares);
        for (Varied v : box.varied()) {
            const std::size_t i = static_cast<std::size_t>(v);
            const double part = largest > 0 ? f.derivative[i] * tolerances[i] / largest : 0;
            f.share[i] = squares > 0 ? part * part / squares : 0;
        }
        f.least = interval ? box.extreme(k, false) : f.value;
        f.greatest = interval ? box.extreme(k, true) : f.value;
    }
    return out;
}

} // namespace model
