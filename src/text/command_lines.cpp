/*
 * Builds the command line's sentences about a whole run. Each function returns a complete string;
 * counts pass through groupedCount for thousands separators, and singular or plural words follow
 * the count they belong to.
 */
#include "text/command_lines.h"

#include "text/counts.h"

namespace text {

namespace {

std::string rows(std::uint64_t count)
{
    // Only 1 is singular: "1 whole row", "0 whole rows", "1,204 whole rows".
    return groupedCount(count) + (count == 1 ? " whole row" : " whole rows");
}

} // namespace

std::string duplicateColumnSentence(std::uint64_t line, std::string_view column)
{
    return "Line " + groupedCount(line) + " names the column " + std::string(column)
           + " twice: a header names each of ambient, emissivity and inside once, so that "
             "every case is read from the column meant.";
}

std::string cutOutputSentence(std::string_view reason, std::uint64_t rowCount, bool cut)
{
    // The verb follows the count, "1 whole row was written" against "3 whole rows were written";
    // cut then chooses whether the ending warns of a partial last row.
    std::string line = "cannot write the results: " + std::string(reason) + "; " + rows(rowCount)
                       + (rowCount == 1 ? " was" : " were") + " written";
    return line
           + (cut ? ", and the last row in the output is cut short: it is no result."
                  : ", and the rows after them were not.");
}

std::string noAnswerSentence(std::uint64_t failed, std::uint64_t cases)
{
    // "case" follows cases and "has" follows failed: "1 of 3 cases has no answer".
    return groupedCount(failed) + " of " + groupedCount(cases) + (cases == 1 ? " case" : " cases")
           + (failed == 1 ? " has" : " have") + " no answer; the error column says why.";
}

std::string doubleDashValueSentence(std::string_view option, std::string_view next)
{
    const std::string name(option);
    const std::string file(next);
    // With --report and out.txt the advice reads "write --report out.txt or --report=out.txt".
    return name + " takes the word after it as its file, and that word is \"--\"; to name the file "
           + file + ", write " + name + ' ' + file + " or " + name + '=' + file + '.';
}

std::string titleTooLongSentence(std::size_t characters)
{
    return "--title has " + groupedCount(characters) + " characters, more than the "
           + groupedCount(longestTitle) + " a report's title may have.";
}

std::string titleNotUtf8Sentence()
{
    return "--title is not UTF-8 text: a report's title is written in UTF-8.";
}

std::string titleUnclearSentence()
{
    return "--title's text cannot be told from the other arguments.";
}

} // namespace text
