#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
    std::array<std::string_view, 3> field; // the three input fields; empty beyond `count`
    std::size_t count = 0;                 // fields on the line, those past three included
    LineFault fault = LineFault::None;     // when set, `count` fields were read before it
    std::array<std::string, 3> unquoted;   // storage for a quoted field that held ""
    // The fields of the figures' columns, in text::figureFields order; empty where the header
    // names none, or for every figure when it names none at all.
    std::array<std::string_view, 9> figure;
    std::array<std::string, 9> figureUnquoted;
};

// Which of a line's fields hold the ambient temperature, the emissivity and the inside
// temperature, and how many fields a line has: the first three of three, unless a header
// names them among other columns.
struct Columns {
    std::array<std::size_t, 3> input{0, 1, 2};
    std::size_t count = 3;
    // Where the header names a figure of the wall and air (in text::figureFields order), and
    // whether it names any.
    std::array<std::size_t, 9> figure{noColumn, noColumn, noColumn, noColumn, noColumn,
                                      noColumn, noColumn, noColumn, noColumn};
    bool anyFigure = false;

    static constexpr std::size_t noColumn = static_cast<std::size_t>(-1);
};

// Splits `line` (without its line end) into `out`, keeping the fields `columns` names;
// the views point into `line` or into `out.unquoted`.
void splitLine(std::string_view line, LineFields& out, const Columns& columns = {});

// Every field of `line`, unquoted, and the fault that stopped the split, if any.
LineFault splitAll(std::string_view line, std::vector<std::string>& fields);

} // namespace cli
