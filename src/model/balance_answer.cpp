#include "model/balance_answer.h"

#include "model/balance.h"
#include "model/entry.h"
#include "model/root_search.h"
#include "model/wall_constants.h"

#include <algorithm>
#include <cmath>

namespace model {

using namespace constants;

namespace {

// Pieces each stretch between seams is scanned in where the balance need not fall steadily
// (a negative emissivity); elsewhere it falls steadily and a stretch's ends tell its sign changes.
inline constexpr int unsteadyPieces = 16;

// The Rayleigh numbers at which the correlations meet or end.
inline constexpr std::array<double, 3> seams{laminarLow, laminarHigh, turbulentHigh};

Correlation correlationFor(double Ra)
{
    if (Ra > laminarLow && Ra < laminarHigh)
        return Correlation::Laminar;
    if (Ra > laminarHigh && Ra < turbulentHigh)
        return Correlation::Turbulent;
    return Correlation::None;
}

// The search's points keep nothing beside their value: the answer is evaluated once found.
struct Unkept {};

struct Surface {
    double Qcond; // W/m², conduction through the air
    double Qconv; // W/m², natural convection
    double Qrad;  // W/m², radiation
    double hnc;
    double hrad;
    double Gr;
    double Ra;
    Correlation regime;
};

// The wall and air of one case, in K and SI units, with the products the balance reuses.
class Balance {
public:
    Balance(const WallInputs& inputs, const WallFigures& figures)
        : Tinf(inputs.Tinf + figures.offset), Tin(inputs.Tin + figures.offset),
          Tsurr(figures.T_surr ? *figures.T_surr + figures.offset : Tinf), R(figures.R),
          k(figures.k_air), L(figures.L), Pr(figures.Pr),
          gL3(((figures.g * figures.L) * figures.L) * figures.L), nu2(figures.nu * figures.nu),
          kL(figures.k_air / figures.L), es((inputs.Emi * stefanBoltzmann) * stefanBoltzmannScale)
    {
    }

    // What a surface at Ts gives off; the correlation is the Rayleigh number's unless forced.
    Surface at(double Ts, std::optional<Correlation> forced) const
    {
        const double Tf = (Ts + Tinf) / 2;
        const double beta = 1 / Tf;
        const double Gr = ((gL3 * beta) * (Ts - Tinf)) / nu2;
        const double Ra = std::abs(Gr * Pr);
        const Correlation regime = forced ? *forced : correlationFor(Ra);
        double Nu = 0;
        switch (regime) {
        case Correlation::Laminar: Nu = 0.59 * std::sqrt(std::sqrt(Ra)); break;
        case Correlation::Turbulent: Nu = 0.1 * std::cbrt(Ra); break;
        case Correlation::None: break;
        }
        const double hnc = (Nu * k) / L;
        const double hrad = (es * (Ts * Ts + Tsurr * Tsurr)) * (Ts + Tsurr);
        return {
            kL * (Ts - Tinf), hnc * (Ts - Tinf), hrad * (Ts - Tsurr), hnc, hrad, Gr, Ra, regime};
    }

    // The correlation the Rayleigh number at Ts picks.
    Correlation regimeAt(double Ts) const
    {
        const double Gr = ((gL3 * (1 / ((Ts + Tinf) / 2))) * (Ts - Tinf)) / nu2;
        return correlationFor(std::abs(Gr * Pr));
    }

    // Heat conducted in minus heat given off: positive while the surface could be warmer.
    double imbalance(double Ts, std::optional<Correlation> forced = std::nullopt)
    {
        ++evaluations;
        const Surface s = at(Ts, forced);
        const double f = (Tin - Ts) / R - ((s.Qcond + s.Qconv) + s.Qrad);
        if (std::isnan(f))
            unevaluable = true;
        return f;
    }

    // The classic balance check's search on [a, b], whose values fa and fb differ in sign;
    // none once an evaluation fails.
    std::optional<double> refine(double a, double b, double fa, double fb,
                                 std::optional<Correlation> forced)
    {
        using Point = RootPoint<Unkept>;
        const auto point = [&](Point& p) {
            p.f = imbalance(p.x, forced);
            return !unevaluable;
        };
        const std::optional<Point> root = brentRoot(Point{a, fa, {}}, Point{b, fb, {}},
                                                    balanceTolerance, rootSearchBudget, point);
        if (!root)
            return std::nullopt;
        return root->x;
    }

    // The surfaces strictly between lo and hi where the Rayleigh number meets a seam, ascending.
    std::size_t seamsWithin(double lo, double hi, std::array<double, 6>& out) const
    {
        const double perX = ((gL3 * Pr) * 2) / nu2; // Ra = perX × |Ts − T∞| / (Ts + T∞)
        std::size_t n = 0;
        if (!(perX > 0) || !std::isfinite(perX))
            return n;
        for (double Ra : seams) {
            const double x = Ra / perX;
            if (!(x < 1))
                continue;
            for (double Ts : {Tinf * (1 - x) / (1 + x), Tinf * (1 + x) / (1 - x)}) {
                if (!(Ts > lo && Ts < hi))
                    continue;
                // In place among the ones found, which are few.
                std::size_t at = n++;
                for (; at > 0 && out[at - 1] > Ts; --at)
                    out[at] = out[at - 1];
                out[at] = Ts;
            }
        }
        return n;
    }

    const double Tinf, Tin, Tsurr;
    const double R, k, L, Pr, gL3, nu2, kL, es;
    int evaluations = 0;
    bool unevaluable = false;
};

// Trivial, so the room for them costs nothing until a closing is found.
struct Closing {
    double Ts;    // where it closes; for a bracketed one, once refined
    bool falling; // the balance falls through zero there: a stable surface
    bool seam;    // it changes sign across a seam, not through zero
    // The stretch's correlation, or none at a seam, where the Rayleigh number picks it.
    bool forced;
    Correlation regime;
    // A sign change between two scanned surfaces, still to be refined, and the values there.
    bool bracketed;
    double to;
    double fFrom;
    double fTo;

    std::optional<Correlation> correlation() const
    {
        return forced ? std::optional<Correlation>(regime) : std::nullopt;
    }
};

Closing at(double Ts, bool falling, Correlation regime)
{
    return {Ts, falling, false, true, regime, false, 0, 0, 0};
}

// Room for every closing a scan can find: one per piece and one per seam.
struct Closings {
    std::array<Closing, 7 * (unsteadyPieces + 1) + 6> items;
    std::size_t count = 0;

    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    Closing& operator[](std::size_t i) { return items[i]; }
    const Closing& operator[](std::size_t i) const { return items[i]; }
    void push_back(const Closing& closing)
    {
        // A zero on both sides of a seam is one closing.
        if (count > 0 && !closing.bracketed && !items[count - 1].bracketed
            && items[count - 1].Ts == closing.Ts)
            return;
        items[count++] = closing;
    }
};

// Every closing in the bracket, ascending, the sign changes within a stretch not yet refined;
// false when an evaluation failed.
bool findClosings(Balance& balance, double lo, double hi, bool steady, Closings& out)
{
    std::array<double, 8> ends{};
    std::array<double, 6> inner{};
    const std::size_t n = balance.seamsWithin(lo, hi, inner);
    ends[0] = lo;
    std::copy_n(inner.begin(), n, ends.begin() + 1);
    ends[n + 1] = hi;
    const int pieces = steady ? 1 : unsteadyPieces;
    double lastTs = 0;
    double lastF = 0;
    bool any = false;
    for (std::size_t i = 0; i <= n; ++i) {
        const double from = ends[i];
        const double to = ends[i + 1];
        const Correlation regime = balance.regimeAt((from + to) / 2);
        for (int j = 0; j <= pieces; ++j) {
            const double Ts = j == pieces ? to : from + (to - from) * j / pieces;
            const double f = balance.imbalance(Ts, regime);
            if (balance.unevaluable)
                return false;
            if (any) {
                if (f == 0)
                    out.push_back(at(Ts, lastF > 0, regime));
                else if (lastF != 0 && (f > 0) != (lastF > 0)) {
                    if (j == 0)
                        out.push_back({Ts, lastF > 0, true, false, regime, false, 0, 0, 0});
                    else
                        out.push_back({lastTs, lastF > 0, false, true, regime, true, Ts, lastF, f});
                }
            } else if (f == 0) {
                out.push_back(at(Ts, true, regime));
            }
            any = true;
            lastTs = Ts;
            lastF = f;
        }
    }
    return true;
}

// The closing a surface that starts at the air's temperature settles at: the first stable one
// on its way, up while the balance there is positive, down while it is negative; failing
// that the stable one nearest the air, then any nearest it.
std::size_t chosenClosing(const Closings& closings, double Tinf, double fAir)
{
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < closings.size(); ++i) {
        const Closing& c = closings[i];
        if (!c.falling)
            continue;
        if (fAir > 0 && c.Ts >= Tinf && !chosen)
            chosen = i;
        if (fAir < 0 && c.Ts <= Tinf)
            chosen = i;
        if (fAir == 0 && c.Ts == Tinf)
            chosen = i;
    }
    if (chosen)
        return *chosen;
    const auto nearest = [&](bool stableOnly) -> std::optional<std::size_t> {
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < closings.size(); ++i)
            if ((!stableOnly || closings[i].falling)
                && (!best || std::abs(closings[i].Ts - Tinf) < std::abs(closings[*best].Ts - Tinf)))
                best = i;
        return best;
    };
    if (const auto stable = nearest(true))
        return *stable;
    return *nearest(false);
}

// One closing: the search the classic check makes, from the air's end of the bracket, so that
// the classic wall's surface is the check's to the bit; none where that search finds nothing.
std::optional<Closing> refineOnly(Balance& balance, const Closing& only, double lo, double hi)
{
    const bool airAtEnd = balance.Tinf == lo || balance.Tinf == hi;
    const double a = airAtEnd ? balance.Tinf : lo;
    const double b = a == lo ? hi : lo;
    const double fa = balance.imbalance(a);
    const double fb = b == a ? fa : balance.imbalance(b);
    if (!balance.unevaluable && (fa == 0 || fb == 0 || (fa > 0) != (fb > 0)))
        if (const auto root = balance.refine(a, b, fa, fb, std::nullopt))
            return Closing{*root, only.falling, only.seam, false, only.regime, false, 0, 0, 0};
    return std::nullopt;
}

// Every sign change the scan bracketed, refined in place within its stretch; false when an
// evaluation failed.
bool refineEach(Balance& balance, Closings& closings)
{
    for (std::size_t i = 0; i < closings.size(); ++i) {
        Closing& c = closings[i];
        if (!c.bracketed)
            continue;
        const auto root = balance.refine(c.Ts, c.to, c.fFrom, c.fTo, c.correlation());
        if (!root)
            return false;
        c.Ts = *root;
        c.bracketed = false;
    }
    return true;
}

// The figures of a surface at Ts, its convection from `forced`'s correlation or the Rayleigh
// number's: every field of the answer but the search's own.
void describe(BalanceAnswer& out, const Balance& balance, const WallFigures& figures, double Ts,
              std::optional<Correlation> forced)
{
    const Surface s = balance.at(Ts, forced);
    out.Ts = Ts;
    out.Tinf = balance.Tinf;
    out.Tin = balance.Tin;
    out.Tsurr = balance.Tsurr;
    out.offset = figures.offset;
    out.Qtotal = ((balance.Tin - Ts) / balance.R) * figures.area;
    out.Qcond = s.Qcond * figures.area;
    out.Qconv = s.Qconv * figures.area;
    out.Qrad = s.Qrad * figures.area;
    const double sum = (out.Qcond + out.Qconv) + out.Qrad;
    if (sum != 0) {
        out.shareCond = out.Qcond / sum;
        out.shareConv = out.Qconv / sum;
        out.shareRad = out.Qrad / sum;
    }
    out.hnc = s.hnc;
    out.hrad = s.hrad;
    out.Gr = s.Gr;
    out.Ra = s.Ra;
    out.regime = s.regime;
}

// Every figure at the chosen closing, for the area, and where else the balance closes.
void answerAt(Balance& balance, const Closing& answer, const Closings& closings, std::size_t chosen,
              const WallFigures& figures, BalanceAnswer& out)
{
    describe(out, balance, figures, answer.Ts, answer.correlation());
    out.atSeam = answer.seam;
    for (std::size_t i = 0; i < closings.size(); ++i)
        if (i != chosen) {
            if (out.otherCount < out.others.size())
                out.others[out.otherCount] = closings[i].Ts;
            ++out.otherCount;
        }
    out.evaluations = balance.evaluations;
}

// Whether every figure of the answer is a finite number.
bool finite(const BalanceAnswer& a)
{
    const double sum = (a.Qcond + a.Qconv) + a.Qrad;
    return std::isfinite(a.Qtotal) && std::isfinite(sum) && std::isfinite(a.Ra)
           && std::isfinite(a.hrad);
}

BalanceOutcome fault(BalanceFault why)
{
    BalanceOutcome outcome;
    outcome.fault = why;
    return outcome;
}

} // namespace

BalanceOutcome answerAtBalance(const WallInputs& inputs, const WallFigures& figures)
{
    if (const auto refused = firstUnsound(figures)) {
        BalanceOutcome outcome;
        outcome.figure = refused;
        return outcome;
    }
    Balance balance(inputs, figures);
    if (!(balance.Tinf > 0))
        return fault(BalanceFault::AirAtOrBelowZeroK);
    if (!(balance.Tin > 0))
        return fault(BalanceFault::InsideAtOrBelowZeroK);
    const double lo = std::min({balance.Tinf, balance.Tin, balance.Tsurr});
    const double hi = std::max({balance.Tinf, balance.Tin, balance.Tsurr});
    // Radiation that grows with the surface makes the balance fall steadily between seams.
    const bool steady = inputs.Emi >= 0;

    Closings closings;
    if (!findClosings(balance, lo, hi, steady, closings))
        return fault(BalanceFault::Unevaluable);
    if (closings.empty())
        return fault(BalanceFault::NoClosing);
    std::size_t chosen = 0;
    std::optional<Closing> answer;
    if (closings.size() == 1)
        answer = refineOnly(balance, closings[0], lo, hi);
    if (!answer) {
        if (!refineEach(balance, closings))
            return fault(BalanceFault::Unevaluable);
        chosen = chosenClosing(closings, balance.Tinf, balance.imbalance(balance.Tinf));
        answer = closings[chosen];
    }
    if (balance.unevaluable)
        return fault(BalanceFault::Unevaluable);
    BalanceOutcome outcome;
    answerAt(balance, *answer, closings, chosen, figures, outcome.answer.emplace());
    if (!finite(*outcome.answer))
        return fault(BalanceFault::Unevaluable);
    return outcome;
}

BalanceCase solveBalanceCase(std::string_view ambient, std::string_view emissivity,
                             std::string_view inside, const WallFigures& figures)
{
    BalanceCase result;
    try {
        result.inputs = readEntries(ambient, emissivity, inside);
    } catch (const SolveAbort& abort) {
        result.entryFault = abort;
        return result;
    }
    result.entriesRead = true;
    result.outcome = answerAtBalance(result.inputs, figures);
    return result;
}

BalanceCase solveBalanceCase(const WallInputs& inputs, const WallFigures& figures)
{
    BalanceCase result;
    result.inputs = inputs;
    result.entriesRead = true;
    result.outcome = answerAtBalance(result.inputs, figures);
    return result;
}

BalanceAnswer balanceAt(const WallInputs& inputs, const WallFigures& figures, double Ts,
                        Correlation regime)
{
    BalanceAnswer out;
    describe(out, Balance(inputs, figures), figures, Ts, regime);
    return out;
}

double imbalanceAt(const WallInputs& inputs, const WallFigures& figures, double Ts,
                   Correlation regime)
{
    Balance balance(inputs, figures);
    return balance.imbalance(Ts, regime);
}

bool applies(BalanceNotice notice, const BalanceCase& solved)
{
    if (!solved.answered())
        return false;
    const BalanceAnswer& a = *solved.outcome.answer;
    switch (notice) {
    case BalanceNotice::InwardHeat: return a.Qtotal < 0;
    case BalanceNotice::EmissivityUnreal: return solved.inputs.Emi < 0 || solved.inputs.Emi > 1;
    case BalanceNotice::SeveralClosings: return a.otherCount > 0;
    case BalanceNotice::AtSeam: return a.atSeam;
    }
    return false;
}

} // namespace model
