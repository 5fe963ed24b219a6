#pragma once

#include "model/solve_abort.h"
#include "model/wall_figures.h"
#include "model/wall_records.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace model {

// Every figure where the wall's energy balance closes, for the figures' wall and air.
// Temperatures in K, flows in W for the whole area, coefficients in W/m²·K; none rounded.
struct BalanceAnswer {
    double Ts = 0;        // the surface that closes the balance
    double Tinf = 0;      // the air
    double Tin = 0;       // the inside
    double Tsurr = 0;     // the surroundings
    double offset = 0;    // the kelvin value of 0 °C the case was solved with
    double Qtotal = 0;    // the heat through the wall at Ts, (Tin − Ts) / R × area
    double Qcond = 0;     // conduction through the air, k/L × (Ts − T∞) × area
    double Qconv = 0;     // natural convection, h_nc × (Ts − T∞) × area
    double Qrad = 0;      // radiation, εσ(Ts² + Tsur²)(Ts + Tsur)(Ts − Tsur) × area
    double shareCond = 0; // each flow over the three flows' sum; 0 when the sum is
    double shareConv = 0;
    double shareRad = 0;
    double hnc = 0;  // Nu × k / L
    double hrad = 0; // εσ(Ts² + Tsur²)(Ts + Tsur)
    double Gr = 0;   // g L³ β (Ts − T∞) / ν², signed
    double Ra = 0;   // |Gr × Pr|, the figure that picks the correlation
    Correlation regime = Correlation::None;
    bool atSeam = false; // the balance changes sign at a seam of the correlations, not through
                         // zero: the flows' sum there differs from the wall's conduction
    // Where else the balance closes, K, ascending: the first `others.size()` of `otherCount`.
    static constexpr std::size_t keptOthers = 8;
    std::array<double, keptOthers> others{};
    std::size_t otherCount = 0;
    int evaluations = 0; // times the balance was evaluated
};

// Why a case has no balance answer although its entries and figures were read.
enum class BalanceFault {
    AirAtOrBelowZeroK,    // the air lies at or below 0 K
    InsideAtOrBelowZeroK, // the inside lies at or below 0 K
    NoClosing,            // the balance has the same sign across the whole bracket
    Unevaluable,          // a double cannot hold the balance's terms somewhere in the bracket
};

// The answer, or why there is none.
struct BalanceOutcome {
    std::optional<BalanceAnswer> answer;
    std::optional<FigureRefusal> figure; // a figure makes no sense
    std::optional<BalanceFault> fault;
};

// Scans the bracket from the lowest to the highest of the air, the surroundings and the
// inside for every place the balance closes, refines each and answers at one a surface that
// starts at the air's temperature settles at, warming or cooling. With the classic figures
// and one closing, Ts is the classic balance check's to the bit.
BalanceOutcome answerAtBalance(const WallInputs& inputs, const WallFigures& figures);

// The figures of a surface at Ts (K) for the case's wall and air, its convection from `regime`'s
// correlation whatever the Rayleigh number: for a reader who moves a found answer a little.
BalanceAnswer balanceAt(const WallInputs& inputs, const WallFigures& figures, double Ts,
                        Correlation regime);

// The heat the wall conducts minus what the surface gives off at Ts (K), W/m², the convection
// from `regime`'s correlation: zero where the balance closes.
double imbalanceAt(const WallInputs& inputs, const WallFigures& figures, double Ts,
                   Correlation regime);

// A case read from its entry texts and answered at the balance.
struct BalanceCase {
    WallInputs inputs{};
    bool entriesRead = false;
    std::optional<SolveAbort> entryFault; // an entry that is no finite number
    BalanceOutcome outcome;

    bool answered() const { return outcome.answer.has_value(); }
};

BalanceCase solveBalanceCase(std::string_view ambient, std::string_view emissivity,
                             std::string_view inside, const WallFigures& figures);

// The same for entries already read: the case of their texts when each reads as itself.
BalanceCase solveBalanceCase(const WallInputs& inputs, const WallFigures& figures);

// What a balance answer's numbers are worth; the rows and the sweep word each one.
enum class BalanceNotice {
    InwardHeat,       // heat flows into the wall: the total and the flows are negative
    EmissivityUnreal, // the emissivity lies outside 0 to 1
    SeveralClosings,  // the balance closes elsewhere too: BalanceAnswer::others
    AtSeam,           // the balance closes only across a seam of the correlations
};

inline constexpr std::array<BalanceNotice, 4> allBalanceNotices{BalanceNotice::InwardHeat,
                                                                BalanceNotice::EmissivityUnreal,
                                                                BalanceNotice::SeveralClosings,
                                                                BalanceNotice::AtSeam};

// Whether the notice applies to an answered case; none applies to one without an answer.
bool applies(BalanceNotice notice, const BalanceCase& solved);

} // namespace model
