#pragma once

#include "rows/case_row.h"
#include "studies/find_rows.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// A batch of targets read whole: a header names the columns, the known inputs, figures of the
// wall and one target (a column named as a result, such as Ts_out) among them; --find's
// options give what the columns do not. `refusal` says why the input is refused as a whole.
struct FindBatch {
    std::string refusal;
    std::uint64_t cases = 0;  // the targets read, a line that could not be read among them
    std::uint64_t failed = 0; // the targets that no value meets
};
FindBatch appendFindBatch(std::string& out, const studies::FindRequest& request,
                          std::string_view input, rows::Format format);

// `wallheat --find ... --where ...` and `wallheat --find ... --batch PATH`: the rows on standard
// output; 0 when a value meets every target, 1 when one has none, 2 when the input cannot be read
// or is refused or the output cannot be written, readerGone when its reader went away.
int runFind(const studies::FindRequest& request, rows::Format format);
int runFindBatch(const studies::FindRequest& request, const std::string& path, rows::Format format);

} // namespace cli
