#pragma once

#include "model/shown_number.h"
#include "model/solve_abort.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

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

// The case solved by the one sequence the window uses, as a row.
CaseRow solveCase(std::string_view ambient, std::string_view emissivity, std::string_view inside);

// The same into a row that is reused, so a batch keeps its strings' storage.
void solveCase(CaseRow& row, std::string_view ambient, std::string_view emissivity,
               std::string_view inside);

// A row that is no case: its input line could not be split into three fields.
// The fields that were read are echoed; `error` says what is wrong with the line.
void setLineFault(CaseRow& row, std::string_view ambient, std::string_view emissivity,
                  std::string_view inside, std::string error);

enum class Format { Csv, Tsv, Json };

// The header line (csv/tsv; json has none) and one row, each appended with its "\n".
// csv quotes a field by RFC 4180 when it holds a comma, a quote or a line end;
// tsv writes a tab, a line feed, a carriage return and a backslash inside a field as
// \t, \n, \r and \\;
// json writes one object per line whose values are all strings, the csv fields' texts.
void appendHeader(std::string& out, Format format);
void appendRow(std::string& out, const CaseRow& row, Format format);

} // namespace cli
