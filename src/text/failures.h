#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace model {
class SolveAbort;
enum class AbortReason;
} // namespace model

namespace text {

// What went wrong, in a short UTF-8 sentence that says what to change where it
// can: the window's failure line, the batch rows, the sweep and the report.
std::string failureSentence(const model::SolveAbort& abort);

// The sentence for an entry that is not a finite number, naming the entry as
// `name` says: the window's three entries, or another field that takes a number.
std::string entryFailureSentence(std::string_view name, const model::SolveAbort& abort);

// Why a text too long for entry 1 to 3 was refused.
std::string entryTooLongSentence(int entry);

// Why line `line` of a batch's input is no case: a quoted field not closed, text
// after a field's closing quote, `fields` fields where three belong, or a line
// beyond the 4 MiB a line may hold.
std::string unclosedQuoteSentence(std::uint64_t line);
std::string textAfterQuoteSentence(std::uint64_t line);
std::string fieldCountSentence(std::uint64_t line, std::size_t fields);
// Or `fields` fields where the header named `expected` columns.
std::string headerFieldCountSentence(std::uint64_t line, std::size_t fields, std::size_t expected);
std::string overlongLineSentence(std::uint64_t line);

// Appends, after a space if `out` holds a sentence already, that the figure in `column` is
// `text` (inf, -inf or nan), which a JSON number cannot hold.
void appendNotFiniteSentence(std::string& out, std::string_view column, std::string_view text);

// A failure's cause in a few words, for counting failures.
std::string_view shortCause(model::AbortReason reason);

} // namespace text
