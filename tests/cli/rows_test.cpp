/*
 * Checks how rows::appendRow writes one case row as CSV, TSV or JSON, and how rows::appendHeader
 * names the columns. Most tests build a failed row with rows::setLineFault from three echoed
 * fields and an error, write it, and compare it with csvRow, tsvRow or jsonRow, which wrap texts
 * that are already escaped in the row's fixed frame. Table cases pin down each format's quoting
 * and escaping. A reference writer, escapedByte, checks a single special byte at every place in
 * fields long enough to cross 8-byte words. A last test changes a solved row so that a figure is
 * not finite, then checks the JSON nulls and the error.
 */
#include "rows/case_row.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

namespace {

using rows::Format;

// A failed row's frame around four texts already written as the format writes them:
// the three echoed fields, the ten empty results, passes, the balance check and the
// notice, then the error.
std::string csvRow(const std::string& a, const std::string& e, const std::string& i,
                   const std::string& error)
{
    // Three echoed fields, then sixteen commas around the fifteen empty columns between inside and
    // error, making nineteen columns to match the header.
    return a + "," + e + "," + i + ",,,,,,,,,,,,,,,," + error + "\n";
}

std::string tsvRow(const std::string& a, const std::string& e, const std::string& i,
                   const std::string& error)
{
    // The same nineteen-column frame as csvRow, with a tab wherever csvRow has a comma.
    return a + "\t" + e + "\t" + i + "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t" + error + "\n";
}

std::string jsonRow(const std::string& a, const std::string& e, const std::string& i,
                    const std::string& error)
{
    // In JSON the echoed fields and the error are strings, every result is null and the notice is
    // an empty string, with the keys in the CSV header's column order.
    return "{\"ambient\":\"" + a + "\",\"emissivity\":\"" + e + "\",\"inside\":\"" + i
           + "\",\"Ts_out\":null,\"Q_total\":null,\"Q_cond\":null,\"Q_conv\":null,\"Q_rad\":null,"
             "\"share_cond\":null,\"share_conv\":null,\"share_rad\":null,\"h_nc\":null,"
             "\"h_rad\":null,\"passes\":null,\"Q_wall\":null,\"Ts_balance\":null,"
             "\"Q_balance\":null,\"notice\":\"\",\"error\":\""
           + error + "\"}\n";
}

// One table case: the four held texts go through setLineFault, and `expected` is built by a frame
// helper from their escaped forms.
struct Escaped {
    const char* why;
    Format format;
    std::array<std::string, 4> fields; // ambient, emissivity, inside, error as held
    std::string expected;              // the whole row as written
};

void PrintTo(const Escaped& c, std::ostream* os)
{
    *os << c.why;
}

class RowFields : public testing::TestWithParam<Escaped> {};

TEST_P(RowFields, AreWrittenSoTheyReadBack)
{
    const Escaped& c = GetParam();
    rows::CaseRow row;
    // A line-fault row carries only these four texts, so the cases differ only where escaping
    // applies.
    rows::setLineFault(row, c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
    std::string out;
    rows::appendRow(out, row, c.format);
    EXPECT_EQ(out, c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(CsvQuoting, RowFields, testing::Values(
    Escaped{"plain fields stay bare", Format::Csv, {"a", "b c", "d\te", "f;g"}, csvRow("a", "b c", "d\te", "f;g")},
    Escaped{"a comma quotes the field", Format::Csv, {"2,5", "x", "y", "z"}, csvRow("\"2,5\"", "x", "y", "z")},
    Escaped{"a quote is doubled inside quotes", Format::Csv, {"0\"9", "\"", "x", "y"}, csvRow("\"0\"\"9\"", "\"\"\"\"", "x", "y")},
    Escaped{"a line feed quotes the field", Format::Csv, {"a\nb", "x", "y", "z"}, csvRow("\"a\nb\"", "x", "y", "z")},
    Escaped{"a carriage return quotes the field", Format::Csv, {"a\rb", "x", "y", "z"}, csvRow("\"a\rb\"", "x", "y", "z")},
    Escaped{"the error sentence is quoted for its commas", Format::Csv, {"", "", "", "Line 1 has 2 fields, not 3."}, csvRow("", "", "", "\"Line 1 has 2 fields, not 3.\"")},
    Escaped{"bytes that are not UTF-8 are echoed", Format::Csv, {"1\xff", "\xe2\x88", "x", "y"}, csvRow("1\xff", "\xe2\x88", "x", "y")}));

// TSV escapes only tab, LF, CR and backslash, and leaves commas and quotes bare; the backslash is
// doubled so that a literal \t reads back as two characters, not as a tab.
INSTANTIATE_TEST_SUITE_P(TsvEscapes, RowFields, testing::Values(
    Escaped{"plain fields stay bare, commas and quotes too", Format::Tsv, {"2,5", "0\"9", "x y", "a, b"}, tsvRow("2,5", "0\"9", "x y", "a, b")},
    Escaped{"a tab is \\t", Format::Tsv, {"a\tb", "x", "y", "z"}, tsvRow("a\\tb", "x", "y", "z")},
    Escaped{"a line feed is \\n", Format::Tsv, {"a\nb", "x", "y", "z"}, tsvRow("a\\nb", "x", "y", "z")},
    Escaped{"a carriage return is \\r", Format::Tsv, {"a\rb", "x", "y", "z"}, tsvRow("a\\rb", "x", "y", "z")},
    Escaped{"a backslash is doubled", Format::Tsv, {"a\\tb", "\\", "x", "y"}, tsvRow("a\\\\tb", "\\\\", "x", "y")},
    Escaped{"every escape in one field", Format::Tsv, {"\t\n\r\\", "x", "y", "z"}, tsvRow("\\t\\n\\r\\\\", "x", "y", "z")}));

// The literal is closed after \xb0 so that C, a hex digit, does not extend the escape. Each bad
// byte becomes its own U+FFFD, so the three-byte surrogate gives three.
INSTANTIATE_TEST_SUITE_P(JsonEscapes, RowFields, testing::Values(
    Escaped{"a quote and a backslash", Format::Json, {"\"25\"", "a\\b", "x", "y"}, jsonRow("\\\"25\\\"", "a\\\\b", "x", "y")},
    Escaped{"the short control escapes", Format::Json, {"\n\r\t", "\b\f", "x", "y"}, jsonRow("\\n\\r\\t", "\\b\\f", "x", "y")},
    Escaped{"other control bytes as \\u00XX", Format::Json, {std::string("\x01\x1f\0", 3), "x", "y", "z"}, jsonRow("\\u0001\\u001f\\u0000", "x", "y", "z")},
    Escaped{"DEL and commas are plain", Format::Json, {"\x7f", "2,5", "x", "y"}, jsonRow("\x7f", "2,5", "x", "y")},
    Escaped{"UTF-8 is kept", Format::Json, {"T\xe2\x88\x9e (\xc2\xb0""C)", "\xf0\x9f\x94\xa5", "x", "y"}, jsonRow("T\xe2\x88\x9e (\xc2\xb0""C)", "\xf0\x9f\x94\xa5", "x", "y")},
    Escaped{"a byte that is not UTF-8 is U+FFFD", Format::Json, {"1\xff", "\x85", "x", "y"}, jsonRow("1\xef\xbf\xbd", "\xef\xbf\xbd", "x", "y")},
    Escaped{"a cut-short sequence is one U+FFFD a byte", Format::Json, {"25\xe2\x88", "x", "y", "z"}, jsonRow("25\xef\xbf\xbd\xef\xbf\xbd", "x", "y", "z")},
    Escaped{"an overlong form and a surrogate are not UTF-8", Format::Json, {"\xc0\xb1", "\xed\xa0\x80", "x", "y"}, jsonRow("\xef\xbf\xbd\xef\xbf\xbd", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", "x", "y")},
    Escaped{"an escape next to a bad byte", Format::Json, {"\"\xff\\", "x", "y", "z"}, jsonRow("\\\"\xef\xbf\xbd\\\\", "x", "y", "z")}));
// clang-format on

// A byte as a writer that looks at one byte at a time writes it inside a field of letters.
std::string escapedByte(Format format, unsigned char c)
{
    constexpr char hex[] = "0123456789abcdef";
    switch (format) {
    // In CSV only a quote changes, and it is doubled; whether the whole field gets quoted is
    // decided separately by quotesCsv.
    case Format::Csv: return c == '"' ? "\"\"" : std::string(1, static_cast<char>(c));
    case Format::Tsv:
        switch (c) {
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\\': return "\\\\";
        }
        return std::string(1, static_cast<char>(c));
    case Format::Json:
        switch (c) {
        case '"': return "\\\"";
        case '\\': return "\\\\";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        case '\b': return "\\b";
        case '\f': return "\\f";
        }
        if (c < 0x20)
            return std::string("\\u00") + hex[c >> 4] + hex[c & 15];
        if (c >= 0x80) // alone among ASCII letters: no UTF-8
            return "\xef\xbf\xbd";
        return std::string(1, static_cast<char>(c));
    }
    // Not reached for the three formats; it gives every path a return value.
    return {};
}

// Whether a field holding `c` is quoted in csv.
bool quotesCsv(unsigned char c)
{
    // Tab, semicolon and backslash are absent here because the CSV cases expect a field holding
    // them to stay unquoted.
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// A format and the one byte to place into a field that is otherwise all letters.
struct OneByte {
    Format format;
    char byte;
};

// Prints the format's numeric value and the byte as an unsigned number, since the byte may not be
// printable.
void PrintTo(const OneByte& c, std::ostream* os)
{
    *os << static_cast<int>(c.format) << " byte "
        << static_cast<int>(static_cast<unsigned char>(c.byte));
}

class FieldWithOneByte : public testing::TestWithParam<OneByte> {};

// Fields of one to three words and a piece, the byte at each place in turn.
TEST_P(FieldWithOneByte, IsWrittenAsAByteByByteWriterWritesIt)
{
    const auto [format, b] = GetParam();
    const auto c = static_cast<unsigned char>(b);
    // The three frame builders share one signature, so the conditional picks one of them and auto
    // holds it as a function pointer.
    const auto frame = format == Format::Csv ? csvRow : format == Format::Tsv ? tsvRow : jsonRow;
    // The sizes sit on each side of 8, 16 and 24, so a scan that takes eight bytes at a time meets
    // the byte in a full word, in a tail and at a word's edge.
    for (std::size_t size : {1, 7, 8, 9, 15, 16, 17, 24, 25})
        for (std::size_t at = 0; at < size; ++at) {
            std::string field(size, 'a');
            field[at] = b;
            // The letters before, the byte as escapedByte writes it, and the letters after; at
            // size 9 and place 8, for example, the byte falls in the tail after one full word.
            std::string written = std::string(at, 'a') + escapedByte(format, c)
                                  + std::string(size - at - 1, 'a');
            // A CSV field holding a byte that forces quoting must come out wrapped whole in
            // quotes.
            if (format == Format::Csv && quotesCsv(c))
                written = '"' + written + '"';
            rows::CaseRow row;
            // The byte goes into the ambient field, and the other three texts need no escaping.
            rows::setLineFault(row, field, "x", "y", "z");
            std::string out;
            rows::appendRow(out, row, format);
            EXPECT_EQ(out, frame(written, "x", "y", "z")) << "at " << at << " of " << size;
        }
}

// Gives one case for each byte of `bytes`, embedded zero bytes included.
std::vector<OneByte> eachByte(Format format, std::string_view bytes)
{
    std::vector<OneByte> made;
    for (char b : bytes)
        made.push_back({format, b});
    return made;
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(Csv, FieldWithOneByte,
                         testing::ValuesIn(eachByte(Format::Csv, ",\"\r\n\t\\;\x7f\x80\xff"sv)));
INSTANTIATE_TEST_SUITE_P(Tsv, FieldWithOneByte,
                         testing::ValuesIn(eachByte(Format::Tsv, "\t\n\r\\,\"\x7f\x80\xff"sv)));
// The sv literal keeps its embedded \0, so the NUL byte reaches eachByte; a plain char pointer
// would end the list there.
INSTANTIATE_TEST_SUITE_P(
    Json, FieldWithOneByte,
    testing::ValuesIn(eachByte(Format::Json,
                               "\"\\\n\r\t\b\f\x01\x1f\0\x7f\x80\xbf\xc3\xff !#[]~"sv)));

// A byte that needs quoting or escaping is found wherever it stands in a field: first, last
// or between.
TEST(RowFields, FindTheSpecialByteAtEveryPosition)
{
    constexpr std::size_t length = 19; // past two 8-byte words, for a scan that takes words
    for (std::size_t at = 0; at < length; ++at) {
        // Each byte that forces CSV quoting is tried; a quote is also doubled where it stands, so
        // the expected field gains a byte at `at`.
        for (const char c : {',', '"', '\r', '\n'}) {
            std::string field(length, 'x');
            field[at] = c;
            rows::CaseRow row;
            rows::setLineFault(row, field, "e", "i", "z");
            std::string out;
            rows::appendRow(out, row, Format::Csv);
            std::string quoted = field;
            if (c == '"')
                quoted.insert(at, 1, '"');
            EXPECT_EQ(out, csvRow('"' + quoted + '"', "e", "i", "z"))
                << static_cast<int>(c) << " at " << at;
        }
        // TSV escapes are checked in the error field, so escaping is tested beyond the three
        // echoed fields too.
        for (const auto& [c, escape] : {std::pair{'\t', "\\t"}, std::pair{'\r', "\\r"},
                                        std::pair{'\n', "\\n"}, std::pair{'\\', "\\\\"}}) {
            std::string field(length, 'x');
            field[at] = c;
            rows::CaseRow row;
            rows::setLineFault(row, "a", "e", "i", field);
            std::string out;
            rows::appendRow(out, row, Format::Tsv);
            std::string escaped = field;
            // Swapping one byte for its two-character escape makes the field one byte longer.
            escaped.replace(at, 1, escape);
            EXPECT_EQ(out, tsvRow("a", "e", "i", escaped)) << static_cast<int>(c) << " at " << at;
        }
    }
}

struct Header {
    Format format;
    std::string expected;
};

void PrintTo(const Header& c, std::ostream* os)
{
    *os << static_cast<int>(c.format);
}

class HeaderLine : public testing::TestWithParam<Header> {};

TEST_P(HeaderLine, NamesTheColumnsInOrder)
{
    std::string out;
    // JSON rows each stand alone as one object a line, so JSON has no header and appends nothing.
    rows::appendHeader(out, GetParam().format);
    EXPECT_EQ(out, GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, HeaderLine, testing::Values(
    Header{Format::Csv, "ambient,emissivity,inside,Ts_out,Q_total,Q_cond,Q_conv,Q_rad,share_cond,share_conv,share_rad,h_nc,h_rad,passes,Q_wall,Ts_balance,Q_balance,notice,error\n"},
    Header{Format::Tsv, "ambient\temissivity\tinside\tTs_out\tQ_total\tQ_cond\tQ_conv\tQ_rad\tshare_cond\tshare_conv\tshare_rad\th_nc\th_rad\tpasses\tQ_wall\tTs_balance\tQ_balance\tnotice\terror\n"},
    Header{Format::Json, ""}));
// clang-format on

// A figure that is not finite, should one ever be shown, has no JSON number: it is null,
// and the error says what it was.
TEST(JsonRow, WritesANumberThatIsNotFiniteAsNullAndSaysSo)
{
    // Solves the typical case, whose Q_conv is 193.85, then changes it: counting from Ts_out,
    // texts[4] is Q_rad, and counting from Q_wall, checkTexts[2] is Q_balance.
    rows::CaseRow row = rows::solveRow("25", "0.9", "100");
    row.texts[4] = "inf";
    row.checkTexts[2] = "-inf";
    std::string out;
    rows::appendRow(out, row, Format::Json);
    EXPECT_NE(out.find("\"Q_rad\":null,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"Q_balance\":null,"), std::string::npos) << out;
    // The finite figure next to them is still written as a number, so only the changed columns
    // turn null.
    EXPECT_NE(out.find("\"Q_conv\":193.85,"), std::string::npos) << out;
    // The error names each column that is not finite, in column order, one sentence for each.
    EXPECT_TRUE(
        out.ends_with("\"error\":\"Q_rad is inf, which a JSON number cannot hold. Q_balance is "
                      "-inf, which a JSON number cannot hold.\"}\n"))
        << out;
}

} // namespace
