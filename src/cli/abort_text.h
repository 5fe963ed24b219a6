#pragma once

#include <string>
#include <string_view>

namespace model {
class SolveAbort;
}

namespace cli {

// What went wrong, in a short UTF-8 sentence that says what to change where it
// can: the window's failure line, the batch rows, the sweep and the report.
std::string abortText(const model::SolveAbort& abort);

// The entry's name as a sentence names it (1 to 3); empty for any other number.
std::string_view entryName(int entry);

} // namespace cli
