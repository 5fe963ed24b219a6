#include "rows/case_row.h"

#include "model/solve_case.h"
#include "rows/escape.h"
#include "text/balance_check.h"
#include "text/failures.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

namespace rows {

namespace {

// Whether a column holds a number's text (digits, point, sign, exponent, inf, nan), which
// neither csv nor tsv ever quotes or escapes.
constexpr bool holdsNumber(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Result:
    case ColumnKind::Passes:
    case ColumnKind::Check: return true;
    case ColumnKind::Input:
    case ColumnKind::Notice:
    case ColumnKind::Error: return false;
    }
    return false;
}

// The text of one field; `passes` holds the pass count's digits, which the row keeps as a number.
std::string_view fieldText(const CaseRow& row, const Column& column, std::array<char, 16>& passes)
{
    switch (column.kind) {
    case ColumnKind::Input:
        return column.index == 0 ? row.ambient : column.index == 1 ? row.emissivity : row.inside;
    case ColumnKind::Result: return row.texts[column.index];
    case ColumnKind::Passes: {
        const auto end =
            row.solved ? std::to_chars(passes.data(), passes.data() + passes.size(), row.passes).ptr
                       : passes.data();
        return {passes.data(), static_cast<std::size_t>(end - passes.data())};
    }
    case ColumnKind::Check: return row.checkTexts[column.index];
    case ColumnKind::Notice: return row.notice;
    case ColumnKind::Error: return row.error;
    }
    return {};
}

// The fields in column order, handed to `field(column, text)`.
template <typename Field>
void forEachField(const CaseRow& row, Field&& field)
{
    std::array<char, 16> passes;
    for (const Column& column : columns)
        field(column, fieldText(row, column, passes));
}

constexpr std::size_t fieldCount = columnCount;

// Whether field `i` is a number in json: the results, the pass count and the check figures;
// the echoed inputs, the notices and the error stay strings.
constexpr bool jsonNumber(std::size_t i)
{
    return holdsNumber(columns[i].kind);
}

// Each json key as a row writes it, with the separator before it and, for a string, the
// opening quote of its value: made once from the column order, then appended whole.
const std::array<std::string, fieldCount>& jsonKeys()
{
    static const std::array<std::string, fieldCount> keys = [] {
        std::array<std::string, fieldCount> made;
        std::size_t i = 0;
        forEachField(CaseRow{}, [&](const Column& column, std::string_view) {
            made[i] = (i == 0 ? "{\"" : ",\"") + std::string(column.name)
                      + (jsonNumber(i) ? "\":" : "\":\"");
            ++i;
        });
        return made;
    }();
    return keys;
}

// The row of a case solved already, with its input fields as given.
void fillRow(CaseRow& row, std::string_view ambient, std::string_view emissivity,
             std::string_view inside, const model::SolvedCase& solved)
{
    row.ambient.assign(ambient);
    row.emissivity.assign(emissivity);
    row.inside.assign(inside);
    row.solved = solved.solved();
    row.passes = row.solved ? solved.solution->passes : 0;
    row.reason.reset();
    row.error.clear();
    // Each text is rewritten in place: a batch reuses the row, and with it the strings' storage.
    for (std::size_t i = 0; i < text::checkFields.size(); ++i) {
        row.checkTexts[i].clear();
        row.checkValues[i] = text::appendShownCheckValue(row.checkTexts[i],
                                                         text::checkFields[i].quantity, solved);
    }
    row.notice.clear();
    for (std::string& field : row.texts)
        field.clear();
    if (row.solved) {
        for (std::size_t i = 0; i < text::resultFields.size(); ++i)
            row.values[i] = text::appendShownValue(row.texts[i], text::resultFields[i].quantity,
                                                   *solved.solution, *solved.flows);
        text::appendNoticeLine(row.notice, solved, {row.texts, row.checkTexts});
        return;
    }
    text::appendNoticeLine(row.notice, solved);
    row.reason = solved.abort->reason();
    text::appendFailureLine(row.error, solved, {row.texts, row.checkTexts});
}

} // namespace

std::string cellText(const CaseRow& row, std::size_t column)
{
    std::array<char, 16> passes;
    return std::string(fieldText(row, columns[column], passes));
}

void solveRow(CaseRow& row, std::string_view ambient, std::string_view emissivity,
              std::string_view inside)
{
    fillRow(row, ambient, emissivity, inside, model::solveCase(ambient, emissivity, inside));
}

CaseRow solveRow(std::string_view ambient, std::string_view emissivity, std::string_view inside)
{
    CaseRow row;
    solveRow(row, ambient, emissivity, inside);
    return row;
}

void setLineFault(CaseRow& row, std::string_view ambient, std::string_view emissivity,
                  std::string_view inside, std::string error)
{
    row.ambient.assign(ambient);
    row.emissivity.assign(emissivity);
    row.inside.assign(inside);
    row.solved = false;
    row.passes = 0;
    row.reason.reset();
    for (std::string& text : row.texts)
        text.clear();
    for (std::string& text : row.checkTexts)
        text.clear();
    row.checkValues = {};
    row.notice.clear();
    row.error = std::move(error);
}

void appendHeader(std::string& out, Format format)
{
    if (format == Format::Json)
        return;
    const char separator = format == Format::Csv ? ',' : '\t';
    CaseRow names;
    bool first = true;
    forEachField(names, [&](const Column& column, std::string_view) {
        if (!first)
            out += separator;
        first = false;
        out += column.name;
    });
    out += '\n';
}

namespace {

// The row's texts, one after another with a separator, each as `appendField` writes it;
// numbers as they stand.
template <typename AppendField>
void appendSeparated(std::string& out, const CaseRow& row, char separator, AppendField appendField)
{
    bool first = true;
    forEachField(row, [&](const Column& column, std::string_view text) {
        if (!first)
            out += separator;
        first = false;
        if (holdsNumber(column.kind))
            out += text;
        else
            appendField(out, text);
    });
}

} // namespace

void appendRow(std::string& out, const CaseRow& row, Format format)
{
    switch (format) {
    case Format::Csv: appendSeparated(out, row, ',', appendCsvField); break;
    case Format::Tsv: appendSeparated(out, row, '\t', appendTsvField); break;
    case Format::Json: {
        const std::array<std::string, fieldCount>& keys = jsonKeys();
        std::size_t i = 0;
        std::string notFiniteText; // said in the error, since the number becomes null
        forEachField(row, [&](const Column& column, std::string_view text) {
            const std::string_view name = column.name;
            const bool number = jsonNumber(i);
            out += keys[i++];
            if (number) {
                // The field's text is a JSON number as it stands: 74.91, -0.0, 0, 1e+17.
                if (text.empty() || notFinite(text)) {
                    out += "null";
                    if (!text.empty())
                        text::appendNotFiniteSentence(notFiniteText, name, text);
                } else {
                    out += text;
                }
                return;
            }
            if (i == fieldCount && !notFiniteText.empty()) {
                const std::string error = text.empty() ? notFiniteText
                                                       : std::string(text) + ' ' + notFiniteText;
                appendJsonText(out, error);
            } else {
                appendJsonText(out, text);
            }
            out += '"';
        });
        out += '}';
        break;
    }
    }
    out += '\n';
}

} // namespace rows
