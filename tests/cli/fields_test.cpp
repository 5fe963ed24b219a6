/*
 * Checks cli::splitLine, which cuts one input line into comma-separated fields, counts all of them
 * and keeps views of the first three in a cli::LineFields, with a LineFault when a quote is left
 * open or is followed by text. Table cases give the line, the expected count, the fault and the
 * first three fields. On a fault, the count keeps only the fields finished before the bad one, and
 * the slots left unread are empty. Two more tests reuse one LineFields across lines and put the
 * line inside a larger buffer, to check that reading stops at the view's end and that a field is
 * copied only when a doubled quote must be collapsed.
 */
#include "cli/fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using cli::LineFault;

// One table case: `count` is every field on the line, not just the three kept, and `why` names the
// case in test output.
struct Split {
    const char* why;
    std::string line;
    std::size_t count;
    LineFault fault;
    std::array<std::string, 3> fields; // the first three as read; "" beyond `count`
};

// Lets gtest show a failing case by its description instead of by its raw bytes.
void PrintTo(const Split& c, std::ostream* os)
{
    *os << c.why;
}

class SplitLine : public testing::TestWithParam<Split> {};

TEST_P(SplitLine, ReadsFieldsAsRfc4180Says)
{
    const Split& c = GetParam();
    cli::LineFields out;
    cli::splitLine(c.line, out);
    EXPECT_EQ(out.count, c.count) << c.line;
    EXPECT_EQ(out.fault, c.fault) << c.line;
    // All three slots are checked even when the count is smaller, because a short or faulty line
    // must leave the rest empty.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(std::string(out.field[i]), c.fields[i]) << c.line << " field " << i;
}

// The same fields object is reused by the batch: one line's fields must not leak into the next.
TEST(SplitLineReused, KeepsNothingOfTheLineBefore)
{
    cli::LineFields out;
    // Three quoted fields with doubled quotes, so every slot holds a copied field before the
    // one-field line must replace them.
    cli::splitLine("\"a\"\"b\",\"c\"\"d\",\"e\"\"f\"", out);
    cli::splitLine("1", out);
    EXPECT_EQ(out.count, 1u);
    EXPECT_EQ(out.fault, LineFault::None);
    EXPECT_EQ(std::string(out.field[0]), "1");
    EXPECT_EQ(std::string(out.field[1]), "");
    EXPECT_EQ(std::string(out.field[2]), "");
}

// A line is read within its view, and a field without a doubled quote is a slice of it: the
// batch splits lines inside its input buffer and copies only the fields it must.
struct InABuffer {
    const char* why;
    std::string line;
    std::string after; // the bytes that follow the line in its buffer, which ends there
    std::size_t count;
    std::array<std::string, 3> fields;
    std::array<bool, 3> sliced; // whether each field is to be read where it lies in the line
};

void PrintTo(const InABuffer& c, std::ostream* os)
{
    *os << c.why;
}

class SplitLineInABuffer : public testing::TestWithParam<InABuffer> {};

TEST_P(SplitLineInABuffer, ReadsWithinItsViewAndCopiesNothingItNeedNot)
{
    const InABuffer& c = GetParam();
    // A buffer of exactly these bytes: a read past its end is one the address sanitizer sees.
    std::vector<char> buffer(c.line.begin(), c.line.end());
    // Appends the trailing bytes, such as a stray quote, which a split that read past its view
    // would take as part of the line.
    buffer.insert(buffer.end(), c.after.begin(), c.after.end());
    // Asks for capacity to match size, so that the byte after `after` lies outside the allocation.
    buffer.shrink_to_fit();
    // The view covers only the line, so `after` stays in the buffer but outside what splitLine may
    // read.
    const std::string_view line(buffer.data(), c.line.size());
    cli::LineFields out;
    cli::splitLine(line, out);
    EXPECT_EQ(out.count, c.count) << c.line;
    EXPECT_EQ(out.fault, LineFault::None) << c.line;
    // std::less_equal gives a total order on pointers, so the check holds when a copied field lies
    // in another allocation, where the built-in <= is unspecified.
    const std::less_equal<const char*> notAfter;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(std::string(out.field[i]), c.fields[i]) << c.line << " field " << i;
        // A field counts as a slice when it starts at or after the line's first byte and ends at
        // or before its end; a field whose doubled quote was collapsed must lie elsewhere.
        const bool inLine = notAfter(line.data(), out.field[i].data())
                            && notAfter(out.field[i].data() + out.field[i].size(),
                                        line.data() + line.size());
        EXPECT_EQ(inLine, c.sliced[i]) << c.line << " field " << i;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Quoted, SplitLineInABuffer, testing::Values(
    InABuffer{"quoted fields, then a quote", "\"25\",\"0.9\",\"100\"", "\"", 3, {"25", "0.9", "100"}, {true, true, true}},
    InABuffer{"quoted fields at the buffer's end", "\"25\",\"0.9\",\"100\"", "", 3, {"25", "0.9", "100"}, {true, true, true}},
    InABuffer{"a quoted last field, then a doubled quote", "25,0.9,\"100\"", "\"\"", 3, {"25", "0.9", "100"}, {true, true, true}},
    InABuffer{"a doubled quote closing the line", "25,\"0.9\",\"1\"\"\"", "", 3, {"25", "0.9", "1\""}, {true, true, false}},
    InABuffer{"a doubled quote first", "\"2\"\"5\",\"0.9\",100", "\n", 3, {"2\"5", "0.9", "100"}, {false, true, true}},
    InABuffer{"a quoted fourth field", "1,2,3,\"4\"", "\"", 4, {"1", "2", "3"}, {true, true, true}}));

// Without quotes, blanks, a CR and an inner quote are plain text, and every comma, a trailing one
// too, starts another field.
INSTANTIATE_TEST_SUITE_P(Plain, SplitLine, testing::Values(
    Split{"three fields", "25,0.9,100", 3, LineFault::None, {"25", "0.9", "100"}},
    Split{"blanks stay in the fields", " 25 ,\t0.9, 100", 3, LineFault::None, {" 25 ", "\t0.9", " 100"}},
    Split{"an empty line is one empty field", "", 1, LineFault::None, {"", "", ""}},
    Split{"a trailing comma makes an empty last field", "25,", 2, LineFault::None, {"25", "", ""}},
    Split{"only commas", ",,", 3, LineFault::None, {"", "", ""}},
    Split{"fields past three are counted", "1,2,3,4,5", 5, LineFault::None, {"1", "2", "3"}},
    Split{"a quote inside an unquoted field is text", "1\"00,2,3", 3, LineFault::None, {"1\"00", "2", "3"}},
    Split{"a CR inside a line is text", "1\r2,3,4", 3, LineFault::None, {"1\r2", "3", "4"}}));

// A quoted field yields its text without the outer quotes, and each doubled quote becomes one, so
// "a""b""c" reads as a"b"c.
INSTANTIATE_TEST_SUITE_P(Quoted, SplitLine, testing::Values(
    Split{"a quoted field is its text", "\"25\",\"0.9\",\"100\"", 3, LineFault::None, {"25", "0.9", "100"}},
    Split{"a comma inside quotes is in the field", "\"2,5\",0.9,100", 3, LineFault::None, {"2,5", "0.9", "100"}},
    Split{"commas only inside quotes", "\",,,\",b,c", 3, LineFault::None, {",,,", "b", "c"}},
    Split{"a doubled quote is one quote", "25,\"0\"\"9\",100", 3, LineFault::None, {"25", "0\"9", "100"}},
    Split{"a field of one quote", "\"\"\"\",b,c", 3, LineFault::None, {"\"", "b", "c"}},
    Split{"several doubled quotes", "\"a\"\"b\"\"c\",x,y", 3, LineFault::None, {"a\"b\"c", "x", "y"}},
    Split{"a doubled quote then a comma", "\"a\"\",b\",x,y", 3, LineFault::None, {"a\",b", "x", "y"}},
    Split{"an empty quoted field", "25,0.9,\"\"", 3, LineFault::None, {"25", "0.9", ""}},
    Split{"a doubled quote in a fourth field", "a,b,c,\"d\"\"e\"", 4, LineFault::None, {"a", "b", "c"}},
    Split{"a quoted field then a trailing comma", "\"a\",", 2, LineFault::None, {"a", "", ""}}));

// A fault stops the split, so "25,"0.9,100" reports a count of one with "25" and UnclosedQuote. A
// quote opens a field only at its start, which is why a"b stays text while the later "c"d faults.
INSTANTIATE_TEST_SUITE_P(Faults, SplitLine, testing::Values(
    Split{"a quote left open", "25,\"0.9,100", 1, LineFault::UnclosedQuote, {"25", "", ""}},
    Split{"a quote left open after a doubled quote", "25,\"0\"\"9,100", 1, LineFault::UnclosedQuote, {"25", "", ""}},
    Split{"a lone quote", "\"", 0, LineFault::UnclosedQuote, {"", "", ""}},
    Split{"text after a closing quote", "\"25\"x,0.9,100", 0, LineFault::TextAfterQuote, {"", "", ""}},
    Split{"a blank after a closing quote", "25,\"0.9\" ,100", 1, LineFault::TextAfterQuote, {"25", "", ""}},
    Split{"text after a doubled quote's close", "\"a\"\"b\"c,1,2", 0, LineFault::TextAfterQuote, {"", "", ""}},
    Split{"a quote opened mid-line is text, its close is not", "a\"b,\"c\"d", 1, LineFault::TextAfterQuote, {"a\"b", "", ""}}));
// clang-format on

} // namespace
