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

namespace cli {

// What --find asks for: the unknown, the target, the range and the known inputs and figures.
struct FindRequest {
    model::Unknown unknown = model::Unknown::inside;
    std::optional<text::Quantity> quantity; // --where's figure; a batch may name it instead
    std::string target;                     // --where's value as given
    std::optional<studies::Range> range;    // --range; none: the unknown's default range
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

// A batch of targets read whole: a header names the columns, the known inputs, figures of the
// wall and one target (a column named as a result, such as Ts_out) among them; --find's
// options give what the columns do not. `refusal` says why the input is refused as a whole.
struct FindBatch {
    std::string refusal;
    std::uint64_t cases = 0;  // the targets read, a line that could not be read among them
    std::uint64_t failed = 0; // the targets that no value meets
};
FindBatch appendFindBatch(std::string& out, const FindRequest& request, std::string_view input,
                          rows::Format format);

// `wallheat --find ... --where ...` and `wallheat --find ... --batch PATH`: the rows on standard
// output; 0 when a value meets every target, 1 when one has none, 2 when the input cannot be read
// or is refused or the output cannot be written, readerGone when its reader went away.
int runFind(const FindRequest& request, rows::Format format);
int runFindBatch(const FindRequest& request, const std::string& path, rows::Format format);

} // namespace cli
