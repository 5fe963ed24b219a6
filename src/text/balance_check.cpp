#include "text/balance_check.h"

#include "model/balance.h"
#include "model/solve_case.h"
#include "model/wall.h"
#include "model/wall_constants.h"
#include "text/failures.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <algorithm>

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
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

std::string resultText(Quantity quantity, const model::SolvedCase& solved)
{
    return shownText(quantity, *solved.solution, *solved.flows);
}

} // namespace

std::optional<model::ShownNumber> shownCheckValue(CheckQuantity quantity,
                                                  const model::SolvedCase& solved)
{
    switch (quantity) {
    case CheckQuantity::Q_wall:
        if (!solved.solved())
            return std::nullopt;
        return model::roundToPlaces(model::wallConduction(*solved.solution), 2);
    case CheckQuantity::Ts_balance:
        if (!solved.balance)
            return std::nullopt;
        return model::roundToPlaces(model::celsius(solved.balance->Ts), 2);
    case CheckQuantity::Q_balance:
        if (!solved.balance)
            return std::nullopt;
        return model::roundToPlaces(solved.balance->Q, 2);
    }
    return std::nullopt;
}

std::string shownCheckText(CheckQuantity quantity, const model::SolvedCase& solved)
{
    const auto value = shownCheckValue(quantity, solved);
    return value ? shown(*value) : std::string();
}

std::array<model::ShownNumber, 3> shownBalanceFlows(const model::WallBalance& balance)
{
    return {model::roundToPlaces(balance.Qcond, 2), model::roundToPlaces(balance.Qconv, 2),
            model::roundToPlaces(balance.Qrad, 2)};
}

std::string noticeSentence(model::Notice notice, const model::SolvedCase& solved)
{
    using model::Notice;
    const model::WallSolution& s = *solved.solution;
    switch (notice) {
    case Notice::OffBalance:
        return "The iteration stopped after " + std::to_string(s.passes)
               + (s.passes == 1 ? " pass" : " passes") + " at "
               + resultText(Quantity::Ts_out, solved) + " °C, where the wall conducts "
               + shownCheckText(CheckQuantity::Q_wall, solved) + " W and the surface gives off "
               + resultText(Quantity::Q_total, solved) + " W; the wall's energy balance closes at "
               + shownCheckText(CheckQuantity::Ts_balance, solved) + " °C with "
               + shownCheckText(CheckQuantity::Q_balance, solved) + " W.";
    case Notice::InwardHeat:
        if (const auto Q = shownCheckValue(CheckQuantity::Q_balance, solved))
            return "The inside is colder than the air: heat flows into the wall, "
                   + shown(-Q->value())
                   + " W at the balance, and the flows shown count "
                     "outward heat only.";
        return "The inside is colder than the air: heat flows into the wall, and the flows "
               "shown count outward heat only.";
    case Notice::EmissivityUnreal:
        return "The emissivity " + sentenceNumber(solved.inputs.Emi)
               + " lies outside 0 to 1: no real surface has it.";
    case Notice::SurfaceOutsideRange: {
        const bool above = s.T2cal > std::max(s.Tinf, s.Tin);
        const bool insideWarmer = s.Tin > s.Tinf;
        const double bound = above ? std::max(s.Tinf, s.Tin) : std::min(s.Tinf, s.Tin);
        const char* boundName = (above == insideWarmer) ? "the inside" : "the air";
        return "The surface lies " + shown(model::roundToPlaces(std::abs(s.T2cal - bound), 2))
               + " K " + (above ? "above " : "below ") + boundName
               + ", outside the range from the air to the inside, within the iteration's "
                 "tolerance.";
    }
    case Notice::NoBalance:
        if (!(solved.inputs.Tinf + model::constants::kelvinOffset > 0
              && solved.inputs.Tin + model::constants::kelvinOffset > 0))
            return "The air or the inside lies at or below 0 K, where the wall's energy "
                   "balance has no answer: these results cannot be checked against it.";
        return "The wall's energy balance does not close between the air and the inside: "
               "these results cannot be checked against it.";
    }
    return {};
}

std::vector<std::string> noticeSentences(const model::SolvedCase& solved)
{
    std::vector<std::string> sentences;
    for (model::Notice notice : model::noticesFor(solved))
        sentences.push_back(noticeSentence(notice, solved));
    return sentences;
}

std::string noticeLine(const model::SolvedCase& solved)
{
    std::string line;
    for (const std::string& sentence : noticeSentences(solved))
        line += (line.empty() ? "" : " ") + sentence;
    return line;
}

std::string failureLine(const model::SolvedCase& solved)
{
    std::string line = failureSentence(*solved.abort);
    if (!solved.balance)
        return line;
    if (line.ends_with('.'))
        line.pop_back();
    return line + "; the wall's energy balance closes at "
           + shownCheckText(CheckQuantity::Ts_balance, solved) + " °C with "
           + shownCheckText(CheckQuantity::Q_balance, solved) + " W through the wall.";
}

std::string staleNotice(const std::array<std::string_view, 3>& solvedEntries)
{
    std::string named;
    for (int entry = 1; entry <= 3; ++entry)
        named += std::string(entry == 1 ? "" : "; ") + std::string(entryName(entry)) + " = "
                 + std::string(solvedEntries[entry - 1]);
    return "The entries have changed since the last SOLVE: these results are for its entries ("
           + named + "). Press SOLVE for the entries as they stand.";
}

} // namespace text
