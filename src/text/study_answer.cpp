/*
 * Builds the wording of a sweep where the balance closes: a varied figure's name and caption, the
 * line of inputs, the title, the summary of failed points, a sentence per gap and the file name.
 * Figure names and units come from figureField and figureFields, and the inputs' names from
 * inputColumns. In balanceSweepInputs and balanceSweepFileName, inputVaried and variedInput drop
 * the varied input from the three fixed ones, so it appears only once, as the range.
 */
#include "text/study_answer.h"

#include "text/counts.h"
#include "text/figures.h"
#include "text/names.h"
#include "text/sweep_lines.h"

namespace text {

namespace {

// Shows an empty typed entry as "(empty)" so a blank field still reads in the line. The line of
// inputs uses this for the fixed values and both ends of the range.
std::string shownText(std::string_view typed)
{
    return typed.empty() ? std::string("(empty)") : std::string(typed);
}

} // namespace

std::string variedFigureName(model::Figure figure)
{
    const FigureField& field = figureField(figure);
    // Column, colon and words, then the unit in parentheses only when the field has one.
    std::string name = std::string(field.column) + ": " + std::string(field.name);
    if (!field.unit.empty())
        name += " (" + std::string(field.unit) + ')';
    return name;
}

std::string figureCaption(model::Figure figure)
{
    const FigureField& field = figureField(figure);
    std::string caption(field.column);
    if (!field.unit.empty())
        caption += " (" + std::string(field.unit) + ')';
    // Only the column and its unit, closed by a colon, without the words that variedFigureName
    // adds.
    return caption + ':';
}

std::string_view iterationClassicOnlySentence()
{
    return "The classic iteration answers the classic wall alone: choose the answer where the "
           "balance closes to vary a figure of the wall or to give other figures.";
}

std::string balanceSweepInputs(std::string_view varied, std::string_view from, std::string_view to,
                               const std::array<std::string, 3>& fixed, bool inputVaried,
                               int variedInput, const std::array<std::string, 9>& changedFigures)
{
    std::string line;
    // When inputVaried is false, all three fixed inputs are listed, and variedInput is not read.
    for (int i = 0; i < 3; ++i)
        if (!inputVaried || i != variedInput) {
            line += inputColumns[static_cast<std::size_t>(i)];
            line += ' ';
            line += shownText(fixed[static_cast<std::size_t>(i)]);
            line += ", ";
        }
    // changedFigures is indexed like figureFields; an empty entry leaves that figure out of the
    // line.
    for (std::size_t i = 0; i < changedFigures.size(); ++i)
        if (!changedFigures[i].empty()) {
            line += figureFields[i].column;
            line += ' ';
            line += changedFigures[i];
            line += ", ";
        }
    // Every listed item ends with ", ", so the varied range closes the line.
    line += varied;
    line += " from " + shownText(from) + " to " + shownText(to);
    return line;
}

std::string balanceSweepTitle(std::string_view inputs)
{
    return "Sweep where the balance closes: " + std::string(inputs);
}

std::string balanceFailureSummary(int failed, int total,
                                  const std::vector<std::pair<std::string_view, int>>& reasons)
{
    // With no failures, reasons is not read.
    if (failed == 0)
        return "All " + groupedCount(total) + " points have an answer where the balance closes.";
    std::string summary = groupedCount(failed) + " of " + groupedCount(total)
                          + (failed == 1 ? " points has" : " points have")
                          + " no answer where the balance closes:";
    // Each reason is appended as " count × reason", in the order given, separated by spaces only.
    for (const auto& [reason, count] : reasons)
        summary += ' ' + groupedCount(count) + " × " + std::string(reason);
    return summary;
}

std::string balanceGapSentence(std::string_view varied, std::string_view first,
                               std::string_view last, int points, std::string_view error)
{
    std::string line = "No answer ";
    // A one-point gap says "at" and ignores last.
    if (points == 1)
        line += "at " + std::string(varied) + ' ' + std::string(first);
    else
        line += "from " + std::string(varied) + ' ' + std::string(first) + " to "
                + std::string(last) + " (" + groupedCount(points) + " points)";
    return line + ": " + std::string(error);
}

std::string balanceSweepFileName(std::string_view varied, std::string_view from,
                                 std::string_view to, const std::array<std::string, 3>& fixed,
                                 bool inputVaried, int variedInput)
{
    // Pieces are joined by hyphens: the varied name and range, then a column and value for each
    // fixed input. Changed figures are not part of the name.
    std::string name = "sweep-balance-" + fileNamePiece(varied);
    name += '-' + fileNamePiece(from) + '-' + fileNamePiece(to);
    for (int i = 0; i < 3; ++i)
        if (!inputVaried || i != variedInput) {
            name += '-';
            name += inputColumns[static_cast<std::size_t>(i)];
            name += '-' + fileNamePiece(fixed[static_cast<std::size_t>(i)]);
        }
    return name;
}

} // namespace text
