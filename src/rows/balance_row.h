#pragma once

#include "model/balance_answer.h"
#include "model/shown_number.h"
#include "model/units.h"
#include "model/wall_figures.h"
#include "rows/case_row.h"
#include "rows/escape.h"
#include "text/balance_answer_text.h"
#include "text/figures.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace rows {

// One case as a row of the balance answer: every figure where the wall's energy balance
// closes, as texts.
struct BalanceRow {
    std::string ambient, emissivity, inside; // the input fields as given
    std::array<std::string, 9> figures;      // the figures' fields as given, figureFields order
    bool answered = false;
    std::array<std::string, 10> texts; // text::resultFields order; empty when not answered
    std::array<model::ShownNumber, 10> values{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    std::string Ra, regime; // empty when not answered
    std::string notice;     // the notices that apply, joined by a space
    std::string error;      // why there is no answer; empty when answered
};

// The figures a table's rows carry as columns of their own, by figureFields index.
using FigureColumns = std::bitset<9>;

// The case answered at the balance for the wall `figures` describes, each figure whose text in
// `figureTexts` is not empty taken from there instead (a figure that is no number, or makes no
// sense, is the row's error).
// The entries, the figures' texts and the row's figures are in `units`; `figures` in SI.
void solveBalanceRow(BalanceRow& row, std::string_view ambient, std::string_view emissivity,
                     std::string_view inside, const model::WallFigures& figures,
                     const std::array<std::string_view, 9>& figureTexts = {},
                     model::UnitSystem units = model::UnitSystem::Si);

// The same, keeping the case as solved (in SI) and the wall and air it was solved for, for a
// reader that goes on from the answer; `solved` has no answer when a figure's text is refused.
void solveBalanceRow(BalanceRow& row, std::string_view ambient, std::string_view emissivity,
                     std::string_view inside, const model::WallFigures& figures,
                     const std::array<std::string_view, 9>& figureTexts, model::BalanceCase& solved,
                     model::WallFigures& wall, model::UnitSystem units = model::UnitSystem::Si);

// A row that is no case: its input line could not be split; `error` says why.
void setBalanceLineFault(BalanceRow& row, std::string_view ambient, std::string_view emissivity,
                         std::string_view inside, std::string error);

enum class BalanceColumnKind {
    Input,  // BalanceRow::ambient, emissivity or inside by `index`
    Figure, // BalanceRow::figures[index], written only where the table carries that figure
    Result, // BalanceRow::texts[index]
    Ra,     // BalanceRow::Ra
    Regime, // BalanceRow::regime
    Notice, // BalanceRow::notice
    Error,  // BalanceRow::error
};

struct BalanceColumn {
    std::string_view name;
    BalanceColumnKind kind;
    std::size_t index;
};

inline constexpr std::size_t balanceColumnCount = text::inputColumns.size()
                                                  + text::figureFields.size()
                                                  + text::resultFields.size() + 4;

// Every column a balance row may have, in order; a figure's column appears only in a table
// that carries it.
inline constexpr std::array<BalanceColumn, balanceColumnCount> balanceColumns = [] {
    std::array<BalanceColumn, balanceColumnCount> made{};
    std::size_t c = 0;
    for (std::size_t i = 0; i < text::inputColumns.size(); ++i)
        made[c++] = {text::inputColumns[i], BalanceColumnKind::Input, i};
    for (std::size_t i = 0; i < text::figureFields.size(); ++i)
        made[c++] = {text::figureFields[i].column, BalanceColumnKind::Figure, i};
    for (std::size_t i = 0; i < text::resultFields.size(); ++i)
        made[c++] = {text::resultFields[i].column, BalanceColumnKind::Result, i};
    made[c++] = {text::raColumn, BalanceColumnKind::Ra, 0};
    made[c++] = {text::regimeColumn, BalanceColumnKind::Regime, 0};
    made[c++] = {text::noticeColumn, BalanceColumnKind::Notice, 0};
    made[c++] = {text::errorColumn, BalanceColumnKind::Error, 0};
    return made;
}();

// A cell's text: what the row writes in that column, unquoted.
std::string_view balanceCellText(const BalanceRow& row, const BalanceColumn& column);

// Whether a column holds sentences rather than a number, a name or an input.
constexpr bool holdsSentences(const BalanceColumn& column)
{
    return column.kind == BalanceColumnKind::Notice || column.kind == BalanceColumnKind::Error;
}

// One field of a row after the row's earlier ones unless `first`, in `format`: json writes the
// field under `name`, a `number` as it stands (null when empty or not finite), other text
// quoted. Inline: every field of every row passes through it.
inline void appendRowField(std::string& out, Format format, bool first, std::string_view name,
                           std::string_view text, bool number)
{
    switch (format) {
    case Format::Csv:
        if (!first)
            out += ',';
        appendCsvField(out, text);
        return;
    case Format::Tsv:
        if (!first)
            out += '\t';
        appendTsvField(out, text);
        return;
    case Format::Json:
        out += first ? "{\"" : ",\"";
        out += name;
        out += "\":";
        if (number) {
            if (text.empty() || notFinite(text))
                out += "null";
            else
                out += text;
        } else {
            out += '"';
            appendJsonText(out, text);
            out += '"';
        }
        return;
    }
}

// The end of a row: json's closing brace, then the line's.
inline void endRow(std::string& out, Format format)
{
    if (format == Format::Json)
        out += '}';
    out += '\n';
}

// The header (csv and tsv; json has none) and one row, each with its "\n", in the forms and
// escapes of appendHeader and appendRow; json writes the results and Ra as numbers.
void appendBalanceHeader(std::string& out, Format format, const FigureColumns& carried = {});
void appendBalanceRow(std::string& out, const BalanceRow& row, Format format,
                      const FigureColumns& carried = {});

} // namespace rows
