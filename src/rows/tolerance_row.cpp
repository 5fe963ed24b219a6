/*
 * Solves a case through solveBalanceRow and, when it has an answer, carries the tolerances through
 * that answer with model::tolerate, writing each result's uncertainty and, where asked, its least
 * and greatest as shown texts in the row's units. The spreadColumns table fixes the column order;
 * written decides per column whether the header and each row include it, so both calls must get
 * the same `carried` and `interval` or header and rows fall out of line. fieldText picks each
 * cell, jsonNumber marks which kinds go to appendRowField as numbers, and endRow closes the line.
 */
#include "rows/tolerance_row.h"

#include "model/balance_answer.h"
#include "rows/escape.h"
#include "text/balance_answer_text.h"
#include "text/figures.h"
#include "text/names.h"
#include "text/tolerance_text.h"

namespace rows {

namespace {

// Where a spread column's text comes from; Ra, Regime, Notice and Error read BalanceRow's Ra,
// regime, notice and error.
enum class SpreadKind {
    Input,       // BalanceRow::ambient, emissivity or inside by `index`
    Figure,      // BalanceRow::figures[index], where the table carries that figure
    Result,      // BalanceRow::texts[index]
    Uncertainty, // ToleranceRow::uncertainty[index]
    Least,       // ToleranceRow::least[index], where the interval is asked for
    Greatest,    // ToleranceRow::greatest[index], likewise
    Ra,
    Regime,
    Notice,
    Error,
};

struct SpreadColumn {
    std::string_view name;
    SpreadKind kind;
    std::size_t index;
};

// The inputs, the figures, four columns per result (the result, its uncertainty, its least and its
// greatest), then Ra, regime, notice and error; the table below must fill exactly this many, since
// a write past the end fails the constant evaluation and a short fill leaves value-initialised
// columns with empty names.
inline constexpr std::size_t columnCount = text::inputColumns.size() + text::figureFields.size()
                                           + 4 * text::resultFields.size() + 4;

// Each figure followed by its uncertainty and its interval's ends.
inline constexpr std::array<SpreadColumn, columnCount> spreadColumns = [] {
    std::array<SpreadColumn, columnCount> made{};
    std::size_t c = 0;
    for (std::size_t i = 0; i < text::inputColumns.size(); ++i)
        made[c++] = {text::inputColumns[i], SpreadKind::Input, i};
    for (std::size_t i = 0; i < text::figureFields.size(); ++i)
        made[c++] = {text::figureFields[i].column, SpreadKind::Figure, i};
    // A result's four columns sit together, so with results A and B the order is A, u_A, min_A,
    // max_A, B, and so on.
    for (std::size_t i = 0; i < text::resultFields.size(); ++i) {
        made[c++] = {text::resultFields[i].column, SpreadKind::Result, i};
        made[c++] = {text::uncertaintyColumns[i], SpreadKind::Uncertainty, i};
        made[c++] = {text::leastColumns[i], SpreadKind::Least, i};
        made[c++] = {text::greatestColumns[i], SpreadKind::Greatest, i};
    }
    made[c++] = {text::raColumn, SpreadKind::Ra, 0};
    made[c++] = {text::regimeColumn, SpreadKind::Regime, 0};
    made[c++] = {text::noticeColumn, SpreadKind::Notice, 0};
    made[c++] = {text::errorColumn, SpreadKind::Error, 0};
    return made;
}();

// The returned view points into the row, so it holds only while the row lives unchanged; an Input
// index of 0 is ambient, 1 emissivity, anything else inside.
std::string_view fieldText(const ToleranceRow& row, const SpreadColumn& column)
{
    const BalanceRow& b = row.balance;
    switch (column.kind) {
    case SpreadKind::Input:
        return column.index == 0 ? b.ambient : column.index == 1 ? b.emissivity : b.inside;
    case SpreadKind::Figure: return b.figures[column.index];
    case SpreadKind::Result: return b.texts[column.index];
    case SpreadKind::Uncertainty: return row.uncertainty[column.index];
    case SpreadKind::Least: return row.least[column.index];
    case SpreadKind::Greatest: return row.greatest[column.index];
    case SpreadKind::Ra: return b.Ra;
    case SpreadKind::Regime: return b.regime;
    case SpreadKind::Notice: return b.notice;
    case SpreadKind::Error: return b.error;
    }
    // Reached only for a value outside the enumeration.
    return {};
}

// Figure columns appear only where `carried` has that figure's bit, least and greatest only when
// `interval` is set, every other kind always; the header and each row apply this same test.
bool written(const SpreadColumn& column, const FigureColumns& carried, bool interval)
{
    switch (column.kind) {
    case SpreadKind::Figure: return carried.test(column.index);
    case SpreadKind::Least:
    case SpreadKind::Greatest: return interval;
    case SpreadKind::Input:
    case SpreadKind::Result:
    case SpreadKind::Uncertainty:
    case SpreadKind::Ra:
    case SpreadKind::Regime:
    case SpreadKind::Notice:
    case SpreadKind::Error: break;
    }
    return true;
}

// Inputs, figures, regime, notice and error are passed as non-numbers.
constexpr bool jsonNumber(SpreadKind kind)
{
    return kind == SpreadKind::Result || kind == SpreadKind::Uncertainty
           || kind == SpreadKind::Least || kind == SpreadKind::Greatest || kind == SpreadKind::Ra;
}

// Empties all three spread arrays.
void clearSpread(ToleranceRow& row)
{
    for (auto* texts : {&row.uncertainty, &row.least, &row.greatest})
        for (std::string& text : *texts)
            text.clear();
}

} // namespace

void solveToleranceRow(ToleranceRow& row, std::string_view ambient, std::string_view emissivity,
                       std::string_view inside, const model::WallFigures& figures,
                       const model::Tolerances& tolerances, bool interval,
                       const std::array<std::string_view, 9>& figureTexts, model::UnitSystem units)
{
    // Done before solving, because the early return for a case without an answer would otherwise
    // leave the previous case's spread in a reused row.
    clearSpread(row);
    model::BalanceCase solved;
    model::WallFigures wall;
    // Besides filling the balance texts, solveBalanceRow hands back the solved case and the wall
    // figures it used, which tolerate needs below.
    solveBalanceRow(row.balance, ambient, emissivity, inside, figures, figureTexts, solved, wall,
                    units);
    // No answer: the spread stays empty and the balance row's error and notice stand alone.
    if (!row.balance.answered)
        return;
    // `answered` is taken to mean the outcome holds an answer, which is dereferenced here.
    const model::ToleranceAnswer spread = model::tolerate(solved.inputs, wall,
                                                          *solved.outcome.answer, tolerances,
                                                          interval);
    for (std::size_t i = 0; i < text::resultFields.size(); ++i) {
        const text::Quantity quantity = text::resultFields[i].quantity;
        const model::FigureSpread& f = spread.figures[i];
        // The dimension lets fromSi convert the SI figure into `units`; the uncertainty is
        // converted as a difference, the interval's ends as plain values.
        const model::Dimension dimension = model::answerDimension(i);
        const auto shown = [&](double exact, bool difference) {
            return text::shownBalanceFigure(quantity,
                                            model::fromSi(dimension, units, exact, difference));
        };
        model::appendShown(row.uncertainty[i], shown(f.uncertainty, true));
        // Without an interval asked for, or when the box reaches across a refusal, least and
        // greatest stay empty while the uncertainty is still written.
        if (!interval || spread.acrossRefusal)
            continue;
        model::appendShown(row.least[i], shown(f.least, false));
        model::appendShown(row.greatest[i], shown(f.greatest, false));
    }
    // The box's notices join the balance notice, which the Notice column writes.
    text::appendToleranceNotices(row.balance.notice, spread);
}

void setToleranceLineFault(ToleranceRow& row, std::string_view ambient, std::string_view emissivity,
                           std::string_view inside, std::string error)
{
    clearSpread(row);
    // The spread was cleared above, so a reused row shows only the echoed fields and the error.
    setBalanceLineFault(row.balance, ambient, emissivity, inside, std::move(error));
}

void appendToleranceHeader(std::string& out, Format format, const FigureColumns& carried,
                           bool interval)
{
    // JSON rows name their own fields, so no header line is written.
    if (format == Format::Json)
        return;
    bool first = true;
    for (const SpreadColumn& column : spreadColumns) {
        if (!written(column, carried, interval))
            continue;
        // A separator goes before every written column but the first.
        if (!first)
            out += format == Format::Csv ? ',' : '\t';
        first = false;
        out += column.name;
    }
    out += '\n';
}

void appendToleranceRow(std::string& out, const ToleranceRow& row, Format format,
                        const FigureColumns& carried, bool interval)
{
    bool first = true;
    for (const SpreadColumn& column : spreadColumns) {
        if (!written(column, carried, interval))
            continue;
        const std::string_view text = fieldText(row, column);
        // `first` lets appendRowField place the separator, or open the object for JSON.
        appendRowField(out, format, first, column.name, text, jsonNumber(column.kind));
        first = false;
    }
    endRow(out, format);
}

} // namespace rows
