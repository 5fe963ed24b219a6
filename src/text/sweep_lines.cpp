/*
 * Builds the texts of the sweep window: the line naming the inputs a plot is for, which the title,
 * the stale-plot and cancel sentences then carry, the progress and refusal sentences, the
 * suggested export file name and the failure messages. sweepInputs and sweepFileName walk the same
 * three input columns and skip the varied one. The line puts the varied input last, while the file
 * name puts it first. Typed texts pass through shownText for the line and through fileNamePiece
 * for the name, so an empty one never leaves a gap.
 */
#include "text/sweep_lines.h"

#include "text/counts.h"
#include "text/names.h"

namespace text {

namespace {

// An empty typed text shows as "(empty)", so the line never reads "ambient , inside 100".
std::string shownText(std::string_view typed)
{
    return typed.empty() ? std::string("(empty)") : std::string(typed);
}

} // namespace

std::string sweepInputs(int varied, std::string_view from, std::string_view to,
                        const std::array<std::string, 3>& fixed)
{
    std::string line;
    // Each fixed input in column order, each followed by ", ", so the varied one can close the
    // line: for varied 1, fixed 25 and 100, from 0 to 1, "ambient 25, inside 100, emissivity from
    // 0 to 1".
    for (int i = 0; i < 3; ++i)
        if (i != varied) {
            line += inputColumns[static_cast<std::size_t>(i)];
            line += ' ';
            line += shownText(fixed[static_cast<std::size_t>(i)]);
            line += ", ";
        }
    // varied must lie from 0 to 2, as it indexes inputColumns directly here and in the loop's
    // skip.
    line += inputColumns[static_cast<std::size_t>(varied)];
    line += " from " + shownText(from) + " to " + shownText(to);
    return line;
}

std::string sweepTitle(std::string_view inputs)
{
    return "Sweep: " + std::string(inputs);
}

std::string stalePlotSentence(std::string_view inputs)
{
    return "The plot is for " + std::string(inputs)
           + "; press Compute for the inputs as they stand.";
}

std::string cancelledSentence(int done, int points, std::string_view inputs)
{
    std::string line = "Compute cancelled after " + groupedCount(done) + " of "
                       + groupedCount(points) + " points; ";
    // Empty inputs stand for no plot drawn yet, so the sentence says that instead of naming
    // inputs.
    if (inputs.empty())
        return line + "there is no plot yet.";
    return line + "the plot is still for " + std::string(inputs) + '.';
}

std::string_view pointHint()
{
    return "Rest the pointer on a line to see a point's values.";
}

std::string pointsRefusedSentence(std::string_view typed, int fewest, int most)
{
    return countRefusedSentence("Points", typed, fewest, most);
}

std::string countRefusedSentence(std::string_view name, std::string_view typed, int fewest,
                                 int most)
{
    // The typed text appears as given, even when empty; only the bounds are formatted as counts.
    return std::string(name) + " must be a whole number from " + groupedCount(fewest) + " to "
           + groupedCount(most) + "; " + std::string(typed) + " is refused.";
}

std::string sweepProgressText(int done, int points)
{
    return "Solved " + groupedCount(done) + " of " + groupedCount(points) + " points";
}

std::string sweepFileName(int varied, std::string_view from, std::string_view to,
                          const std::array<std::string, 3>& fixed)
{
    // The varied input and its range come first, then each fixed input with its value: for varied
    // 1, "sweep-emissivity-0-1-ambient-25-inside-100".
    std::string name = "sweep-";
    name += inputColumns[static_cast<std::size_t>(varied)];
    name += '-' + fileNamePiece(from) + '-' + fileNamePiece(to);
    for (int i = 0; i < 3; ++i)
        if (i != varied) {
            name += '-';
            name += inputColumns[static_cast<std::size_t>(i)];
            name += '-' + fileNamePiece(fixed[static_cast<std::size_t>(i)]);
        }
    return name;
}

std::string fileNamePiece(std::string_view typed)
{
    // An empty text gives "empty", so every piece between the dashes holds something.
    if (typed.empty())
        return "empty";
    std::string piece;
    // This works byte by byte, so each byte of a character outside ASCII becomes its own "_"; "1/2
    // m" becomes "1_2_m".
    for (const char c : typed) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                          || c == '.' || c == '+' || c == '-';
        piece += kept ? c : '_';
    }
    return piece;
}

std::string_view noThreadSentence()
{
    return "The compute stopped: a thread to solve its cases on could not be started. Close "
           "some programs, then compute again.";
}

std::string_view noMemorySentence()
{
    return "The compute stopped: its cases need more memory than there is. Compute fewer of "
           "them, or close some programs, then compute again.";
}

std::string exportWriteFailure(std::string_view path, std::string_view reason)
{
    // A reason that already ends in "." gets no second one: "Permission denied" gives "Could not
    // write /tmp/a.csv: Permission denied.".
    return "Could not write " + std::string(path) + ": " + std::string(reason)
           + (reason.ends_with('.') ? "" : ".");
}

std::string sweepNotLoadedSentence(std::string_view reason)
{
    return "The sweep window could not be loaded: " + std::string(reason)
           + (reason.ends_with('.') ? "" : ".");
}

} // namespace text
