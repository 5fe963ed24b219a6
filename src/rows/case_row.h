#pragma once

#include "model/shown_number.h"
#include "model/solve_abort.h"
#include "text/balance_check.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace rows {

// One case as a row: what the window's SOLVE finds for it, as texts.
struct CaseRow {
    std::string ambient, emissivity, inside; // the input fields as given
    bool solved = false;
    std::array<std::string, 10> texts; // in text::resultFields order; empty when not solved
    std::array<model::ShownNumber, 10> values{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // the same values as numbers (as shown, i.e. rounded); meaningless when not solved
    int passes = 0; // the iteration's pass count when solved; 0 otherwise
    std::optional<model::AbortReason>
        reason;        // set when not solved; empty for a malformed input line
    std::string error; // the window's failure line; empty when solved
    // The balance check in text::checkFields order, as texts and as shown values; empty
    // where a figure does not apply (Q_wall to a refused case, the others where no
    // balance closes).
    std::array<std::string, 3> checkTexts;
    std::array<std::optional<model::ShownNumber>, 3> checkValues;
    std::string notice; // the notices that apply, joined by a space
};

// The case solved by the one sequence the window uses (model::solveCase), as a row.
CaseRow solveRow(std::string_view ambient, std::string_view emissivity, std::string_view inside);

// The same into a row that is reused, so a batch keeps its strings' storage.
void solveRow(CaseRow& row, std::string_view ambient, std::string_view emissivity,
              std::string_view inside);

// A row that is no case: its input line could not be split into three fields.
// The fields that were read are echoed; `error` says what is wrong with the line.
void setLineFault(CaseRow& row, std::string_view ambient, std::string_view emissivity,
                  std::string_view inside, std::string error);

// What a column holds, and where in the row.
enum class ColumnKind {
    Input,  // an input field as given: CaseRow::ambient, emissivity or inside by `index`
    Result, // CaseRow::texts[index]
    Passes, // CaseRow::passes, empty when not solved
    Check,  // CaseRow::checkTexts[index]
    Notice, // CaseRow::notice
    Error,  // CaseRow::error
};

struct Column {
    std::string_view name; // as the batch's header writes it
    ColumnKind kind;
    std::size_t index; // within its kind
};

inline constexpr std::size_t columnCount = text::inputColumns.size() + text::resultFields.size() + 1
                                           + text::checkFields.size() + 2;

// Every column of a row in order: the batch, the sweep's table, the reports and the Python
// module all take their columns from here.
inline constexpr std::array<Column, columnCount> columns = [] {
    std::array<Column, columnCount> made{};
    std::size_t c = 0;
    for (std::size_t i = 0; i < text::inputColumns.size(); ++i)
        made[c++] = {text::inputColumns[i], ColumnKind::Input, i};
    for (std::size_t i = 0; i < text::resultFields.size(); ++i)
        made[c++] = {text::resultFields[i].column, ColumnKind::Result, i};
    made[c++] = {text::passesColumn, ColumnKind::Passes, 0};
    for (std::size_t i = 0; i < text::checkFields.size(); ++i)
        made[c++] = {text::checkFields[i].column, ColumnKind::Check, i};
    made[c++] = {text::noticeColumn, ColumnKind::Notice, 0};
    made[c++] = {text::errorColumn, ColumnKind::Error, 0};
    return made;
}();

// Whether a column holds sentences rather than a number or an input.
constexpr bool holdsSentences(const Column& column)
{
    return column.kind == ColumnKind::Notice || column.kind == ColumnKind::Error;
}

// A cell's text: what the batch writes in that field, unquoted.
std::string cellText(const CaseRow& row, std::size_t column);

enum class Format { Csv, Tsv, Json };

// The header line (csv/tsv; json has none) and one row, each appended with its "\n".
// csv quotes a field by RFC 4180 when it holds a comma, a quote or a line end;
// tsv writes a tab, a line feed, a carriage return and a backslash inside a field as
// \t, \n, \r and \\;
// json writes one object per line: the results, the pass count and the check figures as
// numbers (null where empty or not finite), the other fields as strings.
void appendHeader(std::string& out, Format format);
void appendRow(std::string& out, const CaseRow& row, Format format);

} // namespace rows
