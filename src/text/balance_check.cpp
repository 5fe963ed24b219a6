/*
 * Writes the sentences that set a solved wall case against its energy balance: notices, failure
 * lines and the notices that results are stale. Check figures come from computedCheckValue rounded
 * to checkPlaces, or, for a caller that has already written a row, from a ShownTexts so the
 * sentence repeats the row's exact text. appendLine and the pointer form of appendFailureLine are
 * the shared cores; the public overloads differ only in passing nullptr or the address of a
 * ShownTexts. Notices follow the order model::noticesFor gives.
 */
#include "text/balance_check.h"

#include "model/balance.h"
#include "model/solve_case.h"
#include "model/wall.h"
#include "model/wall_constants.h"
#include "text/failures.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace text {

namespace {

std::string shown(model::ShownNumber x)
{
    return model::formatShown(x);
}

// An entered number in a sentence: a whole one without its ".0", as it was most likely typed.
std::string sentenceNumber(double x)
{
    std::string text = shown(x);
    // 25.0 becomes "25", while 0.9 and 1e-05 style texts without a trailing ".0" stay as
    // formatShown wrote them.
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

template <typename Fields, typename Key>
constexpr std::size_t indexOf(const Fields& fields, Key quantity)
{
    // The loop stops only on a match, so the quantity must appear in fields; resultFields and
    // checkFields are searched with their own key types.
    std::size_t i = 0;
    while (fields[i].quantity != quantity)
        ++i;
    return i;
}

void appendResult(std::string& out, Quantity quantity, const model::SolvedCase& solved,
                  const ShownTexts* shown)
{
    // With shown texts the row's own result text is copied, so sentence and row agree character
    // for character; otherwise the value is rounded fresh from the solution and flows, which must
    // then both be present.
    if (shown)
        out += shown->results[indexOf(resultFields, quantity)];
    else
        model::appendShown(out, shownValue(quantity, *solved.solution, *solved.flows));
}

void appendCheck(std::string& out, CheckQuantity quantity, const model::SolvedCase& solved,
                 const ShownTexts* shown)
{
    // Without texts, a check figure that does not apply appends nothing; with texts, whatever the
    // row holds for it is copied.
    if (shown)
        out += shown->checks[indexOf(checkFields, quantity)];
    else if (const auto value = shownCheckValue(quantity, solved))
        model::appendShown(out, *value);
}

void appendCount(std::string& out, int count)
{
    char digits[16];
    // to_chars returns the end of the digits it wrote, so only those are appended; 16 characters
    // hold any int with its sign.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
}

// The places every check figure is shown with.
constexpr int checkPlaces = 2;

// A check figure before it is rounded, or none where it does not apply.
std::optional<double> computedCheckValue(CheckQuantity quantity, const model::SolvedCase& solved)
{
    // Q_wall needs a solved case, while the two balance figures need only the balance, so a
    // refused case that carries one still has them; Ts_balance is turned into °C here.
    switch (quantity) {
    case CheckQuantity::Q_wall:
        if (!solved.solved())
            return std::nullopt;
        return model::wallConduction(*solved.solution);
    case CheckQuantity::Ts_balance:
        if (!solved.balance)
            return std::nullopt;
        return model::celsius(solved.balance->Ts);
    case CheckQuantity::Q_balance:
        if (!solved.balance)
            return std::nullopt;
        return solved.balance->Q;
    }
    // Reached only for a value outside the three enumerators.
    return std::nullopt;
}

} // namespace

std::optional<model::ShownNumber> shownCheckValue(CheckQuantity quantity,
                                                  const model::SolvedCase& solved)
{
    if (const auto value = computedCheckValue(quantity, solved))
        return model::roundToPlaces(*value, checkPlaces);
    return std::nullopt;
}

std::optional<model::ShownNumber> appendShownCheckValue(std::string& out, CheckQuantity quantity,
                                                        const model::SolvedCase& solved)
{
    // Rounds and writes in one call, giving the same rounded value shownCheckValue would.
    if (const auto value = computedCheckValue(quantity, solved))
        return model::appendRounded(out, *value, checkPlaces);
    return std::nullopt;
}

std::string shownCheckText(CheckQuantity quantity, const model::SolvedCase& solved)
{
    const auto value = shownCheckValue(quantity, solved);
    // An inapplicable figure gives an empty text, the form a row's empty cell takes.
    return value ? shown(*value) : std::string();
}

namespace {

void appendSentence(std::string& out, model::Notice notice, const model::SolvedCase& solved,
                    const ShownTexts* shown)
{
    using model::Notice;
    // The solution is dereferenced before the switch, for every notice, so the case must hold one.
    const model::WallSolution& s = *solved.solution;
    switch (notice) {
    case Notice::OffBalance:
        out += "The iteration stopped after ";
        appendCount(out, s.passes);
        // Singular only for exactly one: "1 pass", "0 passes", "2 passes".
        out += s.passes == 1 ? " pass at " : " passes at ";
        appendResult(out, Quantity::Ts_out, solved, shown);
        out += " °C, where the wall conducts ";
        appendCheck(out, CheckQuantity::Q_wall, solved, shown);
        out += " W and the surface gives off ";
        appendResult(out, Quantity::Q_total, solved, shown);
        out += " W; the wall's energy balance closes at ";
        appendCheck(out, CheckQuantity::Ts_balance, solved, shown);
        out += " °C with ";
        appendCheck(out, CheckQuantity::Q_balance, solved, shown);
        out += " W.";
        return;
    case Notice::InwardHeat:
        // The balance's heat is negated, so -12.5 W reads as 12.5 W; without a balance the
        // sentence drops the figure.
        if (const auto Q = shownCheckValue(CheckQuantity::Q_balance, solved)) {
            out += "The inside is colder than the air: heat flows into the wall, ";
            model::appendShown(out, -Q->value());
            out += " W at the balance, and the flows shown count outward heat only.";
            return;
        }
        out += "The inside is colder than the air: heat flows into the wall, and the flows "
               "shown count outward heat only.";
        return;
    case Notice::EmissivityUnreal:
        out += "The emissivity ";
        out += sentenceNumber(solved.inputs.Emi);
        out += " lies outside 0 to 1: no real surface has it.";
        return;
    case Notice::SurfaceOutsideRange: {
        // With air 20 and inside 80, a surface at 80.3 is above, bound 80, inside warmer, so "0.3
        // K above the inside"; at 19.5 it is below, bound 20, and above differs from insideWarmer,
        // so "0.5 K below the air". With air 30 and inside 10, a surface at 31 is above the air.
        const bool above = s.T2cal > std::max(s.Tinf, s.Tin);
        const bool insideWarmer = s.Tin > s.Tinf;
        const double bound = above ? std::max(s.Tinf, s.Tin) : std::min(s.Tinf, s.Tin);
        out += "The surface lies ";
        model::appendShown(out, model::roundToPlaces(std::abs(s.T2cal - bound), 2));
        out += above ? " K above " : " K below ";
        out += (above == insideWarmer) ? "the inside" : "the air";
        out += ", outside the range from the air to the inside, within the iteration's "
               "tolerance.";
        return;
    }
    case Notice::NoBalance:
        // Adding kelvinOffset turns the °C entries into kelvin; the negated conjunction is also
        // true when either is NaN, which then takes the 0 K sentence.
        if (!(solved.inputs.Tinf + model::constants::kelvinOffset > 0
              && solved.inputs.Tin + model::constants::kelvinOffset > 0))
            out += "The air or the inside lies at or below 0 K, where the wall's energy "
                   "balance has no answer: these results cannot be checked against it.";
        else
            out += "The wall's energy balance does not close between the air and the inside: "
                   "these results cannot be checked against it.";
        return;
    }
}

void appendLine(std::string& out, const model::SolvedCase& solved, const ShownTexts* shown)
{
    // Sentences are joined by single spaces, none leading.
    bool first = true;
    for (model::Notice notice : model::noticesFor(solved)) {
        if (!first)
            out += ' ';
        first = false;
        appendSentence(out, notice, solved, shown);
    }
}

} // namespace

void appendNoticeSentence(std::string& out, model::Notice notice, const model::SolvedCase& solved)
{
    // A null pointer means every figure is rounded fresh from the case.
    appendSentence(out, notice, solved, nullptr);
}

std::string noticeSentence(model::Notice notice, const model::SolvedCase& solved)
{
    std::string sentence;
    appendNoticeSentence(sentence, notice, solved);
    return sentence;
}

std::vector<std::string> noticeSentences(const model::SolvedCase& solved)
{
    std::vector<std::string> sentences;
    // One sentence per notice, each built on its own, in noticesFor order.
    for (model::Notice notice : model::noticesFor(solved))
        sentences.push_back(noticeSentence(notice, solved));
    return sentences;
}

void appendNoticeLine(std::string& out, const model::SolvedCase& solved)
{
    appendLine(out, solved, nullptr);
}

void appendNoticeLine(std::string& out, const model::SolvedCase& solved, const ShownTexts& shown)
{
    appendLine(out, solved, &shown);
}

std::string noticeLine(const model::SolvedCase& solved)
{
    std::string line;
    appendNoticeLine(line, solved);
    return line;
}

namespace {

// The failure sentence and, where the balance closes, its two figures as `figures` writes them.
template <typename Figures>
void appendFailure(std::string& out, const model::SolveAbort& abort, bool closes, Figures figures)
{
    // start marks where this call's text begins, so the full-stop trim below looks only at what
    // failureSentence added and never at a '.' already in out.
    const std::size_t start = out.size();
    out += failureSentence(abort);
    if (!closes)
        return;
    // Dropping the full stop lets the balance clause continue the same sentence: "... enter
    // smaller values; the wall's energy balance closes at 40 °C with 12 W through the wall."
    if (out.size() > start && out.back() == '.')
        out.pop_back();
    out += "; the wall's energy balance closes at ";
    // figures writes the temperature, the words passed to it and the heat; callers differ only in
    // where the two texts come from.
    figures(" °C with ");
    out += " W through the wall.";
}

void appendFailureLine(std::string& out, const model::SolvedCase& solved, const ShownTexts* shown)
{
    // Whether the clause is added depends only on the case carrying a balance; the abort is
    // dereferenced, so the case must be a refused one.
    appendFailure(out, *solved.abort, solved.balance.has_value(), [&](const char* between) {
        appendCheck(out, CheckQuantity::Ts_balance, solved, shown);
        out += between;
        appendCheck(out, CheckQuantity::Q_balance, solved, shown);
    });
}

} // namespace

void appendFailureLine(std::string& out, const model::SolveAbort& abort,
                       const std::optional<ShownBalance>& balance)
{
    appendFailure(out, abort, balance.has_value(), [&](const char* between) {
        // These figures were rounded when the case was kept and are written as they stand.
        model::appendShown(out, balance->Ts);
        out += between;
        model::appendShown(out, balance->Q);
    });
}

void appendFailureLine(std::string& out, const model::SolvedCase& solved)
{
    // nullptr selects the pointer overload in the unnamed namespace, so every figure is rounded
    // fresh.
    appendFailureLine(out, solved, nullptr);
}

void appendFailureLine(std::string& out, const model::SolvedCase& solved, const ShownTexts& shown)
{
    appendFailureLine(out, solved, &shown);
}

std::string failureLine(const model::SolvedCase& solved)
{
    std::string line;
    appendFailureLine(line, solved);
    return line;
}

namespace {

// "Ambient Temprature, T∞ (°C) = 25; Emissivity of the wall, ϵ = 0.9; Ts_in(°C) = 100"
std::string namedEntries(const std::array<std::string_view, 3>& entries)
{
    std::string named;
    // entryName counts entries from 1 and the array from 0, hence entry - 1; only the first entry
    // goes without the leading "; ".
    for (int entry = 1; entry <= 3; ++entry)
        named += std::string(entry == 1 ? "" : "; ") + std::string(entryName(entry)) + " = "
                 + std::string(entries[entry - 1]);
    return named;
}

} // namespace

std::string staleNotice(const std::array<std::string_view, 3>& solvedEntries)
{
    return "The entries have changed since the last SOLVE: these results are for its entries ("
           + namedEntries(solvedEntries) + "). Press SOLVE for the entries as they stand.";
}

std::string staleFailureLine(const std::array<std::string_view, 3>& failedEntries,
                             std::string_view failure)
{
    // failure is appended unchanged after the named entries, so it carries its own full stop.
    return "The entries have changed since the last SOLVE: this line is for its entries ("
           + namedEntries(failedEntries) + "). " + std::string(failure);
}

} // namespace text
