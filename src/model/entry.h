#pragma once

#include "model/or_abort.h"
#include "model/wall_records.h"

#include <optional>
#include <string_view>

namespace model {

// An entry's text (UTF-8) as a finite double: optional blanks, sign, digits with
// an optional point, optional exponent. Blanks include tabs, line ends and the
// Unicode spaces; a sign may be U+2212 MINUS SIGN. A SolveAbort otherwise,
// naming the first character that does not belong; a decimal too small for a
// double reads as a zero of its sign.
OrAbort<double> tryReadEntry(std::string_view text);

// The same, throwing the SolveAbort: for the windows' own fields, which catch it.
double readEntry(std::string_view text);

// The common case, read without decoding: ASCII bytes alone, [sign] digits [. digits]
// [e [sign] digits] between ASCII blanks (space, tab, LF, VT, FF, CR), in a double's range.
// None for any other text, which readEntry reads the full way to the same value or refusal.
std::optional<double> readPlainEntry(std::string_view text);

// `text` (UTF-8) without the blanks that readEntry allows around a number.
std::string_view trimBlanks(std::string_view text);

// The three entries in order; a failure names the entry (1 to 3), and the
// entries after it are not read.
OrAbort<WallInputs> tryReadEntries(std::string_view ambient, std::string_view emissivity,
                                   std::string_view inside);

// The same, throwing the SolveAbort.
WallInputs readEntries(std::string_view ambient, std::string_view emissivity,
                       std::string_view inside);

} // namespace model
