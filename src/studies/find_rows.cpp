/*
 * Turns one --find case into rows. It reads the case's known inputs, figures and target, checks
 * the range, runs searchBalanceTarget and writes a balance-answer row for each value found. Each
 * found value is put back into the case as text and solved again. Jumps the search reports are
 * placed among the found values in ascending order as rows without an answer, and a refusal before
 * the search yields a single such row.
 */
#include "studies/find_rows.h"

#include "model/entry.h"
#include "model/shown_number.h"
#include "model/solve_abort.h"
#include "rows/escape.h"
#include "text/failures.h"
#include "text/figures.h"
#include "text/find_text.h"

#include <algorithm>
#include <cmath>

namespace studies {

namespace {

// The decimal places a found value is written to: those the search's tolerance resolves.
int foundPlaces(Range range)
{
    // The tolerance's decimal exponent, rounded up: a tolerance of 0.005 gives ceil(2.30) = 3
    // places, and 1e-6 gives 6. A zero tolerance makes the log infinite and falls to 17; a
    // tolerance above 1 gives a negative count that is clamped to 0.
    const double places = std::ceil(-std::log10(targetTolerance(range)));
    return std::isfinite(places) ? static_cast<int>(std::clamp(places, 0.0, 17.0)) : 17;
}

// The value found as its row gives it and reads it back.
std::string foundText(double x, int places)
{
    // Rounded to the search's places, so the row shows no digits beyond what the search resolved;
    // a whole result such as 12.0 is written as 12.
    std::string text = model::formatShown(model::roundToPlaces(x, places));
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

// A row without an answer that says why; the inputs and figures given are echoed.
FoundRow unanswered(const FindCase& c, std::string where, std::string error)
{
    FoundRow made{{}, std::move(where), {}};
    rows::setBalanceLineFault(made.row, c.inputs[0], c.inputs[1], c.inputs[2], std::move(error));
    for (std::size_t i = 0; i < c.figures.size(); ++i)
        made.row.figures[i].assign(c.figures[i]);
    return made;
}

void appendFindRow(std::string& out, const FoundRow& found, rows::Format format,
                   const rows::FigureColumns& carried)
{
    std::string rest;
    // The balance part is written into its own string first so that the found and where fields can
    // lead it in every format.
    rows::appendBalanceRow(rest, found.row, format, carried);
    switch (format) {
    case rows::Format::Csv:
        rows::appendCsvField(out, found.found);
        out += ',';
        rows::appendCsvField(out, found.where);
        out += ',';
        out += rest;
        return;
    case rows::Format::Tsv:
        rows::appendTsvField(out, found.found);
        out += '\t';
        rows::appendTsvField(out, found.where);
        out += '\t';
        out += rest;
        return;
    case rows::Format::Json:
        out += "{\"";
        out += text::foundColumn;
        out += "\":";
        // A found value goes into JSON unquoted, as a number; a row without one gets null.
        out += found.found.empty() ? std::string_view("null") : std::string_view(found.found);
        out += ",\"";
        out += text::whereColumn;
        out += "\":\"";
        rows::appendJsonText(out, found.where);
        out += "\",";
        // The balance row's text past its first character follows the two fields here, inside the
        // object opened above.
        out.append(rest, 1);
        return;
    }
}

} // namespace

void appendFindHeader(std::string& out, rows::Format format, const rows::FigureColumns& carried)
{
    // JSON rows name their own fields, so no header line is written.
    if (format == rows::Format::Json)
        return;
    const char separator = format == rows::Format::Csv ? ',' : '\t';
    out += text::foundColumn;
    out += separator;
    out += text::whereColumn;
    out += separator;
    rows::appendBalanceHeader(out, format, carried);
}

std::vector<FoundRow> findRows(const FindRequest& request, const FindCase& c)
{
    std::string where = text::whereText(c.quantity, c.target);
    const model::Unknown unknown = request.unknown;
    const std::optional<std::size_t> input = model::inputOf(unknown);
    const std::optional<model::Figure> figure = model::figureOf(unknown);
    std::vector<FoundRow> made;
    const auto refuse = [&](std::string error) {
        made.push_back(unanswered(c, where, std::move(error)));
        return made;
    };

    model::WallInputs known{};
    try {
        // The unknown's own entry is read as 0, since its text is empty and its value comes from
        // the search.
        known = model::readEntries(input == 0u ? "0" : c.inputs[0], input == 1u ? "0" : c.inputs[1],
                                   input == 2u ? "0" : c.inputs[2]);
    } catch (const model::SolveAbort& abort) {
        return refuse(text::failureSentence(abort));
    }
    model::WallFigures wall = request.figures;
    // A figure the case gives overrides the request's wall; an empty one leaves the wall's value
    // in place.
    for (std::size_t i = 0; i < c.figures.size(); ++i) {
        if (c.figures[i].empty())
            continue;
        const model::Figure named = text::figureFields[i].figure;
        try {
            wall.set(named, model::readEntry(c.figures[i]));
        } catch (const model::SolveAbort& abort) {
            return refuse(text::figureTextSentence(named, abort));
        }
    }
    double target = 0;
    try {
        target = model::readEntry(c.target);
    } catch (const model::SolveAbort&) {
        return refuse(text::targetFieldSentence(c.quantity));
    }
    const Range range = request.range ? *request.range : defaultRange(unknown, known);
    // The range must run upward with a finite width. A NaN end, from >= to, or ends such as -1e308
    // and 1e308 whose difference overflows are all refused.
    if (!(range.from < range.to) || !std::isfinite(range.to - range.from))
        return refuse(text::usage::rangeUnclear(model::formatShown(range.from) + ":"
                                                + model::formatShown(range.to)));
    // A figure other than the one found that makes no sense leaves no answer anywhere.
    model::WallFigures probe = wall;
    // The unknown figure is set to the range's midpoint so that its own missing value is not what
    // gets blamed.
    if (figure)
        probe.set(*figure, range.from + (range.to - range.from) / 2);
    if (const auto refused = model::firstUnsound(probe); refused && refused->figure != figure)
        return refuse(text::figureFailureSentence(*refused));

    const TargetSearch search = searchBalanceTarget(unknown, range, c.quantity, target, known,
                                                    wall);
    const int places = foundPlaces(range);
    std::size_t j = 0;
    for (std::size_t f = 0; f <= search.found.size(); ++f) {
        // The jumps before this value, then the value.
        const double next = f < search.found.size() ? search.found[f] : range.to + 1;
        for (; j < search.jumps.size() && search.jumps[j].at < next; ++j) {
            const TargetJump& jump = search.jumps[j];
            made.push_back(unanswered(c, where,
                                      text::jumpSentence(unknown, jump.at, places, c.quantity,
                                                         target, jump.before, jump.after)));
        }
        if (f == search.found.size())
            break;
        FoundRow& row = made.emplace_back(FoundRow{foundText(search.found[f], places), where, {}});
        // The found value's text, as the row shows it, replaces the unknown's input or figure, so
        // the row is solved from the very value it shows.
        std::array<std::string_view, 3> inputs = c.inputs;
        std::array<std::string_view, 9> figures = c.figures;
        if (input)
            inputs[*input] = row.found;
        if (figure)
            figures[static_cast<std::size_t>(*figure)] = row.found;
        rows::solveBalanceRow(row.row, inputs[0], inputs[1], inputs[2], request.figures, figures);
    }
    // Only when the search found neither a value nor a jump does a row say that no value meets the
    // target, giving the least and greatest the figure reached.
    if (search.found.empty() && search.jumps.empty())
        made.push_back(unanswered(c, where,
                                  text::noValueSentence(unknown, range.from, range.to, c.quantity,
                                                        target, search.least, search.greatest)));
    return made;
}

bool anyFound(const std::vector<FoundRow>& rows)
{
    return std::any_of(rows.begin(), rows.end(),
                       [](const FoundRow& row) { return !row.found.empty(); });
}

FindCount appendFindRows(std::string& out, const FindRequest& request, const FindCase& c,
                         rows::Format format, const rows::FigureColumns& carried)
{
    const std::vector<FoundRow> made = findRows(request, c);
    for (const FoundRow& row : made)
        appendFindRow(out, row, format, carried);
    // failed is 1 whenever no row carries a value, including when every row is a jump or a
    // refusal.
    return {made.size(), anyFound(made) ? 0u : 1u};
}

void appendFindLineFault(std::string& out, const FindCase& c, std::string error,
                         rows::Format format, const rows::FigureColumns& carried)
{
    // No target comes from such a line, so the where text is made with an empty one.
    appendFindRow(out, unanswered(c, text::whereText(c.quantity, {}), std::move(error)), format,
                  carried);
}

} // namespace studies
