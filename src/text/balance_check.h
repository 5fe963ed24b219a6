#pragma once

#include "model/notices.h"
#include "model/shown_number.h"
#include "text/shown_results.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class SolveAbort;
struct SolvedCase;
struct WallBalance;
struct WallSolution;
} // namespace model

namespace text {

// The balance check's figures, after the results: their columns in batch output, what
// they are in words, their units. All are shown to 2 places, like Ts_out and Q_total.
enum class CheckQuantity { Q_wall, Ts_balance, Q_balance };

struct CheckField {
    CheckQuantity quantity;
    std::string_view column;
    std::string_view name;
    std::string_view unit;
};

inline constexpr std::array<CheckField, 3> checkFields{{
    {CheckQuantity::Q_wall, "Q_wall", "Heat conducted through the wall at Ts_out", "W"},
    {CheckQuantity::Ts_balance, "Ts_balance",
     "Surface temperature at which the wall's energy balance closes", "°C"},
    {CheckQuantity::Q_balance, "Q_balance", "Heat through the wall where the balance closes", "W"},
}};

// The column that holds the notices, joined by a space.
inline constexpr std::string_view noticeColumn = "notice";

// What a notice is called where it stands as a line of its own, as in the copied results.
inline constexpr std::string_view noticeName = "Notice";

// A check figure as shown, or none where it does not apply: Q_wall needs a solved case,
// the balance figures a balance (refused cases carry them too).
std::optional<model::ShownNumber> shownCheckValue(CheckQuantity quantity,
                                                  const model::SolvedCase& solved);

// The same figure with its text appended to `out` (nothing where it does not apply):
// rounded and written in one pass.
std::optional<model::ShownNumber> appendShownCheckValue(std::string& out, CheckQuantity quantity,
                                                        const model::SolvedCase& solved);

// Its text; empty where it does not apply.
std::string shownCheckText(CheckQuantity quantity, const model::SolvedCase& solved);

// One notice, in a sentence with its figures.
std::string noticeSentence(model::Notice notice, const model::SolvedCase& solved);

// Every notice that applies to a solved case, each a sentence, in order.
std::vector<std::string> noticeSentences(const model::SolvedCase& solved);

// The same joined by a space: the notice column, and the window's notice line.
std::string noticeLine(const model::SolvedCase& solved);

// A refused case's line: its failure sentence and, once the entries were read and the
// balance closes, where it does.
std::string failureLine(const model::SolvedCase& solved);

// The notice sentence, the notice line and the failure line appended to `out`, for a
// caller that writes row after row into strings it keeps.
void appendNoticeSentence(std::string& out, model::Notice notice, const model::SolvedCase& solved);
void appendNoticeLine(std::string& out, const model::SolvedCase& solved);

// A solved case's results and check figures as a row already holds their texts, in the
// order of resultFields and checkFields (a check figure that does not apply, empty).
struct ShownTexts {
    std::span<const std::string, resultFields.size()> results;
    std::span<const std::string, checkFields.size()> checks;
};

// The notice line with its figures taken from those texts, not written again.
void appendNoticeLine(std::string& out, const model::SolvedCase& solved, const ShownTexts& shown);
void appendFailureLine(std::string& out, const model::SolvedCase& solved);

// The failure line with the balance's figures taken from those texts.
void appendFailureLine(std::string& out, const model::SolvedCase& solved, const ShownTexts& shown);

// Where a refused case's balance closes, as shown: the surface, °C, and the heat through the
// wall, W.
struct ShownBalance {
    model::ShownNumber Ts;
    model::ShownNumber Q;
};

// The failure line made from the failure and, where the balance closes, its figures as shown:
// what a case kept from its solve is enough for.
void appendFailureLine(std::string& out, const model::SolveAbort& abort,
                       const std::optional<ShownBalance>& balance);

// The window's results no longer belong to its entries: they are for the texts of the
// last SOLVE, named here.
std::string staleNotice(const std::array<std::string_view, 3>& solvedEntries);

// The window's failure line no longer belongs to its entries: it is for the texts of the
// last SOLVE, named here, and `failure` follows.
std::string staleFailureLine(const std::array<std::string_view, 3>& failedEntries,
                             std::string_view failure);

} // namespace text
