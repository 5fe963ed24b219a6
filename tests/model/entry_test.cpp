#include "model/entry.h"

#include "model/solve_abort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using model::AbortReason;
using model::readEntry;
using model::SolveAbort;

struct Accepted {
    std::string text;
    double value;
    const char* why = "";
};

// Entry texts as C++ would write them, so blanks and odd bytes show.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text.substr(0, 40)) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + (text.size() > 40 ? "...\"" : "\"");
}

void PrintTo(const Accepted& c, std::ostream* os)
{
    *os << quoted(c.text) << (*c.why ? " " : "") << c.why;
}

// A text with a run of zeros inside it.
std::string withZeros(const char* head, std::size_t zeros, const char* tail)
{
    std::string text = head;
    text.append(zeros, '0');
    return text.append(tail);
}

class ReadEntryAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(ReadEntryAccepts, ReadsTheNumber)
{
    const Accepted& c = GetParam();
    const double v = readEntry(c.text);
    EXPECT_EQ(v, c.value) << quoted(c.text);
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << quoted(c.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, ReadEntryAccepts, testing::Values(
    Accepted{"25", 25.0},
    Accepted{" 25 ", 25.0},
    Accepted{"\t25\n", 25.0},
    Accepted{"1e2", 100.0},
    Accepted{"1E+2", 100.0},
    Accepted{"-2.5e-1", -0.25},
    Accepted{"+5", 5.0},
    Accepted{"+.5e+1", 5.0},
    Accepted{".5", 0.5},
    Accepted{"5.", 5.0},
    Accepted{"007", 7.0},
    Accepted{"-0", -0.0},
    Accepted{"0.9", 0.9},
    Accepted{"1.7976931348623157e308", std::numeric_limits<double>::max()},
    Accepted{"5e-324", std::numeric_limits<double>::denorm_min()},
    Accepted{"0e99999999999999999999", 0.0}));
// clang-format on

// Pasted text: a Unicode minus where a sign may stand, Unicode spaces and line
// ends around the number.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Pasted, ReadEntryAccepts, testing::Values(
    Accepted{"\u22125", -5.0},
    Accepted{"\u22122.5e\u22121", -0.25},
    Accepted{"1e\u22122", 0.01},
    Accepted{"\u22120", -0.0},
    Accepted{"\u00a025\u00a0", 25.0},
    Accepted{"\u202f25\u2009", 25.0},
    Accepted{"\u300025\u3000", 25.0},
    Accepted{"\u1680\u2000\u200a\u205f25", 25.0},
    Accepted{"\t25\r\n", 25.0},
    Accepted{"\u2028 0.9 \u2029\u0085", 0.9},
    Accepted{"\u00a0\u22121e\u2212400\u00a0", -0.0}));
// clang-format on

// Too small for a double: a zero of the decimal's sign, even far below the range.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Underflow, ReadEntryAccepts, testing::Values(
    Accepted{"1e-400", 0.0},
    Accepted{"-1e-400", -0.0},
    Accepted{"0.000000000000000000000000000000000000000000000000000000001e-300", 0.0},
    Accepted{"123456789e-99999999999999999999", 0.0},
    Accepted{"2e-324", 0.0}));
// clang-format on

// Where the written exponent is not the number's: leading zeros, a long
// mantissa, digits that start far after the point.
// clang-format off
INSTANTIATE_TEST_SUITE_P(DecimalGrammarEdges, ReadEntryAccepts, testing::Values(
    Accepted{"1e0308", 1e308, "a leading zero in the exponent"},
    Accepted{"-1e-000400", -0.0, "leading zeros in a negative exponent"},
    Accepted{withZeros("0.", 400, "1"), 0.0, "an underflow written without an exponent"},
    Accepted{withZeros(".", 400, "1"), 0.0, "one that starts with the point"},
    Accepted{withZeros("1", 2000, "e-2310"), 1e-310,
             "2,000 zeros move the exponent up: a subnormal, not zero"},
    Accepted{withZeros("1", 2000, "e-2400"), 0.0, "2,000 zeros and e-2400: 1e-400, an underflow"}));
// clang-format on

struct Refused {
    std::string text;
    AbortReason reason;
    std::optional<char32_t> character; // the first character that does not belong, if one does
};

void PrintTo(const Refused& c, std::ostream* os)
{
    *os << quoted(c.text);
}

constexpr std::optional<char32_t> none = std::nullopt;

class ReadEntryRefuses : public testing::TestWithParam<Refused> {};

TEST_P(ReadEntryRefuses, RaisesSolveAbort)
{
    const Refused& c = GetParam();
    try {
        readEntry(c.text);
        ADD_FAILURE() << quoted(c.text) << " was accepted";
    } catch (const SolveAbort& abort) {
        EXPECT_EQ(abort.reason(), c.reason) << quoted(c.text);
        EXPECT_EQ(abort.character(), c.character) << quoted(c.text);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(NotANumber, ReadEntryRefuses, testing::Values(
    Refused{"", AbortReason::EntryNotANumber, none},
    Refused{"   ", AbortReason::EntryNotANumber, none},
    Refused{"abc", AbortReason::EntryNotANumber, U'a'},
    Refused{"1e", AbortReason::EntryNotANumber, none},
    Refused{"1e+", AbortReason::EntryNotANumber, none},
    Refused{"e5", AbortReason::EntryNotANumber, U'e'},
    Refused{".", AbortReason::EntryNotANumber, none},
    Refused{"-", AbortReason::EntryNotANumber, none},
    Refused{"+-1", AbortReason::EntryNotANumber, U'-'},
    Refused{"--1", AbortReason::EntryNotANumber, U'-'},
    Refused{"1,5", AbortReason::EntryNotANumber, U','},
    Refused{"1.5x", AbortReason::EntryNotANumber, U'x'},
    Refused{"1 2", AbortReason::EntryNotANumber, U' '},
    Refused{"0x10", AbortReason::EntryNotANumber, U'x'},
    Refused{"1_000", AbortReason::EntryNotANumber, U'_'},
    Refused{std::string("1\0", 2), AbortReason::EntryNotANumber, U'\0'},
    Refused{"\xd9\xa1\xd9\xa2", AbortReason::EntryNotANumber, U'\u0661'}));
// clang-format on

// What pasting brings in: the first character that does not belong is named,
// blanks and signs included where they cannot stand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Pasted, ReadEntryRefuses, testing::Values(
    Refused{"25,5", AbortReason::EntryNotANumber, U','},
    Refused{"\u200b25", AbortReason::EntryNotANumber, U'\u200b'},
    Refused{"25\u200b", AbortReason::EntryNotANumber, U'\u200b'},
    Refused{"\ufeff25", AbortReason::EntryNotANumber, U'\ufeff'},
    Refused{"2\u00a05", AbortReason::EntryNotANumber, U'\u00a0'},
    Refused{"1\u22125", AbortReason::EntryNotANumber, U'\u2212'},
    Refused{"\u2212\u22125", AbortReason::EntryNotANumber, U'\u2212'},
    Refused{"\u20135", AbortReason::EntryNotANumber, U'\u2013'},
    Refused{"25\u00b0", AbortReason::EntryNotANumber, U'\u00b0'},
    Refused{"1e\u2212", AbortReason::EntryNotANumber, none},
    Refused{"\u2212", AbortReason::EntryNotANumber, none},
    Refused{"\u00a0\u3000\n", AbortReason::EntryNotANumber, none}));
// clang-format on

// Bytes that are no UTF-8 stand for U+FFFD: a stray continuation byte, a cut
// sequence, an overlong form and an encoded surrogate.
// clang-format off
INSTANTIATE_TEST_SUITE_P(NotUtf8, ReadEntryRefuses, testing::Values(
    Refused{"2\x85", AbortReason::EntryNotANumber, U'\ufffd'},
    Refused{"25\xe2\x88", AbortReason::EntryNotANumber, U'\ufffd'},
    Refused{"\xc0\xb1", AbortReason::EntryNotANumber, U'\ufffd'},
    Refused{"1\xed\xa0\x80", AbortReason::EntryNotANumber, U'\ufffd'},
    Refused{"\xff", AbortReason::EntryNotANumber, U'\ufffd'}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(NotFinite, ReadEntryRefuses, testing::Values(
    Refused{"inf", AbortReason::EntryNotFinite, none},
    Refused{"-Infinity", AbortReason::EntryNotFinite, none},
    Refused{"nan", AbortReason::EntryNotFinite, none},
    Refused{" +NaN ", AbortReason::EntryNotFinite, none},
    Refused{"\u00a0\u2212inf\u00a0", AbortReason::EntryNotFinite, none},
    Refused{"1e400", AbortReason::EntryNotFinite, none},
    Refused{"-1e400", AbortReason::EntryNotFinite, none},
    Refused{"\u22121e400", AbortReason::EntryNotFinite, none},
    Refused{"1.8e308", AbortReason::EntryNotFinite, none},
    Refused{"0.0000001e99999999999999999999", AbortReason::EntryNotFinite, none},
    Refused{std::string(400, '9'), AbortReason::EntryNotFinite, none},
    Refused{"1e+400", AbortReason::EntryNotFinite, none},
    Refused{"1E+999", AbortReason::EntryNotFinite, none},
    Refused{"-1e0400", AbortReason::EntryNotFinite, none},
    // The written exponent is negative, the number's is +310.
    Refused{withZeros("1", 2000, "e-1690"), AbortReason::EntryNotFinite, none}));
// clang-format on

// Junk after a number that would not fit: the text is not a number at all.
// clang-format off
INSTANTIATE_TEST_SUITE_P(JunkAfterOutOfRange, ReadEntryRefuses, testing::Values(
    Refused{"1.5e400x", AbortReason::EntryNotANumber, U'x'},
    Refused{"1e-400.5", AbortReason::EntryNotANumber, U'.'},
    Refused{"1e+400e1", AbortReason::EntryNotANumber, U'e'}));
// clang-format on

// An entry is read to the end of its view, not to the end of the buffer behind it.
TEST(ReadEntry, StopsAtTheEndOfItsView)
{
    const std::string buffer = "25.5e3";
    EXPECT_EQ(readEntry(std::string_view(buffer).substr(0, 2)), 25.0);
    EXPECT_EQ(readEntry(std::string_view(buffer).substr(0, 4)), 25.5);
    try {
        readEntry(std::string_view(buffer).substr(0, 5));
        ADD_FAILURE() << "\"25.5e\" was accepted";
    } catch (const SolveAbort& abort) {
        EXPECT_EQ(abort.reason(), AbortReason::EntryNotANumber);
        EXPECT_EQ(abort.character(), none);
    }
}

// The common case is read without decoding it, blanks on either side included; everything
// else is left to the full reading, which gives the same value where both read a text.
struct Plain {
    std::string text;
    std::optional<double> value; // none: left to the full reading
};

void PrintTo(const Plain& c, std::ostream* os)
{
    *os << quoted(c.text);
}

class ReadPlainEntry : public testing::TestWithParam<Plain> {};

TEST_P(ReadPlainEntry, ReadsTheCommonCaseOnly)
{
    const Plain& c = GetParam();
    const std::optional<double> read = model::readPlainEntry(c.text);
    EXPECT_EQ(read, c.value) << quoted(c.text);
    if (read) {
        EXPECT_EQ(*read, readEntry(c.text)) << quoted(c.text);
        EXPECT_EQ(std::signbit(*read), std::signbit(readEntry(c.text))) << quoted(c.text);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, ReadPlainEntry, testing::Values(
    Plain{"25", 25.0},
    Plain{" 25", 25.0},
    Plain{"25 ", 25.0},
    Plain{"\t\v\f 25 \r\n", 25.0},
    Plain{"+.5e+1", 5.0},
    Plain{"-0", -0.0},
    Plain{"5.", 5.0},
    Plain{"5e-324", std::numeric_limits<double>::denorm_min()},
    Plain{"1e400", std::nullopt},
    Plain{"1e-400", std::nullopt},
    Plain{"\u22125", std::nullopt},
    Plain{"\u00a025", std::nullopt},
    Plain{"25\u00a0", std::nullopt},
    Plain{"25x", std::nullopt},
    Plain{"1e", std::nullopt},
    Plain{"   ", std::nullopt},
    Plain{"inf", std::nullopt}));
// clang-format on

// The blanks an entry may have around it come off any text the same way, and nothing else:
// a zero-width space, a mark and bytes that are not UTF-8 stay.
TEST(TrimBlanks, TakesOffWhatAnEntryMayHaveAround)
{
    struct Case {
        std::string text, trimmed;
    };
    for (const Case& c :
         {Case{" \t\r\nambient\v\f", "ambient"}, Case{"\u00a0\u2003in side\u202f\u3000", "in side"},
          Case{"\u0085\u2028x\u2029\u205f\u1680", "x"}, Case{"\u200bx\u200b", "\u200bx\u200b"},
          Case{"\ufeffx", "\ufeffx"}, Case{"x\xc2", "x\xc2"}, Case{"x\xa0", "x\xa0"},
          Case{"\xe2\x80\x80\x80", "\x80"}, Case{"\x80\xe2\x80\x80", "\x80"},
          Case{"\xff \u00a0", "\xff"}, Case{" \u00a0 ", ""}, Case{"", ""}})
        EXPECT_EQ(model::trimBlanks(c.text), c.trimmed) << quoted(c.text);
}

TEST(ReadEntries, NamesTheFirstEntryAtFault)
{
    struct Case {
        const char* texts[3];
        AbortReason reason;
        int entry;
        std::optional<char32_t> character;
    };
    for (const Case& c : {Case{{"", "", ""}, AbortReason::EntryNotANumber, 1, none},
                          Case{{"25", "abc", "x"}, AbortReason::EntryNotANumber, 2, U'a'},
                          Case{{"25", "0.9", "1e999"}, AbortReason::EntryNotFinite, 3, none}}) {
        try {
            model::readEntries(c.texts[0], c.texts[1], c.texts[2]);
            ADD_FAILURE() << "accepted";
        } catch (const SolveAbort& abort) {
            EXPECT_EQ(abort.reason(), c.reason);
            EXPECT_EQ(abort.entry(), c.entry);
            EXPECT_EQ(abort.character(), c.character);
        }
    }
    const model::WallInputs in = model::readEntries(" 25 ", "0.9", "1e2");
    EXPECT_EQ(in.Tinf, 25.0);
    EXPECT_EQ(in.Emi, 0.9);
    EXPECT_EQ(in.Tin, 100.0);
}

} // namespace
