#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// What keeps an input line from being split into fields.
enum class LineFault {
    None,
    UnclosedQuote,  // a quoted field's closing quote is missing: a field ends on its own line
    TextAfterQuote, // something other than a comma follows a quoted field's closing quote
};

// One input line split by RFC 4180: fields separated by commas; a field that starts
// with a quote runs to the next lone quote, may hold commas, and "" in it is one quote.
// Its text, without the quotes, is what is read. A line is one record.
struct LineFields {
    std::array<std::string_view, 3> field; // the first three fields; empty beyond `count`
    std::size_t count = 0;                 // fields on the line, those past three included
    LineFault fault = LineFault::None;     // when set, `count` fields were read before it
    std::array<std::string, 3> unquoted;   // storage for a quoted field that held ""
};

// Splits `line` (without its line end) into `out`; the views point into `line` or into
// `out.unquoted`.
void splitLine(std::string_view line, LineFields& out);

} // namespace cli
