#pragma once

#include "model/unknown.h"
#include "model/wall_figures.h"
#include "rows/balance_row.h"
#include "rows/case_row.h"
#include "studies/target_search.h"
#include "text/shown_results.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studies {

// What --find asks for: the unknown, the target, the range and the known inputs and figures.
struct FindRequest {
    model::Unknown unknown = model::Unknown::inside;
    std::optional<text::Quantity> quantity; // --where's figure; a batch may name it instead
    std::string target;                     // --where's value as given
    std::optional<Range> range;             // --range; none: the unknown's default range
    std::array<std::optional<std::string>, 3> inputs; // --ambient, --emissivity, --inside
    model::WallFigures figures;                       // --wall over the classic wall
};

// One target to search for: the known inputs' and the figures' texts (empty where not given:
// the unknown's, and a figure the wall keeps), the target's figure and its value as given.
struct FindCase {
    std::array<std::string_view, 3> inputs;
    std::array<std::string_view, 9> figures;
    text::Quantity quantity = text::Quantity::Ts_out;
    std::string_view target;
};

// The header of a search's rows: found, where, then the balance answer's columns with the
// figures `carried` names (the unknown's among them when it is a figure).
void appendFindHeader(std::string& out, rows::Format format, const rows::FigureColumns& carried);

// One balance-answer row for every value in the range that meets the case's target, ascending,
// the value in `found`; a row without an answer for every place the figure leaps over the
// target at a seam; a row that says why when no value meets it, or the case cannot be read.
// Returns how many rows it wrote, and 1 in `failed` when no value meets the target (a jump
// alone meets none), 0 otherwise.
struct FindCount {
    std::uint64_t rows = 0;
    std::uint64_t failed = 0;
};
FindCount appendFindRows(std::string& out, const FindRequest& request, const FindCase& c,
                         rows::Format format, const rows::FigureColumns& carried);

// The same rows as values: the value found as its row gives it (empty for a row without an
// answer), the target as given, and the balance-answer row.
struct FoundRow {
    std::string found;
    std::string where;
    rows::BalanceRow row;
};
std::vector<FoundRow> findRows(const FindRequest& request, const FindCase& c);

// Whether the rows findRows() made hold a value that meets the target.
bool anyFound(const std::vector<FoundRow>& rows);

// A row for a batch's line that could not be split into fields: `error` says why.
void appendFindLineFault(std::string& out, const FindCase& c, std::string error,
                         rows::Format format, const rows::FigureColumns& carried);

} // namespace studies
