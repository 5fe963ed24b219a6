#pragma once

#include "model/solve_abort.h"
#include "model/wall_figures.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace text {

// A map's two varied inputs, each with its range (0 ambient, 1 emissivity, 2 inside), and the
// input that stays, as typed; an empty text as "(empty)".
struct MapRanges {
    int across = 0;
    std::string_view acrossFrom, acrossTo;
    int up = 2;
    std::string_view upFrom, upTo;
    std::string_view fixed; // the third input's text
};

// The inputs a map is for, the fixed one first: "emissivity 0.9, ambient from -150 to 50
// across, inside from 30 to 200 up".
std::string mapInputs(const MapRanges& ranges);

// The map's title, on screen and in its picture: "Map of Q_total (W): emissivity 0.9, …".
std::string mapTitle(std::string_view figure, std::string_view inputs);

// Under a map whose inputs are not those the controls hold now.
std::string staleMapSentence(std::string_view inputs);

// Under the map after Cancel (`inputs` empty when there was no map yet).
std::string mapCancelledSentence(int done, int cases, std::string_view inputs);

// The progress bar's text while a map is solved.
std::string mapProgressText(int done, int cases);

// How many cases have no answer, by cause, the most frequent first: "1,234 of 40,000 cases
// have no answer: 1,000 no convection correlation, 234 did not settle", or "All 40,000 cases
// have an answer."
std::string mapFailureLine(int cases,
                           const std::vector<std::pair<model::AbortReason, int>>& causes);

// Why a case of a map has no answer where the balance closes, as its cells are grouped.
enum class BalanceCause {
    EntryRefused,  // an input is no finite number
    FigureRefused, // a figure of the wall or air makes no sense
    BelowZeroK,    // the air or the inside lies at or below 0 K
    NoClosing,     // the balance has the same sign across the whole bracket
    Unevaluable,   // a double cannot hold the balance's terms
};

// A balance cause in a few words, for the legend and the counts.
std::string_view shortBalanceCause(BalanceCause cause);

// The same count as mapFailureLine's at the balance: "3 of 40,000 cases have no answer where
// the balance closes: 3 figure refused", or "All 40,000 cases have an answer where the balance
// closes."
std::string mapBalanceFailureLine(int cases,
                                  const std::vector<std::pair<BalanceCause, int>>& causes);

// Under the map until the pointer rests on it or a key moves through it.
std::string_view mapHint();

// The file name an export suggests, without its extension:
// "map-Q_total-ambient--150-50-inside-30-200-emissivity-0.9".
std::string mapFileName(std::string_view figure, const MapRanges& ranges);

// A map at the balance: each axis by its input's or figure's column, with its range.
struct BalanceMapRanges {
    std::string_view across, acrossFrom, acrossTo;
    std::string_view up, upFrom, upTo;
};

// The inputs a map at the balance is for: the fixed inputs (`fixed` marks them), the figures
// that are not the classic case's, then both axes: "ambient 25, emissivity 0.9, L 2.5, R from
// 0.1 to 5 across, inside from 0 to 100 up".
std::string balanceMapInputs(const BalanceMapRanges& ranges,
                             const std::array<std::string, 3>& inputs,
                             const std::array<bool, 3>& fixed,
                             const std::array<std::string, 9>& changedFigures);

// The title of a map at the balance: "Map where the balance closes of Ts_out (°C): …".
std::string balanceMapTitle(std::string_view figure, std::string_view inputs);

// The file name an export of a map at the balance suggests, without its extension:
// "map-balance-Q_total-R-0.1-5-inside-0-100".
std::string balanceMapFileName(std::string_view figure, const BalanceMapRanges& ranges);

// A case's inputs and its varied figures (non-empty texts), as a readout at the balance begins:
// "ambient = 25, emissivity = 0.9, inside = 100, R = 0.5".
std::string balanceCaseInputs(const std::array<std::string, 3>& fields,
                              const std::array<std::string, 9>& figureTexts);

// Why a map at the balance has no report of its own: its cases and picture are exported.
std::string_view balanceMapReportSentence();

// After a case was opened in the main window: the entries it put there, in entry order.
std::string caseOpenedSentence(const std::array<std::string, 3>& fields);

// A case's inputs in entry order, as a readout begins: "ambient = 25, emissivity = 0.9,
// inside = 100".
std::string caseInputs(const std::array<std::string, 3>& fields);

// One figure of a readout, as the batch writes it, with its unit (empty for none).
struct Figure {
    std::string_view column;
    std::string_view text;
    std::string_view unit;
};

// A readout: "ambient = 25, …: Ts_out = 74.91 °C, Q_total = 500.81 W, passes = 1".
std::string readoutLine(std::string_view head, const std::vector<Figure>& figures);

// A case without an answer: its inputs and why, as the batch says it.
std::string refusedReadoutLine(std::string_view head, std::string_view error);

// Where a sweep has no answer, hovered: "No answer from ambient -150.0 to -25.0 (26 points):
// no convection correlation." or, for one point, "No answer at ambient -20.0: …".
std::string gapSentence(std::string_view input, std::string_view first, std::string_view last,
                        int points, model::AbortReason cause);

// Why a map is not made of one input across and up both.
std::string sameInputsSentence(int input);

// Why a map is not made of one figure across and up both.
std::string sameFiguresSentence(model::Figure figure);

// Beside an axis or the colour bar whose range is too narrow for round ticks to tell apart.
std::string_view tooNarrowToTickSentence();

// Under a plot whose flows are on a log axis, when some of them are not above zero.
std::string logAxisSentence(int notDrawn);

} // namespace text
