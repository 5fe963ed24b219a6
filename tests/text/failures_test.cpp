/*
 * Tests the sentences built by text/failures.h. failureSentence is checked on refusals that
 * model::solveCase really produces, grouped by AbortReason. It is also checked on SolveAbort
 * values built by hand, for cases that no three entries reach. entryFailureSentence puts the same
 * wording under another field's name, and entryTooLongSentence names each of the three entries.
 * The batch-line sentences number the lines, and shortCause gives a few words for each reason.
 */
#include "text/failures.h"

#include "model/solve_abort.h"
#include "model/solve_case.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using model::AbortReason;
using model::SettledSurface;
using model::SolveAbort;

// Three entries that SOLVE refuses, why, and the sentence the user reads.
struct Refused {
    // why labels the row; ambient, emissivity and inside are the entry texts as typed; reason is
    // the AbortReason the solve must give and sentence the exact text expected.
    const char* why;
    const char* ambient;
    const char* emissivity;
    const char* inside;
    AbortReason reason;
    const char* sentence;
};

// Quotes the entries so that empty and blank texts stay visible, as in the all-empty row.
void PrintTo(const Refused& c, std::ostream* os)
{
    *os << '"' << c.ambient << "\", \"" << c.emissivity << "\", \"" << c.inside << "\": " << c.why;
}

class FailureSentence : public testing::TestWithParam<Refused> {};

TEST_P(FailureSentence, ReadsAsWritten)
{
    // In the EntryNotFinite rows, inf, nan and 1e999, which overflows a double, are all read as
    // numbers and then refused as not finite.
    const Refused& c = GetParam();
    // The iteration rows reach each reason from real entries, per their labels: -182 makes the
    // first film temperature 0 K, 1e154 overflows the first square, and 250, 0.9, 550 does not
    // settle in 100,000 passes.
    const model::SolvedCase solved = model::solveCase(c.ambient, c.emissivity, c.inside);
    // Each row must be refused and carry an abort; the reason is checked before the words, so a
    // row that reaches the sentence through another reason fails on the reason.
    ASSERT_FALSE(solved.solved()) << c.why;
    ASSERT_TRUE(solved.abort.has_value()) << c.why;
    EXPECT_EQ(solved.abort->reason(), c.reason) << c.why;
    // From the tables: a decimal comma gets its own advice; a space is named by code point and
    // name alone, a degree sign both quoted and named, and a letter only quoted; 1e with no
    // exponent digits is no number rather than a named character; with every entry empty only the
    // ambient is named.
    EXPECT_EQ(text::failureSentence(*solved.abort), c.sentence) << c.why;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EntryNotANumber, FailureSentence, testing::Values(
    Refused{"a letter in the emissivity", "25", "abc", "100", AbortReason::EntryNotANumber,
            "Emissivity of the wall, ϵ contains “a”: type a decimal number such as 25, 0.9 or 1e2."},
    Refused{"a second sign in the ambient", "--1", "0.9", "100", AbortReason::EntryNotANumber,
            "Ambient Temprature, T∞ (°C) contains “-”: type a decimal number such as 25, 0.9 or 1e2."},
    Refused{"a space inside the inside temperature", "25", "0.9", "1 00", AbortReason::EntryNotANumber,
            "Ts_in(°C) contains U+0020 SPACE: type a decimal number such as 25, 0.9 or 1e2."},
    Refused{"a degree sign after the ambient", "25°", "0.9", "100", AbortReason::EntryNotANumber,
            "Ambient Temprature, T∞ (°C) contains “°” (U+00B0 DEGREE SIGN): type a decimal number such as 25, 0.9 or 1e2."},
    Refused{"a decimal comma in the ambient", "25,5", "0.9", "100", AbortReason::EntryNotANumber,
            "Ambient Temprature, T∞ (°C) contains “,” (a comma): use a point for decimals."},
    Refused{"a decimal comma in the emissivity", "25", "0,9", "100", AbortReason::EntryNotANumber,
            "Emissivity of the wall, ϵ contains “,” (a comma): use a point for decimals."},
    Refused{"a decimal comma in the inside temperature", "25", "0.9", "100,5", AbortReason::EntryNotANumber,
            "Ts_in(°C) contains “,” (a comma): use a point for decimals."},
    Refused{"nothing in the ambient", "", "0.9", "100", AbortReason::EntryNotANumber,
            "Ambient Temprature, T∞ (°C) is not a number: type a decimal number such as 25, 0.9 or 1e2."},
    Refused{"only blanks in the emissivity", "25", "   ", "100", AbortReason::EntryNotANumber,
            "Emissivity of the wall, ϵ is not a number: type a decimal number such as 25, 0.9 or 1e2."},
    Refused{"nothing in the inside temperature", "25", "0.9", "", AbortReason::EntryNotANumber,
            "Ts_in(°C) is not a number: type a decimal number such as 25, 0.9 or 1e2."},
    Refused{"an exponent with no digits stops short", "25", "0.9", "1e", AbortReason::EntryNotANumber,
            "Ts_in(°C) is not a number: type a decimal number such as 25, 0.9 or 1e2."},
    Refused{"every entry empty: the first is named", "", "", "", AbortReason::EntryNotANumber,
            "Ambient Temprature, T∞ (°C) is not a number: type a decimal number such as 25, 0.9 or 1e2."}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(EntryNotFinite, FailureSentence, testing::Values(
    Refused{"the ambient names infinity", "inf", "0.9", "100", AbortReason::EntryNotFinite,
            "Ambient Temprature, T∞ (°C) must be a finite number, within about ±1.8e308."},
    Refused{"the emissivity names not-a-number", "25", "nan", "100", AbortReason::EntryNotFinite,
            "Emissivity of the wall, ϵ must be a finite number, within about ±1.8e308."},
    Refused{"the inside temperature overflows a double", "25", "0.9", "1e999", AbortReason::EntryNotFinite,
            "Ts_in(°C) must be a finite number, within about ±1.8e308."}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Iteration, FailureSentence, testing::Values(
    Refused{"the first film temperature is 0 K", "-182", "0.9", "20", AbortReason::FilmTemperatureZero,
            "The film temperature came to exactly 0 K and cannot be divided by: change the ambient temperature."},
    Refused{"the first assumed temperature is 0 K", "-136.5", "0.9", "20", AbortReason::AssumedTemperatureZero,
            "The assumed surface temperature came to exactly 0 K and cannot be divided by: change the ambient temperature."},
    Refused{"the first square overflows", "1e154", "0.9", "20", AbortReason::SquareTooLarge,
            "A temperature grew beyond about 1.3e154 K, too large to square: enter smaller values."},
    Refused{"alternates between about 773 K and -6 K", "250", "0.9", "550", AbortReason::DidNotSettle,
            "The iteration did not settle within 100,000 passes: try a lower inside or ambient temperature."},
    Refused{"would settle at about -1.4e14 K", "300", "0.9", "310", AbortReason::BelowAbsoluteZero,
            "The iteration settled at or below absolute zero, which is no answer: try a lower inside or ambient temperature."},
    Refused{"the convective flow overflows", "273", "0", "1.7976931348623157e308", AbortReason::FlowOutOfRange,
            "A heat flow came out beyond the range of a double: enter smaller values."}));
// clang-format on

// The ambient decides which of the two sentences applies: above -136.5 °C every
// such case lies in one band of ambient temperatures; below, the sentence says
// where the iteration ended (0.01 K after 9 passes for -138, 0, -273.39).
// clang-format off
INSTANTIATE_TEST_SUITE_P(NoConvectionCorrelation, FailureSentence, testing::Values(
    Refused{"air at 0 °C", "0", "0.9", "20", AbortReason::NoConvectionCorrelation,
            "No convection correlation applies: the ambient temperature lies between about −136 °C and just above 0 °C, where they do not. Change the ambient temperature."},
    Refused{"air at -10 °C, within the band", "-10", "0.9", "20", AbortReason::NoConvectionCorrelation,
            "No convection correlation applies: the ambient temperature lies between about −136 °C and just above 0 °C, where they do not. Change the ambient temperature."},
    Refused{"air at -138 °C, below the band", "-138", "0", "-273.39", AbortReason::NoConvectionCorrelation,
            "No convection correlation applies: the iteration settled at -272.99 °C after 9 passes, and in none was the Rayleigh number inside the range of a correlation (above 1e4 and below 1e13). Change the ambient or the inside temperature."}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(SurfaceOutOfRange, FailureSentence, testing::Values(
    Refused{"after 2,386 passes, far above the inside", "400", "0.4", "1025", AbortReason::SurfaceOutOfRange,
            "The iteration settled at 1919.17 °C, outside the range from the air (400 °C) to the inside (1025 °C) in which the wall's surface must lie: these entries have no answer."},
    Refused{"air and inside alike", "80", "1", "80", AbortReason::SurfaceOutOfRange,
            "The iteration settled at 131.09 °C, outside the range from the air (80 °C) to the inside (80 °C) in which the wall's surface must lie: these entries have no answer."},
    Refused{"below both, every number negative", "-100", "-1", "-175.99", AbortReason::SurfaceOutOfRange,
            "The iteration settled at -180.61 °C, outside the range from the air (-100 °C) to the inside (-175.99 °C) in which the wall's surface must lie: these entries have no answer."}));
// clang-format on

// Sentences no three entries reach: a failure as another caller could hand it in.
struct Constructed {
    // why labels the row, abort is the failure as a caller builds it, and sentence is the text
    // expected.
    const char* why;
    SolveAbort abort;
    const char* sentence;
};

void PrintTo(const Constructed& c, std::ostream* os)
{
    *os << c.why;
}

class ConstructedFailureSentence : public testing::TestWithParam<Constructed> {};

TEST_P(ConstructedFailureSentence, ReadsAsWritten)
{
    const Constructed& c = GetParam();
    // The expected sentences read SettledSurface as surface, air and inside in kelvin, then
    // passes, shown less 273: 273.5 reads 0.5 °C, 300 and 350 read 27 and 77 °C, and 272.999
    // rounds to 0 °C with no minus sign.
    EXPECT_EQ(text::failureSentence(c.abort), c.sentence) << c.why;
}

// Below the band the first pass starts below 0 K, and one that settles there at once
// lies below absolute zero: one pass is only reached by a failure made so.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Settled, ConstructedFailureSentence, testing::Values(
    Constructed{"no correlation below the band after one pass",
                SolveAbort(AbortReason::NoConvectionCorrelation, SettledSurface{273.5, 100, 300, 1}),
                "No convection correlation applies: the iteration settled at 0.5 °C after 1 pass, and in none was the Rayleigh number inside the range of a correlation (above 1e4 and below 1e13). Change the ambient or the inside temperature."},
    Constructed{"a surface that rounds to 0 °C is not written -0",
                SolveAbort(AbortReason::SurfaceOutOfRange, SettledSurface{272.999, 300, 350, 3}),
                "The iteration settled at 0 °C, outside the range from the air (27 °C) to the inside (77 °C) in which the wall's surface must lie: these entries have no answer."}));
// clang-format on

// The same sentence for a field that is not one of the window's entries.
struct OtherField {
    // name is the label put at the head of the sentence, From or To in the rows.
    const char* why;
    const char* name;
    SolveAbort abort;
    const char* sentence;
};

void PrintTo(const OtherField& c, std::ostream* os)
{
    *os << c.name << ": " << c.why;
}

class EntryFailureSentence : public testing::TestWithParam<OtherField> {};

TEST_P(EntryFailureSentence, NamesTheField)
{
    const OtherField& c = GetParam();
    // Only the name changes: a character is quoted, a comma gets its own advice, no character
    // given reads as not a number, and not finite keeps the entries' bound.
    EXPECT_EQ(text::entryFailureSentence(c.name, c.abort), c.sentence) << c.why;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SweepBounds, EntryFailureSentence, testing::Values(
    OtherField{"not finite", "From", SolveAbort(AbortReason::EntryNotFinite),
               "From must be a finite number, within about ±1.8e308."},
    OtherField{"a character", "To", SolveAbort(AbortReason::EntryNotANumber, 0, U'x'),
               "To contains “x”: type a decimal number such as 25, 0.9 or 1e2."},
    OtherField{"a comma", "To", SolveAbort(AbortReason::EntryNotANumber, 0, U','),
               "To contains “,” (a comma): use a point for decimals."},
    OtherField{"nothing there", "From", SolveAbort(AbortReason::EntryNotANumber),
               "From is not a number: type a decimal number such as 25, 0.9 or 1e2."}));
// clang-format on

struct TooLong {
    // entry numbers the window's entries from 1: ambient, emissivity, inside.
    int entry;
    const char* sentence;
};

void PrintTo(const TooLong& c, std::ostream* os)
{
    *os << "entry " << c.entry;
}

class EntryTooLongSentence : public testing::TestWithParam<TooLong> {};

TEST_P(EntryTooLongSentence, NamesTheEntry)
{
    // Each sentence gives the entry's label and the 1,000-character limit, and says the entry
    // keeps what it held.
    EXPECT_EQ(text::entryTooLongSentence(GetParam().entry), GetParam().sentence);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EachEntry, EntryTooLongSentence, testing::Values(
    TooLong{1, "Ambient Temprature, T∞ (°C) holds at most 1,000 characters: the longer text was refused, and the entry keeps what it held."},
    TooLong{2, "Emissivity of the wall, ϵ holds at most 1,000 characters: the longer text was refused, and the entry keeps what it held."},
    TooLong{3, "Ts_in(°C) holds at most 1,000 characters: the longer text was refused, and the entry keeps what it held."}));
// clang-format on

// A batch line that is no case, numbered as the reader counts lines.
struct LineSentence {
    const char* why;
    // The sentence is built when the table is made, so the test only compares two strings.
    std::string sentence;
    const char* expected;
};

void PrintTo(const LineSentence& l, std::ostream* os)
{
    *os << l.why;
}

class BatchLineSentence : public testing::TestWithParam<LineSentence> {};

TEST_P(BatchLineSentence, NamesTheLine)
{
    // Line numbers and counts are written with thousands separators, as the largest 64-bit count
    // shows; a count of one takes the singular; and a header's column count replaces 3 when the
    // batch has a header.
    EXPECT_EQ(GetParam().sentence, GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EachFault, BatchLineSentence, testing::Values(
    LineSentence{"a quote not closed", text::unclosedQuoteSentence(3),
                 "Line 3 has a quote that is not closed: a quoted field ends with a quote on its own line."},
    LineSentence{"text after a quote", text::textAfterQuoteSentence(12),
                 "Line 12 has text after the closing quote of a field: a comma or the line's end must follow it."},
    LineSentence{"one field", text::fieldCountSentence(1, 1),
                 "Line 1 has 1 field, not 3: write the ambient temperature, the emissivity and the inside temperature, separated by commas."},
    LineSentence{"four fields", text::fieldCountSentence(7, 4),
                 "Line 7 has 4 fields, not 3: write the ambient temperature, the emissivity and the inside temperature, separated by commas."},
    LineSentence{"one field under a header of nineteen", text::headerFieldCountSentence(2, 1, 19),
                 "Line 2 has 1 field, not 19 as its header has: write the ambient temperature, the emissivity and the inside temperature in the columns the header names."},
    LineSentence{"a line too long", text::overlongLineSentence(18446744073709551615u),
                 "Line 18,446,744,073,709,551,615 is longer than 4,194,304 bytes and was not read: a case is three short fields."}));
// clang-format on

struct Cause {
    AbortReason reason;
    // words is the short phrase for the reason; the table has one row for each of the ten reasons
    // this file uses.
    const char* words;
};

// Prints the reason's number, as the enum has no printer of its own here.
void PrintTo(const Cause& c, std::ostream* os)
{
    *os << "reason " << static_cast<int>(c.reason);
}

class ShortCause : public testing::TestWithParam<Cause> {};

TEST_P(ShortCause, InAFewWords)
{
    EXPECT_EQ(text::shortCause(GetParam().reason), GetParam().words);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryReason, ShortCause, testing::Values(
    Cause{AbortReason::EntryNotANumber, "an input is not a number"},
    Cause{AbortReason::EntryNotFinite, "an input is not finite"},
    Cause{AbortReason::FilmTemperatureZero, "film temperature 0 K"},
    Cause{AbortReason::AssumedTemperatureZero, "assumed temperature 0 K"},
    Cause{AbortReason::SquareTooLarge, "temperature too large to square"},
    Cause{AbortReason::NoConvectionCorrelation, "no convection correlation"},
    Cause{AbortReason::DidNotSettle, "did not settle"},
    Cause{AbortReason::BelowAbsoluteZero, "at or below absolute zero"},
    Cause{AbortReason::FlowOutOfRange, "heat flow out of range"},
    Cause{AbortReason::SurfaceOutOfRange, "surface outside the air-to-inside range"}));
// clang-format on

} // namespace
