/*
 * Builds the on-screen sentences, titles, progress texts and suggested export file names for maps:
 * the classic map varies two of the three inputs across and up, and the map where the balance
 * closes varies inputs or figures. Classic inputs are given by index and named through
 * inputColumns. The input that stays fixed is worked out from the two axis indices. Balance maps
 * name each axis by its column text, and they list only those figures whose text is non-empty.
 * Counts are formatted by groupedCount, and each file-name piece passes through fileNamePiece.
 */
#include "text/map_lines.h"

#include "text/counts.h"
#include "text/failures.h"
#include "text/figures.h"
#include "text/names.h"
#include "text/sweep_lines.h"

namespace text {

namespace {

// A blank entry still shows up in a sentence as "(empty)", so the reader never sees a gap between
// the name and the comma.
std::string shownText(std::string_view typed)
{
    return typed.empty() ? std::string("(empty)") : std::string(typed);
}

std::string_view inputName(int input)
{
    // Indexes inputColumns with no check, so input must lie in 0 to 2.
    return inputColumns[static_cast<std::size_t>(input)];
}

int fixedInput(const MapRanges& r)
{
    // The three indices sum to 0 + 1 + 2 = 3, so the fixed one is what is left: across 0 (ambient)
    // and up 2 (inside) give 3 − 0 − 2 = 1 (emissivity). This holds only when across and up are
    // two different indices in 0 to 2.
    return 3 - r.across - r.up;
}

} // namespace

std::string mapInputs(const MapRanges& r)
{
    // The fixed input leads, then the across range, then the up range.
    std::string line(inputName(fixedInput(r)));
    line += ' ' + shownText(r.fixed) + ", ";
    line += inputName(r.across);
    line += " from " + shownText(r.acrossFrom) + " to " + shownText(r.acrossTo) + " across, ";
    line += inputName(r.up);
    line += " from " + shownText(r.upFrom) + " to " + shownText(r.upTo) + " up";
    return line;
}

std::string mapTitle(std::string_view figure, std::string_view inputs)
{
    return "Map of " + std::string(figure) + ": " + std::string(inputs);
}

std::string staleMapSentence(std::string_view inputs)
{
    return "The map is for " + std::string(inputs)
           + "; press Compute for the inputs as they stand.";
}

std::string mapCancelledSentence(int done, int cases, std::string_view inputs)
{
    std::string line = "Compute cancelled after " + groupedCount(done) + " of "
                       + groupedCount(cases) + " cases; ";
    // An empty inputs text stands for "no map was made before this Compute".
    if (inputs.empty())
        return line + "there is no map yet.";
    return line + "the map is still for " + std::string(inputs) + '.';
}

std::string mapProgressText(int done, int cases)
{
    return "Solved " + groupedCount(done) + " of " + groupedCount(cases) + " cases";
}

std::string mapFailureLine(int cases, const std::vector<std::pair<model::AbortReason, int>>& causes)
{
    // The failed total is the sum of the cause counts. It is not checked against cases, and the
    // causes are written in the vector's order.
    int failed = 0;
    for (const auto& [cause, count] : causes)
        failed += count;
    if (failed == 0)
        return "All " + groupedCount(cases) + " cases have an answer.";
    std::string line = groupedCount(failed) + " of " + groupedCount(cases)
                       + (failed == 1 ? " cases has no answer: " : " cases have no answer: ");
    for (std::size_t i = 0; i < causes.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += groupedCount(causes[i].second);
        line += ' ';
        line += shortCause(causes[i].first);
    }
    return line;
}

std::string_view shortBalanceCause(BalanceCause cause)
{
    switch (cause) {
    case BalanceCause::EntryRefused: return "an input is not a number";
    case BalanceCause::FigureRefused: return "a figure makes no sense";
    case BalanceCause::BelowZeroK: return "at or below 0 K";
    case BalanceCause::NoClosing: return "the balance does not close";
    case BalanceCause::Unevaluable: return "the balance cannot be evaluated";
    }
    // Reached only for a value outside the five enumerators, because every enumerator returns
    // inside the switch.
    return "other cause";
}

std::string mapBalanceFailureLine(int cases,
                                  const std::vector<std::pair<BalanceCause, int>>& causes)
{
    int failed = 0;
    for (const auto& [cause, count] : causes)
        failed += count;
    // Same shape as mapFailureLine, with balance causes and a longer tail.
    if (failed == 0)
        return "All " + groupedCount(cases) + " cases have an answer where the balance closes.";
    std::string line = groupedCount(failed) + " of " + groupedCount(cases)
                       + (failed == 1 ? " cases has no answer where the balance closes: "
                                      : " cases have no answer where the balance closes: ");
    for (std::size_t i = 0; i < causes.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += groupedCount(causes[i].second);
        line += ' ';
        line += shortBalanceCause(causes[i].first);
    }
    return line;
}

std::string_view mapHint()
{
    return "Rest the pointer on the map, or move over it with the arrow keys, to see a case's "
           "values; a click or Return opens the case in the main window.";
}

std::string mapFileName(std::string_view figure, const MapRanges& r)
{
    std::string name = "map-" + fileNamePiece(figure);
    // Appends "-name-from-to" for one axis. It is used for across and then for up, so the fixed
    // input comes last here, unlike in mapInputs, where it comes first.
    const auto range = [&name](int input, std::string_view from, std::string_view to) {
        name += '-';
        name += inputName(input);
        name += '-' + fileNamePiece(from) + '-' + fileNamePiece(to);
    };
    range(r.across, r.acrossFrom, r.acrossTo);
    range(r.up, r.upFrom, r.upTo);
    name += '-';
    name += inputName(fixedInput(r));
    return name + '-' + fileNamePiece(r.fixed);
}

std::string balanceMapInputs(const BalanceMapRanges& r, const std::array<std::string, 3>& inputs,
                             const std::array<bool, 3>& fixed,
                             const std::array<std::string, 9>& changedFigures)
{
    std::string line;
    // Fixed inputs go in entry order. Each one ends in ", " because the axes always follow.
    for (std::size_t i = 0; i < 3; ++i)
        if (fixed[i]) {
            line += inputName(static_cast<int>(i));
            line += ' ' + shownText(inputs[i]) + ", ";
        }
    // changedFigures runs parallel to figureFields, and an empty text marks a figure left as the
    // classic wall's. These texts are written as they are, without shownText.
    for (std::size_t i = 0; i < changedFigures.size(); ++i)
        if (!changedFigures[i].empty()) {
            line += figureFields[i].column;
            line += ' ' + changedFigures[i] + ", ";
        }
    // An axis is written from its column text, not through inputName, because a balance axis may
    // be a figure rather than an input.
    line += std::string(r.across) + " from " + shownText(r.acrossFrom) + " to "
            + shownText(r.acrossTo) + " across, ";
    line += std::string(r.up) + " from " + shownText(r.upFrom) + " to " + shownText(r.upTo) + " up";
    return line;
}

std::string balanceMapTitle(std::string_view figure, std::string_view inputs)
{
    return "Map where the balance closes of " + std::string(figure) + ": " + std::string(inputs);
}

std::string balanceMapFileName(std::string_view figure, const BalanceMapRanges& r)
{
    // Unlike mapFileName, there is no fixed-input part: only the figure and the two axes.
    std::string name = "map-balance-" + fileNamePiece(figure);
    name += '-' + fileNamePiece(r.across) + '-' + fileNamePiece(r.acrossFrom) + '-'
            + fileNamePiece(r.acrossTo);
    name += '-' + fileNamePiece(r.up) + '-' + fileNamePiece(r.upFrom) + '-' + fileNamePiece(r.upTo);
    return name;
}

std::string balanceCaseInputs(const std::array<std::string, 3>& fields,
                              const std::array<std::string, 9>& figureTexts)
{
    // Starts from the three inputs and then adds each figure whose text is non-empty, as ", column
    // = text".
    std::string line = caseInputs(fields);
    for (std::size_t i = 0; i < figureTexts.size(); ++i)
        if (!figureTexts[i].empty()) {
            line += ", ";
            line += figureFields[i].column;
            line += " = " + figureTexts[i];
        }
    return line;
}

std::string_view balanceMapReportSentence()
{
    return "A map where the balance closes has no report yet: export its cases as CSV and the "
           "map as a picture.";
}

std::string caseOpenedSentence(const std::array<std::string, 3>& fields)
{
    std::string line = "The main window's entries now hold ";
    for (int i = 0; i < 3; ++i) {
        line += inputName(i);
        line += ' ' + shownText(fields[static_cast<std::size_t>(i)]);
        // The third entry closes the sentence with the instruction instead of a comma.
        line += i < 2 ? ", " : "; press SOLVE there to see the case.";
    }
    return line;
}

std::string caseInputs(const std::array<std::string, 3>& fields)
{
    std::string line;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            line += ", ";
        line += inputName(i);
        line += " = " + shownText(fields[static_cast<std::size_t>(i)]);
    }
    return line;
}

std::string readoutLine(std::string_view head, const std::vector<Figure>& figures)
{
    std::string line(head);
    line += ':';
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // The first figure follows the colon after a space, and each later figure follows a comma.
        line += i == 0 ? " " : ", ";
        line.append(figures[i].column).append(" = ").append(figures[i].text);
        // A unitless figure, such as passes, gets no trailing space.
        if (!figures[i].unit.empty())
            line.append(" ").append(figures[i].unit);
    }
    return line;
}

std::string refusedReadoutLine(std::string_view head, std::string_view error)
{
    return std::string(head) + ": " + std::string(error);
}

std::string gapSentence(std::string_view input, std::string_view first, std::string_view last,
                        int points, model::AbortReason cause)
{
    std::string line = "No answer ";
    // A single point is named by first alone, and last is ignored. Any other count names the whole
    // span and its point count.
    if (points == 1)
        line += "at " + std::string(input) + ' ' + std::string(first);
    else
        line += "from " + std::string(input) + ' ' + std::string(first) + " to " + std::string(last)
                + " (" + groupedCount(points) + " points)";
    return line + ": " + std::string(shortCause(cause)) + '.';
}

std::string logAxisSentence(int notDrawn)
{
    // One value is singular ("is"); zero or more than one is plural.
    return "On the log axis " + groupedCount(notDrawn)
           + (notDrawn == 1 ? " flow value at or below 0 W is" : " flow values at or below 0 W are")
           + " not drawn.";
}

std::string sameInputsSentence(int input)
{
    return "A map varies two different inputs: " + std::string(inputName(input))
           + " cannot go both across and up.";
}

std::string sameFiguresSentence(model::Figure figure)
{
    return "A map varies two different figures: " + std::string(figureField(figure).column)
           + " cannot go both across and up.";
}

std::string_view tooNarrowToTickSentence()
{
    return "too narrow a range to mark";
}

} // namespace text
