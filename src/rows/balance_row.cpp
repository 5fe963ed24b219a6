/*
 * Turns one balance case's input texts into a BalanceRow of texts and writes rows as csv, tsv or
 * json. Solving echoes the inputs and clears the old answer. It then lays any figure texts over
 * the SI wall, converted from the chosen units. Next it solves, directly in SI or through
 * solveInUnits, and fills the result texts, Ra, regime and notices, or else the error. Writing
 * walks balanceColumns in order, skips figure columns the table does not carry, and passes each
 * cell to appendRowField.
 */
#include "rows/balance_row.h"

#include "model/balance_answer.h"
#include "model/entry.h"
#include "model/solve_abort.h"
#include "model/tolerance.h"
#include "rows/escape.h"
#include "text/balance_answer_text.h"
#include "text/figures.h"
#include "text/tolerance_text.h"

namespace rows {

// The returned view points into the row's own strings, so it holds only while the row lives
// unchanged.
std::string_view balanceCellText(const BalanceRow& row, const BalanceColumn& column)
{
    switch (column.kind) {
    case BalanceColumnKind::Input:
        // Index 0 is ambient, 1 is emissivity, and any other index is inside.
        return column.index == 0 ? row.ambient : column.index == 1 ? row.emissivity : row.inside;
    case BalanceColumnKind::Figure: return row.figures[column.index];
    case BalanceColumnKind::Result: return row.texts[column.index];
    case BalanceColumnKind::Ra: return row.Ra;
    case BalanceColumnKind::Regime: return row.regime;
    case BalanceColumnKind::Notice: return row.notice;
    case BalanceColumnKind::Error: return row.error;
    }
    // Reached only for a kind outside the enumerators: an empty cell.
    return {};
}

namespace {

// Only figure columns are filtered. With carried holding just bit 2, figure column 2 is written,
// the other eight figure columns are skipped, and every non-figure column is always kept.
bool carries(const BalanceColumn& column, const FigureColumns& carried)
{
    return column.kind != BalanceColumnKind::Figure || carried.test(column.index);
}

// Results and Ra go unquoted into json; inputs and figures stay strings even when they hold
// numbers.
constexpr bool jsonNumber(BalanceColumnKind kind)
{
    return kind == BalanceColumnKind::Result || kind == BalanceColumnKind::Ra;
}

// Does not reset values; the empty texts and answered = false are what mark the row as having no
// answer.
void clearAnswer(BalanceRow& row)
{
    row.answered = false;
    for (std::string& text : row.texts)
        text.clear();
    row.Ra.clear();
    row.regime.clear();
    row.notice.clear();
    row.error.clear();
}

// The case of entries in `units`, solved in SI.
model::BalanceCase solveInUnits(std::string_view ambient, std::string_view emissivity,
                                std::string_view inside, const model::WallFigures& wall,
                                model::UnitSystem units)
{
    model::BalanceCase solved;
    const model::OrAbort<model::WallInputs> read = model::tryReadEntries(ambient, emissivity,
                                                                         inside);
    // An unreadable entry leaves entriesRead false and records the fault; nothing is solved.
    if (!read.ok()) {
        solved.entryFault = read.abort();
        return solved;
    }
    solved.entriesRead = true;
    const model::WallInputs& given = read.value();
    // Only the two temperatures are converted; emissivity passes as given.
    solved.inputs = {model::toSi(model::Dimension::Temperature, units, given.Tinf), given.Emi,
                     model::toSi(model::Dimension::Temperature, units, given.Tin)};
    solved.outcome = model::answerAtBalance(solved.inputs, wall);
    return solved;
}

void echoInputs(BalanceRow& row, std::string_view ambient, std::string_view emissivity,
                std::string_view inside)
{
    row.ambient.assign(ambient);
    row.emissivity.assign(emissivity);
    row.inside.assign(inside);
}

} // namespace

// Solves into throwaway locals when the caller needs neither the case nor the wall.
void solveBalanceRow(BalanceRow& row, std::string_view ambient, std::string_view emissivity,
                     std::string_view inside, const model::WallFigures& figures,
                     const std::array<std::string_view, 9>& figureTexts, model::UnitSystem units)
{
    model::BalanceCase solved;
    model::WallFigures wall;
    solveBalanceRow(row, ambient, emissivity, inside, figures, figureTexts, solved, wall, units);
}

void solveBalanceRow(BalanceRow& row, std::string_view ambient, std::string_view emissivity,
                     std::string_view inside, const model::WallFigures& figures,
                     const std::array<std::string_view, 9>& figureTexts, model::BalanceCase& solved,
                     model::WallFigures& wall, model::UnitSystem units)
{
    echoInputs(row, ambient, emissivity, inside);
    clearAnswer(row);
    // Starts from the SI wall; an empty figure text keeps its figure and leaves that cell empty.
    wall = figures;
    for (std::size_t i = 0; i < figureTexts.size(); ++i) {
        if (figureTexts[i].empty()) {
            row.figures[i].clear();
            continue;
        }
        row.figures[i].assign(figureTexts[i]);
        const model::Figure figure = text::figureFields[i].figure;
        // The first figure that cannot be read or converted stops the row: its sentence becomes
        // the error, and solved is reset so it holds no answer.
        try {
            wall.set(figure, model::toSi(model::dimensionOf(model::variedOf(figure)), units,
                                         model::readEntry(figureTexts[i])));
        } catch (const model::SolveAbort& abort) {
            row.error = text::figureTextSentence(figure, abort);
            solved = {};
            return;
        }
    }
    // SI entries go straight to solveBalanceCase, while other units go through solveInUnits, which
    // reads them and converts them to SI first.
    solved = units == model::UnitSystem::Si
                 ? model::solveBalanceCase(ambient, emissivity, inside, wall)
                 : solveInUnits(ambient, emissivity, inside, wall, units);
    if (!solved.answered()) {
        // row.error is empty after clearAnswer, so it holds only this failure.
        text::appendBalanceFailure(row.error, solved);
        return;
    }
    const model::BalanceAnswer& answer = *solved.outcome.answer;
    row.answered = true;
    if (units == model::UnitSystem::Si) {
        for (std::size_t i = 0; i < text::resultFields.size(); ++i)
            row.values[i] = text::shownBalanceValue(text::resultFields[i].quantity, answer);
    } else {
        // The exact value converted, then rounded as the answer rounds its own.
        const auto exact = model::answerFigures(answer);
        for (std::size_t i = 0; i < text::resultFields.size(); ++i)
            row.values[i] = text::shownBalanceFigure(text::resultFields[i].quantity,
                                                     model::fromSi(model::answerDimension(i), units,
                                                                   exact[i]));
    }
    // Appends into texts that clearAnswer emptied, so each holds exactly its value.
    for (std::size_t i = 0; i < text::resultFields.size(); ++i)
        model::appendShown(row.texts[i], row.values[i]);
    model::appendShown(row.Ra, text::shownRayleigh(answer));
    row.regime.assign(text::regimeName(answer.regime));
    text::appendBalanceNoticeLine(row.notice, solved, units);
}

void setBalanceLineFault(BalanceRow& row, std::string_view ambient, std::string_view emissivity,
                         std::string_view inside, std::string error)
{
    echoInputs(row, ambient, emissivity, inside);
    clearAnswer(row);
    // Also clears the figure texts, so a reused row keeps none from an earlier case.
    for (std::string& figure : row.figures)
        figure.clear();
    row.error = std::move(error);
}

// A separator goes before every name but the first, and only carried figure columns are named,
// matching appendBalanceRow.
void appendBalanceHeader(std::string& out, Format format, const FigureColumns& carried)
{
    if (format == Format::Json)
        return;
    bool first = true;
    for (const BalanceColumn& column : balanceColumns) {
        if (!carries(column, carried))
            continue;
        if (!first)
            out += format == Format::Csv ? ',' : '\t';
        first = false;
        out += column.name;
    }
    out += '\n';
}

void appendBalanceRow(std::string& out, const BalanceRow& row, Format format,
                      const FigureColumns& carried)
{
    bool first = true;
    for (const BalanceColumn& column : balanceColumns) {
        if (!carries(column, carried))
            continue;
        const std::string_view text = balanceCellText(row, column);
        // appendRowField adds the separator or json key based on first, so the first carried
        // column opens the row.
        appendRowField(out, format, first, column.name, text, jsonNumber(column.kind));
        first = false;
    }
    endRow(out, format);
}

} // namespace rows
