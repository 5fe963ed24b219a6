/*
 * Builds the sentences that say why an entry, a batch line or a solve was refused, and the short
 * causes a column uses. failureSentence switches on the abort's reason and sends entry faults to
 * entryFailureSentence, which names an offending character through characterWords. That function
 * looks in the sorted named table, then the digit runs, then falls back on broad Unicode ranges.
 * Temperatures arrive in kelvin and are written in °C through sentenceCelsius; counts and line
 * numbers go through groupedCount.
 */
#include "text/failures.h"

#include "model/shown_number.h"
#include "model/solve_abort.h"
#include "model/utf8.h"
#include "model/wall.h"
#include "text/counts.h"
#include "text/names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace text {

namespace {

// Characters that pasted text brings into an entry, named as Unicode names them;
// an invisible one is shown by code point and name only.
struct Named {
    char32_t c;
    const char* name;
    // When set, the message shows only code point and name, since a quoted glyph would look blank
    // or be mistaken.
    bool invisible;
};

// characterWords finds entries by binary search, so the table must stay ordered by code point; an
// entry out of order fails the static_assert below at compile time.
constexpr Named named[] = {
    {0x0000, "NULL", true},
    {0x0009, "CHARACTER TABULATION", true},
    {0x000A, "LINE FEED", true},
    {0x000B, "LINE TABULATION", true},
    {0x000C, "FORM FEED", true},
    {0x000D, "CARRIAGE RETURN", true},
    {0x0020, "SPACE", true},
    {0x0085, "NEXT LINE", true},
    {0x00A0, "NO-BREAK SPACE", true},
    {0x00AD, "SOFT HYPHEN", true},
    {0x00B0, "DEGREE SIGN", false},
    {0x00B2, "SUPERSCRIPT TWO", false},
    {0x00B3, "SUPERSCRIPT THREE", false},
    {0x00B7, "MIDDLE DOT", false},
    {0x00B9, "SUPERSCRIPT ONE", false},
    {0x00D7, "MULTIPLICATION SIGN", false},
    {0x066B, "ARABIC DECIMAL SEPARATOR", false},
    {0x066C, "ARABIC THOUSANDS SEPARATOR", false},
    {0x1680, "OGHAM SPACE MARK", true},
    {0x180E, "MONGOLIAN VOWEL SEPARATOR", true},
    {0x2000, "EN QUAD", true},
    {0x2001, "EM QUAD", true},
    {0x2002, "EN SPACE", true},
    {0x2003, "EM SPACE", true},
    {0x2004, "THREE-PER-EM SPACE", true},
    {0x2005, "FOUR-PER-EM SPACE", true},
    {0x2006, "SIX-PER-EM SPACE", true},
    {0x2007, "FIGURE SPACE", true},
    {0x2008, "PUNCTUATION SPACE", true},
    {0x2009, "THIN SPACE", true},
    {0x200A, "HAIR SPACE", true},
    {0x200B, "ZERO WIDTH SPACE", true},
    {0x200C, "ZERO WIDTH NON-JOINER", true},
    {0x200D, "ZERO WIDTH JOINER", true},
    {0x200E, "LEFT-TO-RIGHT MARK", true},
    {0x200F, "RIGHT-TO-LEFT MARK", true},
    {0x2010, "HYPHEN", false},
    {0x2011, "NON-BREAKING HYPHEN", false},
    {0x2012, "FIGURE DASH", false},
    {0x2013, "EN DASH", false},
    {0x2014, "EM DASH", false},
    {0x2019, "RIGHT SINGLE QUOTATION MARK", false},
    {0x2028, "LINE SEPARATOR", true},
    {0x2029, "PARAGRAPH SEPARATOR", true},
    {0x202A, "LEFT-TO-RIGHT EMBEDDING", true},
    {0x202B, "RIGHT-TO-LEFT EMBEDDING", true},
    {0x202C, "POP DIRECTIONAL FORMATTING", true},
    {0x202D, "LEFT-TO-RIGHT OVERRIDE", true},
    {0x202E, "RIGHT-TO-LEFT OVERRIDE", true},
    {0x202F, "NARROW NO-BREAK SPACE", true},
    {0x205F, "MEDIUM MATHEMATICAL SPACE", true},
    {0x2060, "WORD JOINER", true},
    {0x2066, "LEFT-TO-RIGHT ISOLATE", true},
    {0x2067, "RIGHT-TO-LEFT ISOLATE", true},
    {0x2068, "FIRST STRONG ISOLATE", true},
    {0x2069, "POP DIRECTIONAL ISOLATE", true},
    {0x2070, "SUPERSCRIPT ZERO", false},
    {0x2074, "SUPERSCRIPT FOUR", false},
    {0x2075, "SUPERSCRIPT FIVE", false},
    {0x2076, "SUPERSCRIPT SIX", false},
    {0x2077, "SUPERSCRIPT SEVEN", false},
    {0x2078, "SUPERSCRIPT EIGHT", false},
    {0x2079, "SUPERSCRIPT NINE", false},
    {0x207B, "SUPERSCRIPT MINUS", false},
    {0x2212, "MINUS SIGN", false},
    {0x3000, "IDEOGRAPHIC SPACE", true},
    {0xFE63, "SMALL HYPHEN-MINUS", false},
    {0xFEFF, "ZERO WIDTH NO-BREAK SPACE", true},
    {0xFF0C, "FULLWIDTH COMMA", false},
    {0xFF0D, "FULLWIDTH HYPHEN-MINUS", false},
    {0xFF0E, "FULLWIDTH FULL STOP", false},
    {0xFFFD, "REPLACEMENT CHARACTER", false},
};

static_assert(std::is_sorted(std::begin(named), std::end(named),
                             [](const Named& a, const Named& b) { return a.c < b.c; }),
              "the names are looked up by code point");

// Digits of other scripts, from their zero: "ARABIC-INDIC DIGIT ONE".
struct DigitRun {
    char32_t zero;
    const char* name;
};

// Each run covers zero through zero + 9, and digitNames is indexed by the distance from zero, so
// each script's ten digits must be consecutive.
constexpr DigitRun digitRuns[] = {
    {0x0660, "ARABIC-INDIC DIGIT"}, {0x06F0, "EXTENDED ARABIC-INDIC DIGIT"},
    {0x0966, "DEVANAGARI DIGIT"},   {0x09E6, "BENGALI DIGIT"},
    {0xFF10, "FULLWIDTH DIGIT"},
};

constexpr const char* digitNames[] = {"ZERO", "ONE", "TWO",   "THREE", "FOUR",
                                      "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};

std::string codePoint(char32_t c)
{
    char digits[16];
    // %04X pads to at least four hex digits, so a space shows as "U+0020"; larger code points take
    // five or six, well within 16 bytes.
    std::snprintf(digits, sizeof digits, "U+%04X", static_cast<unsigned>(c));
    return digits;
}

// The character between typographic quotes, in UTF-8.
std::string quotedGlyph(char32_t c)
{
    std::string glyph = "“";
    model::appendUtf8(glyph, c);
    return glyph + "”";
}

// The offending character as the message shows it: its glyph where it can be
// seen, its code point and name where it cannot be or could be mistaken.
std::string characterWords(char32_t c)
{
    // The comma has its own words ahead of every lookup, since entryFailureSentence pairs it with
    // the advice to use a point.
    if (c == U',')
        return "“,” (a comma)";
    // lower_bound gives the first entry not below c, and the equality test tells a hit from the
    // next larger code point: "U+00A0 NO-BREAK SPACE" for an invisible one, "“×” (U+00D7
    // MULTIPLICATION SIGN)" for a visible one.
    const auto* found = std::lower_bound(std::begin(named), std::end(named), c,
                                         [](const Named& n, char32_t x) { return n.c < x; });
    if (found != std::end(named) && found->c == c) {
        const std::string words = codePoint(c) + ' ' + found->name;
        return found->invisible ? words : quotedGlyph(c) + " (" + words + ')';
    }
    for (const DigitRun& run : digitRuns)
        if (c >= run.zero && c <= run.zero + 9)
            return quotedGlyph(c) + " (" + codePoint(c) + ' ' + run.name + ' '
                   + digitNames[c - run.zero] + ')';
    // The table is searched first, so NULL, tabs, line feeds and NEXT LINE keep their names; only
    // the other controls fall to this generic wording.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return codePoint(c) + " (a control character)";
    if (c >= 0x0300 && c <= 0x036F)
        return codePoint(c) + " (a combining mark)";
    // Covers the BMP's private-use block and everything from U+F0000 upward.
    if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000)
        return codePoint(c) + " (a private-use character)";
    // Printable ASCII left here shows only its glyph, as "“x”"; any other character also gets its
    // code point.
    if (c < 0x7F)
        return quotedGlyph(c);
    return quotedGlyph(c) + " (" + codePoint(c) + ')';
}

// The air (K) at and below which the first assumed surface lies at or below 0 K:
// -136.5 °C, the start rule's 2 × ambient + 273 = 0.
constexpr double noCorrelationBandLow = 136.5;

// How a sentence about a batch's input line begins.
std::string onLine(std::uint64_t line)
{
    return "Line " + groupedCount(line);
}

// A temperature in a sentence: °C to 2 places, a whole number without its ".0".
std::string sentenceCelsius(double kelvin)
{
    // A small negative such as -0.001 °C rounds to "-0", which is written "0".
    std::string text = model::formatShown(model::roundToPlaces(model::celsius(kelvin), 2));
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace

std::string entryFailureSentence(std::string_view name, const model::SolveAbort& abort)
{
    const std::string entry(name);
    // A not-finite entry takes this sentence before any character is looked at.
    if (abort.reason() == model::AbortReason::EntryNotFinite)
        return entry + " must be a finite number, within about ±1.8e308.";
    if (const auto c = abort.character())
        return entry + " contains " + characterWords(*c)
               + (*c == U',' ? ": use a point for decimals."
                             : ": type a decimal number such as 25, 0.9 or 1e2.");
    // Nothing there, or it stops short of a number ("1e", "-"): no character is at fault.
    return entry + " is not a number: type a decimal number such as 25, 0.9 or 1e2.";
}

std::string failureSentence(const model::SolveAbort& abort)
{
    using model::AbortReason;
    // Read only by the two reasons that report where the iteration stopped.
    const model::SettledSurface& settled = abort.settled();
    switch (abort.reason()) {
    case AbortReason::EntryNotANumber:
    // Both entry reasons share one path; abort.entry() says which of the three entries is named.
    case AbortReason::EntryNotFinite: return entryFailureSentence(entryName(abort.entry()), abort);
    case AbortReason::FilmTemperatureZero:
        return "The film temperature came to exactly 0 K and cannot be divided by: "
               "change the ambient temperature.";
    case AbortReason::AssumedTemperatureZero:
        return "The assumed surface temperature came to exactly 0 K and cannot be "
               "divided by: change the ambient temperature.";
    case AbortReason::SquareTooLarge:
        return "A temperature grew beyond about 1.3e154 K, too large to square: "
               "enter smaller values.";
    case AbortReason::NoConvectionCorrelation:
        // From -136.5 °C to just above 0 °C the start, twice the ambient in °C, keeps the
        // first Rayleigh number at or below 1e4 and that pass ends the iteration; below,
        // the start lies under 0 K and what the passes found depends on every entry.
        if (settled.Tinf > noCorrelationBandLow)
            return "No convection correlation applies: the ambient temperature lies "
                   "between about −136 °C and just above 0 °C, where they do not. "
                   "Change the ambient temperature.";
        return "No convection correlation applies: the iteration settled at "
               + sentenceCelsius(settled.T2cal) + " °C after " + groupedCount(settled.passes)
               + (settled.passes == 1 ? " pass" : " passes")
               + ", and in none was the Rayleigh number inside the range of a correlation "
                 "(above 1e4 and below 1e13). Change the ambient or the inside temperature.";
    case AbortReason::DidNotSettle:
        return "The iteration did not settle within 100,000 passes: try a lower "
               "inside or ambient temperature.";
    case AbortReason::BelowAbsoluteZero:
        return "The iteration settled at or below absolute zero, which is no "
               "answer: try a lower inside or ambient temperature.";
    case AbortReason::SurfaceOutOfRange:
        return "The iteration settled at " + sentenceCelsius(settled.T2cal)
               + " °C, outside the range from the air (" + sentenceCelsius(settled.Tinf)
               + " °C) to the inside (" + sentenceCelsius(settled.Tin)
               + " °C) in which the wall's surface must lie: these entries have no answer.";
    case AbortReason::FlowOutOfRange:
        return "A heat flow came out beyond the range of a double: enter smaller "
               "values.";
    }
    // Reached only for a reason outside the enumerators.
    return "The calculation failed.";
}

std::string entryTooLongSentence(int entry)
{
    // The entry's name heads the sentence, so a refused paste names the field it was meant for.
    return std::string(entryName(entry))
           + " holds at most 1,000 characters: the longer text was refused, and the entry "
             "keeps what it held.";
}

std::string unclosedQuoteSentence(std::uint64_t line)
{
    return onLine(line)
           + " has a quote that is not closed: a quoted field ends with a quote on its own line.";
}

std::string textAfterQuoteSentence(std::uint64_t line)
{
    return onLine(line)
           + " has text after the closing quote of a field: a comma or the line's end must "
             "follow it.";
}

std::string fieldCountSentence(std::uint64_t line, std::size_t fields)
{
    return onLine(line) + " has " + groupedCount(fields) + (fields == 1 ? " field" : " fields")
           + ", not 3: write the ambient temperature, the emissivity and the inside temperature, "
             "separated by commas.";
}

std::string headerFieldCountSentence(std::uint64_t line, std::size_t fields, std::size_t expected)
{
    // expected is the header's own field count, so a line that fits a five-column header passes
    // and this sentence names that count.
    return onLine(line) + " has " + groupedCount(fields) + (fields == 1 ? " field" : " fields")
           + ", not " + groupedCount(expected)
           + " as its header has: write the ambient temperature, the emissivity and the inside "
             "temperature in the columns the header names.";
}

std::string overlongLineSentence(std::uint64_t line)
{
    return onLine(line)
           + " is longer than 4,194,304 bytes and was not read: a case is three short fields.";
}

void appendNotFiniteSentence(std::string& out, std::string_view column, std::string_view text)
{
    // Several sentences can share one cell: a space separates each from what came before, with
    // none before the first.
    if (!out.empty())
        out += ' ';
    out.append(column).append(" is ").append(text).append(", which a JSON number cannot hold.");
}

std::string_view shortCause(model::AbortReason reason)
{
    using model::AbortReason;
    // A few words per reason for a column that holds the cause alone, where failureSentence gives
    // the full advice.
    switch (reason) {
    case AbortReason::EntryNotANumber: return "an input is not a number";
    case AbortReason::EntryNotFinite: return "an input is not finite";
    case AbortReason::FilmTemperatureZero: return "film temperature 0 K";
    case AbortReason::AssumedTemperatureZero: return "assumed temperature 0 K";
    case AbortReason::SquareTooLarge: return "temperature too large to square";
    case AbortReason::NoConvectionCorrelation: return "no convection correlation";
    case AbortReason::DidNotSettle: return "did not settle";
    case AbortReason::BelowAbsoluteZero: return "at or below absolute zero";
    case AbortReason::FlowOutOfRange: return "heat flow out of range";
    case AbortReason::SurfaceOutOfRange: return "surface outside the air-to-inside range";
    }
    // Reached only for a reason outside the enumerators.
    return "other cause";
}

} // namespace text
