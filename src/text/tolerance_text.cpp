/*
 * Names what a tolerance may vary and reads those names back. It also rounds balance figures for
 * display, adds notices about the box of tolerances and words --tolerance's refusals. variedName
 * rests on the order the static_assert checks: a Varied index below inputColumns.size() names an
 * input, and any later one indexes figureFields. The usage functions quote the typed text
 * unchanged inside their sentences.
 */
#include "text/tolerance_text.h"

#include "text/figures.h"
#include "text/names.h"

#include <algorithm>

namespace text {

namespace {

// A tolerance's figures follow the entries in the figures' own order, and the answer's figures
// are the results' columns in order.
static_assert([] {
    // The check runs at compile time, so reordering the figures or results, or changing their
    // counts, fails the build instead of mislabelling a column.
    for (std::size_t i = 0; i < figureFields.size(); ++i)
        if (figureFields[i].figure != static_cast<model::Figure>(i))
            return false;
    for (std::size_t i = 0; i < resultFields.size(); ++i)
        if (resultFields[i].quantity != static_cast<Quantity>(i))
            return false;
    return model::variedCount == inputColumns.size() + figureFields.size()
           && model::answerFigureCount == resultFields.size();
}());

// Only ASCII letters are folded. The four-iterator std::equal is false when the lengths differ, so
// "r" matches "R" but "R2" does not.
bool sameLetters(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

void appendSentence(std::string& out, std::string_view sentence)
{
    // A space goes only between sentences, never in front of the first one.
    if (!out.empty())
        out += ' ';
    out += sentence;
}

} // namespace

std::string_view variedName(model::Varied varied)
{
    const auto i = static_cast<std::size_t>(varied);
    // If inputColumns holds three names, index 3 names figureFields[0].
    return i < inputColumns.size() ? inputColumns[i] : figureFields[i - inputColumns.size()].column;
}

std::optional<model::Varied> variedNamed(std::string_view name)
{
    // The first match in allVaried order wins, in any letter case; a name matching none gives no
    // value.
    for (model::Varied varied : model::allVaried)
        if (sameLetters(name, variedName(varied)))
            return varied;
    return std::nullopt;
}

model::ShownNumber shownBalanceFigure(Quantity quantity, double exact)
{
    // The three shares are rounded to 4 places and every other quantity to 2.
    const bool share = quantity == Quantity::share_cond || quantity == Quantity::share_conv
                       || quantity == Quantity::share_rad;
    return model::roundToPlaces(exact, share ? 4 : 2);
}

void appendToleranceNotices(std::string& out, const model::ToleranceAnswer& answer)
{
    // The seam notice comes before the refusal notice, each only when its flag is set; with
    // neither set, out is left as it was.
    if (answer.acrossSeam)
        appendSentence(out, "The box of tolerances crosses a seam of the convection "
                            "correlations, where the figures jump: the uncertainties, being first "
                            "order, do not hold across it.");
    if (answer.acrossRefusal)
        appendSentence(out, "Part of the box of tolerances has no balance answer: the "
                            "uncertainties do not hold there, and the interval is left empty.");
}

} // namespace text

namespace text::usage {

std::string toleranceItemUnclear(std::string_view item)
{
    return "--tolerance takes NAME=VALUE separated by commas, not \"" + std::string(item)
           + "\"; write decimals with a point.";
}

std::string unknownTolerance(std::string_view name)
{
    return "--tolerance has no input \"" + std::string(name)
           + "\": use ambient, emissivity, inside, R, L, g, k_air, nu, Pr, T_surr, area or "
             "offset.";
}

std::string toleranceNamedTwice(std::string_view name)
{
    return "--tolerance names " + std::string(name) + " more than once.";
}

std::string toleranceUnreadable(std::string_view name, std::string_view value)
{
    return "The tolerance of " + std::string(name) + " is \"" + std::string(value)
           + "\": give a finite number of 0 or more, such as 0.5.";
}

} // namespace text::usage
