/*
 * Tests cli::Batch, which reads lines of ambient temperature, emissivity and inside temperature
 * and hands result rows to a sink. Each reading is fed whole, a byte at a time, and cut in two at
 * every offset, and each way must give the same output, case count and failure flag, so buffering
 * across feed() calls is tested along with parsing. Other suites check refusal of a header that
 * names a column twice, counting of the rows a failing sink took, when flush() releases the
 * header, lines around cli::maxLineBytes, and reading back the batch's own output.
 */
#include "cli/batch.h"

#include "expected_rows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using rows::Format;

using expected::H;
using expected::two;
using expected::typical;
// Sits between the echoed input fields and the quoted error message, so a row that failed has
// every result column empty.
const std::string failedResults =
    ",,,,,,,,,,,,,,,,"; // the fifteen empty columns between inside and error

// The row of line `line` that does not hold three fields; `echo` is its first fields as csv.
std::string fieldsRow(const std::string& echo, int line, const char* has)
{
    return echo + failedResults + "\"Line " + std::to_string(line) + " has " + has
           + ", not 3: write the ambient temperature, the emissivity and the inside temperature, "
             "separated by commas.\"\n";
}

std::string overlongRow(int line)
{
    // An overlong line is not read, so its three input columns are empty, and only the limit
    // message follows the empty results.
    return ",," + failedResults + "\"Line " + std::to_string(line)
           + " is longer than 4,194,304 bytes and was not read: a case is three short fields.\"\n";
}

// What a Batch hands its sink for one input, and what it counted.
struct Fed {
    std::string out;
    std::uint64_t cases = 0;
    bool anyFailed = false;
};

// Feeds `input` to a Batch in pieces that end at `cuts` (ascending offsets), then finishes.
Fed feedCut(std::string_view input, const std::vector<std::size_t>& cuts,
            Format format = Format::Csv)
{
    Fed fed;
    // The sink appends every chunk and always accepts, so these runs never see a sink fail.
    cli::Batch batch(format, [&fed](std::string_view chunk) {
        fed.out += chunk;
        return true;
    });
    std::size_t from = 0;
    // The cuts must ascend and lie within the input. With cuts {3,7}, "25,0.9,100\n" is fed as
    // "25,", "0.9," and "100\n".
    for (std::size_t cut : cuts) {
        batch.feed(input.substr(from, cut - from));
        from = cut;
    }
    // The piece after the last cut may be empty when that cut equals the input's size.
    batch.feed(input.substr(from));
    // The counts are read only after finish(), because a last line without a line end becomes a
    // row only then, as the Flush cases show.
    batch.finish();
    fed.cases = batch.cases();
    fed.anyFailed = batch.anyFailed();
    return fed;
}

Fed feedInPiecesOf(std::string_view input, std::size_t size, Format format = Format::Csv)
{
    std::vector<std::size_t> cuts;
    // Cuts every `size` bytes short of the end: size 4 on a 10-byte input gives {4,8}, and size 1
    // cuts between every pair of bytes.
    for (std::size_t at = size; at < input.size(); at += size)
        cuts.push_back(at);
    return feedCut(input, cuts, format);
}

// Input bytes as C++ would write them, so line ends, blanks and marks show.
std::string shown(std::string_view bytes)
{
    std::string out;
    for (unsigned char c : bytes.substr(0, 120)) {
        // Printable ASCII other than backslash is copied as it is; every other byte is written as
        // an escape.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            constexpr char hex[] = "0123456789abcdef";
            out += c == '\n'   ? "\\n"
                   : c == '\r' ? "\\r"
                   : c == '\t' ? "\\t"
                   : c == '\\' ? "\\\\"
                               : "";
            // Control bytes without a named escape, and bytes from 0x7f up, become \x and two hex
            // digits: byte 0x1b is written \x1b.
            if (c < 0x20 && c != '\n' && c != '\r' && c != '\t')
                out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
            else if (c >= 0x7f)
                out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        }
    }
    // Only the first 120 bytes are shown, followed by "..." when the input is longer.
    return bytes.size() > 120 ? out + "..." : out;
}

struct Reading {
    const char* why;
    std::string input;
    std::string expected; // everything the sink is handed
    // Failed rows are counted along with the rows that succeeded.
    std::uint64_t cases;  // rows written
    bool anyFailed;
};

// gtest prints a parameter with this function, so a failure names the case and its readable input
// instead of raw bytes.
void PrintTo(const Reading& c, std::ostream* os)
{
    *os << c.why << ": " << shown(c.input);
}

// How the input reaches the reader: a line, a CRLF or a mark may be cut anywhere.
enum class Pieces { AtOnce, OneByteAtATime, EveryCutInTwo };

// Each parameter pairs a reading with a way of cutting it, so every reading runs under every
// Pieces value.
class BatchReads : public testing::TestWithParam<std::tuple<Reading, Pieces>> {};

TEST_P(BatchReads, TheSameRowsHoweverTheInputIsCut)
{
    const auto& [c, pieces] = GetParam();
    // Every check carries `how`, so a failure tells which way of feeding gave the difference.
    const auto expect = [&c](const Fed& fed, const std::string& how) {
        EXPECT_EQ(fed.out, c.expected) << how;
        EXPECT_EQ(fed.cases, c.cases) << how;
        EXPECT_EQ(fed.anyFailed, c.anyFailed) << how;
    };
    switch (pieces) {
    case Pieces::AtOnce: expect(feedCut(c.input, {}), "fed at once"); break;
    case Pieces::OneByteAtATime: expect(feedInPiecesOf(c.input, 1), "fed a byte at a time"); break;
    case Pieces::EveryCutInTwo:
        // An n-byte input runs n-1 times, once for each cut from 1 to n-1; a cut at 0 or at n
        // would repeat the AtOnce run.
        for (std::size_t cut = 1; cut < c.input.size(); ++cut)
            expect(feedCut(c.input, {cut}), "cut in two at " + std::to_string(cut));
        break;
    }
}

const auto everyCut = testing::Values(Pieces::AtOnce, Pieces::OneByteAtATime,
                                      Pieces::EveryCutInTwo);

// clang-format off
INSTANTIATE_TEST_SUITE_P(LineEnds, BatchReads, testing::Combine(testing::Values(
    Reading{"LF", "25,0.9,100\n20,0.8,40\n", H + typical + two, 2, false},
    Reading{"CRLF", "25,0.9,100\r\n20,0.8,40\r\n", H + typical + two, 2, false},
    Reading{"LF and CRLF mixed", "25,0.9,100\r\n20,0.8,40\n25,0.9,100\r\n", H + typical + two + typical, 3, false},
    Reading{"a last line without a line end", "25,0.9,100\n20,0.8,40", H + typical + two, 2, false},
    Reading{"a last line ending in a lone CR", "25,0.9,100\r", H + typical, 1, false},
    Reading{"only one CR of CRLF is the line end", "25,0.9\r\r\n", H + fieldsRow("25,\"0.9\r\",", 1, "2 fields"), 1, true},
    Reading{"a line number counts every line", "25,0.9,100\n\n25\n", H + typical + fieldsRow("25,,", 3, "1 field"), 2, true}),
    everyCut));

// The mark is skipped only as the very first bytes of the input. Cut short, or placed after any
// line, it is text, and the ambient field that holds it fails as a number.
INSTANTIATE_TEST_SUITE_P(ByteOrderMark, BatchReads, testing::Combine(testing::Values(
    Reading{"before the header", "\xef\xbb\xbf" "ambient,emissivity,inside\r\n25,0.9,100\r\n", H + typical, 1, false},
    Reading{"before a case", "\xef\xbb\xbf" "25,0.9,100\n", H + typical, 1, false},
    Reading{"alone", "\xef\xbb\xbf", H, 0, false},
    Reading{"before a blank line", "\xef\xbb\xbf\r\n25,0.9,100\n", H + typical, 1, false},
    Reading{"cut short, it is text", "\xef\xbb" "25,0.9,100\n", H + "\xef\xbb" "25,0.9,100" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains \xe2\x80\x9c\xef\xbf\xbd\xe2\x80\x9d (U+FFFD REPLACEMENT CHARACTER): type a decimal number such as 25, 0.9 or 1e2.\"\n", 1, true},
    Reading{"after a blank line, it is text, as in an entry", "\n\xef\xbb\xbf" "25,0.9,100\n", H + "\xef\xbb\xbf" "25,0.9,100" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains U+FEFF ZERO WIDTH NO-BREAK SPACE: type a decimal number such as 25, 0.9 or 1e2.\"\n", 1, true},
    Reading{"before a header after a blank line, it is text", " \r\n\xef\xbb\xbf" "ambient,emissivity,inside\r\n", H + "\xef\xbb\xbf" "ambient,emissivity,inside" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains U+FEFF ZERO WIDTH NO-BREAK SPACE: type a decimal number such as 25, 0.9 or 1e2.\"\n", 1, true},
    Reading{"on a later line, it is text", "25,0.9,100\n\xef\xbb\xbf" "20,0.8,40\n", H + typical + "\xef\xbb\xbf" "20,0.8,40" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains U+FEFF ZERO WIDTH NO-BREAK SPACE: type a decimal number such as 25, 0.9 or 1e2.\"\n", 2, true}),
    everyCut));

// Lines of spaces and tabs are skipped and count as no case. A CR is blank only as a line's end or
// as the input's last byte, and commas make a line that is otherwise blank into a case.
INSTANTIATE_TEST_SUITE_P(BlankLines, BatchReads, testing::Combine(testing::Values(
    Reading{"empty lines", "\n\n25,0.9,100\n\n", H + typical, 1, false},
    Reading{"spaces and tabs", " \n\t\n \t \n25,0.9,100\n", H + typical, 1, false},
    Reading{"CRLF after nothing or blanks", "\r\n \t\r\n25,0.9,100\r\n\r\n", H + typical, 1, false},
    Reading{"a blank last line without a line end", "25,0.9,100\n \t", H + typical, 1, false},
    Reading{"a lone CR as the last line", "25,0.9,100\n\r", H + typical, 1, false},
    Reading{"only blank lines", "\n \r\n\t\n", H, 0, false},
    Reading{"a CR between blanks is text", " \r \n", H + fieldsRow("\" \r \",,", 1, "1 field"), 1, true},
    Reading{"a blank between fields is not a blank line", " , , \n", H + " , , " + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) is not a number: type a decimal number such as 25, 0.9 or 1e2.\"\n", 1, true}),
    everyCut));

// A header is recognised only on the first line that is not blank. Names match in any ASCII case
// with blanks trimmed, Unicode spaces included, and may come in any order among extra columns.
// Every later line must then have as many fields as the header.
INSTANTIATE_TEST_SUITE_P(Header, BatchReads, testing::Combine(testing::Values(
    Reading{"then cases", "ambient,emissivity,inside\n25,0.9,100\n", H + typical, 1, false},
    Reading{"alone", "ambient,emissivity,inside\n", H, 0, false},
    Reading{"with blanks around its names", " ambient\t, emissivity ,inside \n25,0.9,100\n", H + typical, 1, false},
    Reading{"quoted", "\"ambient\",\"emissivity\",\" inside\"\n25,0.9,100\n", H + typical, 1, false},
    Reading{"after a case, it is a case", "25,0.9,100\nambient,emissivity,inside\n", H + typical + "ambient,emissivity,inside" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains \xe2\x80\x9c" "a\xe2\x80\x9d: type a decimal number such as 25, 0.9 or 1e2.\"\n", 2, true},
    Reading{"in capitals", "AMBIENT,EMISSIVITY,INSIDE\n25,0.9,100\n", H + typical, 1, false},
    Reading{"in mixed case", "Ambient,Emissivity,inSide\n25,0.9,100\n", H + typical, 1, false},
    Reading{"after blank lines", "\n \t\r\n\nambient,emissivity,inside\n25,0.9,100\n", H + typical, 1, false},
    Reading{"after a mark and a blank line", "\xef\xbb\xbf\r\n Ambient , Emissivity , Inside\r\n25,0.9,100\r\n", H + typical, 1, false},
    Reading{"after a line that is not blank, it is a case", "25,0.9\nambient,emissivity,inside\n", H + fieldsRow("25,0.9,", 1, "2 fields") + "ambient,emissivity,inside" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains \xe2\x80\x9c" "a\xe2\x80\x9d: type a decimal number such as 25, 0.9 or 1e2.\"\n", 2, true},
    Reading{"a letter outside ASCII is not a case of one", "ambient,emissivity,\xc4\xb0nside\n", H + "ambient,emissivity,\xc4\xb0nside" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains \xe2\x80\x9c" "a\xe2\x80\x9d: type a decimal number such as 25, 0.9 or 1e2.\"\n", 1, true},
    Reading{"with a fourth name, it names the columns", "ambient,emissivity,inside,x\n25,0.9,100,note\n", H + typical, 1, false},
    Reading{"in another order", "inside,ambient,emissivity\n100,25,0.9\n", H + typical, 1, false},
    Reading{"among notes, in any case and with blanks", "note, Inside ,AMBIENT,\"x,y\",emissivity\nfirst,100,25,\"a, b\",0.9\n", H + typical, 1, false},
    Reading{"a name twice: no column is read", "ambient,emissivity,inside,inside\n25,0.9,100,7\n", "", 0, false},
    Reading{"no-break and other Unicode spaces around its names", "\xc2\xa0" "ambient\xc2\xa0,\xe2\x80\x83" "emissivity,inside\xe2\x80\xaf\xe3\x80\x80\n25,0.9,100\n", H + typical, 1, false},
    Reading{"a zero-width space is no blank", "ambient\xe2\x80\x8b,emissivity,inside\n", H + "ambient\xe2\x80\x8b,emissivity,inside" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains \xe2\x80\x9c" "a\xe2\x80\x9d: type a decimal number such as 25, 0.9 or 1e2.\"\n", 1, true},
    Reading{"a line short of the header's columns", "note,inside,ambient,emissivity\nx,100,25\n", H + "25,,100" + failedResults + "\"Line 2 has 3 fields, not 4 as its header has: write the ambient temperature, the emissivity and the inside temperature in the columns the header names.\"\n", 1, true},
    Reading{"three fields under a header of four", "ambient,emissivity,inside,note\n25,0.9,100\n", H + "25,0.9,100" + failedResults + "\"Line 2 has 3 fields, not 4 as its header has: write the ambient temperature, the emissivity and the inside temperature in the columns the header names.\"\n", 1, true},
    Reading{"with a name misspelt, it is a case", "ambient,emisivity,inside\n", H + "ambient,emisivity,inside" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains \xe2\x80\x9c" "a\xe2\x80\x9d: type a decimal number such as 25, 0.9 or 1e2.\"\n", 1, true}),
    everyCut));

// A header that names an input column twice leaves no way to tell which column is meant:
// the input is refused before any row, however it arrives, and nothing after it is read.
struct Refused {
    const char* why;
    std::string input;
    std::string refusal;
};

void PrintTo(const Refused& c, std::ostream* os)
{
    *os << c.why << ": " << shown(c.input);
}

// Each parameter is a header that the batch must refuse.
class BatchRefuses : public testing::TestWithParam<Refused> {};

TEST_P(BatchRefuses, AHeaderThatNamesAColumnTwice)
{
    const Refused& c = GetParam();
    // The input is fed whole, a byte at a time and in 7-byte pieces, so the refusal is found
    // whether the header arrives in one piece or split.
    for (std::size_t size : {c.input.size(), std::size_t{1}, std::size_t{7}}) {
        std::string out;
        cli::Batch batch(Format::Csv, [&out](std::string_view chunk) {
            out += chunk;
            return true;
        });
        bool fed = true;
        // Feeding stops as soon as feed() returns false.
        for (std::size_t at = 0; at < c.input.size() && fed; at += size)
            fed = batch.feed(std::string_view(c.input).substr(at, size));
        // finish() still reports success after a refusal, while nothing at all, not even H,
        // reaches the sink and no case is counted.
        EXPECT_TRUE(batch.finish()) << "in pieces of " << size;
        EXPECT_EQ(batch.refusal(), c.refusal) << "in pieces of " << size;
        EXPECT_EQ(out, "") << "in pieces of " << size;
        EXPECT_EQ(batch.cases(), 0u) << "in pieces of " << size;
    }
}

// The line defaults to 1. The case with blank lines before its header passes 3.
std::string twice(const char* column, int line = 1)
{
    return "Line " + std::to_string(line) + " names the column " + column
           + " twice: a header names each of ambient, emissivity and inside once, so that every "
             "case is read from the column meant.";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Header, BatchRefuses, testing::Values(
    Refused{"the first name twice", "ambient,ambient,emissivity,inside\n25,25,0.9,100\n", twice("ambient")},
    Refused{"in another case and with blanks", "inside,emissivity, Ambient ,AMBIENT\n", twice("ambient")},
    Refused{"quoted, after blank lines", "\n \r\n\"emissivity\",inside,ambient,\"emissivity\"\r\n", twice("emissivity", 3)},
    Refused{"with a name missing as well", "inside,inside,ambient\n25,0.9,100\n", twice("inside")},
    Refused{"the last line, without a line end", "ambient,emissivity,inside,inside", twice("inside")},
    Refused{"after a mark", "\xef\xbb\xbf" "ambient,emissivity,emissivity,inside\n", twice("emissivity")}));
// clang-format on

// A sink that fails having taken `taken` bytes of the rows: what reached it is counted in
// whole rows, the header is none, and bytes past the last line end are a row cut short.
struct Taken {
    std::size_t taken;
    std::uint64_t rows;
    bool cut;
};

void PrintTo(const Taken& c, std::ostream* os)
{
    *os << c.taken << " bytes";
}

class BatchWhoseSinkFails : public testing::TestWithParam<Taken> {};

TEST_P(BatchWhoseSinkFails, CountsTheWholeRowsThatReachedIt)
{
    const Taken& c = GetParam();
    // This sink rejects every chunk, yet feed() is expected to succeed, and the failure is
    // expected to show only in finish().
    cli::Batch batch(Format::Csv, [](std::string_view) { return false; });
    EXPECT_TRUE(batch.feed("25,0.9,100\n20,0.8,40\n"));
    EXPECT_FALSE(batch.finish());
    // rowsTaken and cutShort convert a byte count taken by the sink into whole rows: with H.size()
    // + typical.size() + 5 bytes, one row arrived whole and five bytes of the next make it cut
    // short.
    EXPECT_EQ(batch.rowsTaken(c.taken), c.rows);
    EXPECT_EQ(batch.cutShort(c.taken), c.cut);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Csv, BatchWhoseSinkFails, testing::Values(
    Taken{0, 0, false},
    Taken{10, 0, true},
    Taken{H.size(), 0, false},
    Taken{H.size() + 1, 0, true},
    Taken{H.size() + typical.size() - 1, 0, true},
    Taken{H.size() + typical.size(), 1, false},
    Taken{H.size() + typical.size() + 5, 1, true},
    Taken{H.size() + typical.size() + two.size(), 2, false}));
// clang-format on

struct Flushed {
    const char* why;
    Format format;
    std::string input;
    std::string flushed;  // what the sink has after feed() and flush()
    std::string finished; // and after finish()
};

void PrintTo(const Flushed& c, std::ostream* os)
{
    *os << c.why << ": " << shown(c.input);
}

// A run that fails to read after these bytes must not have written a lone header.
class BatchFlush : public testing::TestWithParam<Flushed> {};

// flush() sends nothing until a whole row exists, so a run that fails after only a header, blank
// lines or an unended line has written nothing. finish() then writes the header alone, or with the
// last row. JSON has no header and writes nothing without rows.
TEST_P(BatchFlush, WritesTheHeaderOnlyWithARowOrAtTheEnd)
{
    const Flushed& c = GetParam();
    std::string out;
    cli::Batch batch(c.format, [&out](std::string_view chunk) {
        out += chunk;
        return true;
    });
    EXPECT_EQ(out, "") << "before any input";
    batch.feed(c.input);
    batch.flush();
    EXPECT_EQ(out, c.flushed) << "after flush()";
    batch.finish();
    EXPECT_EQ(out, c.finished) << "after finish()";
}

// The typical case in JSON: the input fields echoed as strings, the results as numbers, and an
// empty error.
const std::string typicalJson =
    "{\"ambient\":\"25\",\"emissivity\":\"0.9\",\"inside\":\"100\",\"Ts_out\":74.91,"
    "\"Q_total\":500.81,\"Q_cond\":1.5,\"Q_conv\":193.85,\"Q_rad\":305.46,"
    "\"share_cond\":0.003,\"share_conv\":0.3871,\"share_rad\":0.6099,"
    "\"h_nc\":3.88,\"h_rad\":6.12,\"passes\":1,\"Q_wall\":250.9,"
    "\"Ts_balance\":60.97,\"Q_balance\":390.29,\"notice\":\"The iteration stopped "
    "after 1 pass at 74.91 °C, where the wall conducts 250.9 W and the surface gives off 500.81 W; "
    "the wall's energy balance closes at 60.97 °C with 390.29 W.\",\"error\":\"\"}\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Header, BatchFlush, testing::Values(
    Flushed{"no input", Format::Csv, "", "", H},
    Flushed{"only the input's header", Format::Csv, "ambient,emissivity,inside\n", "", H},
    Flushed{"only blank lines", Format::Csv, "\n \r\n\t\n", "", H},
    Flushed{"a line without its end is no row yet", Format::Csv, "25,0.9,100", "", H + typical},
    Flushed{"a row: the header goes with it", Format::Csv, "25,0.9,100\n", H + typical, H + typical},
    Flushed{"a row and a line not ended", Format::Csv, "ambient,emissivity,inside\n25,0.9,100\n20,0.8,40", H + typical, H + typical + two},
    Flushed{"tsv likewise", Format::Tsv, "", "", "ambient\temissivity\tinside\tTs_out\tQ_total\tQ_cond\tQ_conv\tQ_rad\tshare_cond\tshare_conv\tshare_rad\th_nc\th_rad\tpasses\tQ_wall\tTs_balance\tQ_balance\tnotice\terror\n"},
    Flushed{"json has no header", Format::Json, "25,0.9,100\n", typicalJson, typicalJson},
    Flushed{"json with no rows writes nothing", Format::Json, "ambient,emissivity,inside\n", "", ""}));
// clang-format on

// A case padded with blanks to `bytes` bytes before its line end, and its row: the
// inside temperature is echoed with its blanks.
std::string paddedCase(std::size_t bytes)
{
    // "25,0.9," is 7 bytes and "100" is 3, so bytes - 10 spaces make the line exactly `bytes`
    // long; paddedCase(12) is "25,0.9,  100". `bytes` must be at least 10.
    return "25,0.9," + std::string(bytes - 10, ' ') + "100";
}

std::string paddedRow(std::size_t bytes)
{
    // typical is taken from its eleventh byte on, so the result columns follow the padded echo in
    // place of the 10-byte unpadded "25,0.9,100".
    return paddedCase(bytes) + typical.substr(10);
}

constexpr std::size_t limit = cli::maxLineBytes;

// Megabytes each: made when the case runs, not when every test process starts.
struct LongReading {
    const char* why;
    // Function pointers: a string of megabytes is built only when its case runs.
    std::string (*input)();
    std::string (*expected)();
    std::uint64_t cases;
    bool anyFailed;
};

void PrintTo(const LongReading& c, std::ostream* os)
{
    *os << c.why;
}

class BatchReadsLongLines : public testing::TestWithParam<std::tuple<LongReading, Pieces>> {};

TEST_P(BatchReadsLongLines, CountsTheLineWithoutItsEnd)
{
    const auto& [made, pieces] = GetParam();
    // The generated input and output are gathered into a Reading, so this test reads its fields
    // the same way BatchReads does.
    const Reading c{made.why, made.input(), made.expected(), made.cases, made.anyFailed};
    Fed fed;
    switch (pieces) {
    case Pieces::AtOnce: fed = feedCut(c.input, {}); break;
    case Pieces::OneByteAtATime: fed = feedInPiecesOf(c.input, 1); break;
    // Here EveryCutInTwo feeds 64 KiB pieces, since cutting a multi-megabyte input at every offset
    // would run the batch millions of times.
    case Pieces::EveryCutInTwo: fed = feedInPiecesOf(c.input, 64 * 1024); break;
    }
    // The rows are megabytes long: say where they differ rather than print them.
    const auto differ = std::mismatch(fed.out.begin(), fed.out.end(), c.expected.begin(),
                                      c.expected.end());
    // The check compares with == rather than EXPECT_EQ, so a failure reports sizes and a 60-byte
    // excerpt instead of megabytes of text.
    EXPECT_TRUE(fed.out == c.expected)
        << "output of " << fed.out.size() << " bytes, expected " << c.expected.size()
        << "; they differ at byte " << (differ.first - fed.out.begin()) << ": got \""
        << shown(std::string_view(fed.out).substr(differ.first - fed.out.begin(), 60))
        << "\", expected \""
        << shown(std::string_view(c.expected).substr(differ.second - c.expected.begin(), 60))
        << "\"";
    EXPECT_EQ(fed.cases, c.cases);
    EXPECT_EQ(fed.anyFailed, c.anyFailed);
}

// Fed at once, in the 64 KiB pieces the program reads, and a byte at a time.
const auto longPieces = testing::Values(Pieces::AtOnce, Pieces::EveryCutInTwo,
                                        Pieces::OneByteAtATime);

// clang-format off
INSTANTIATE_TEST_SUITE_P(AroundTheLimit, BatchReadsLongLines, testing::Combine(testing::Values(
    LongReading{"a byte short of the limit", [] { return std::string(paddedCase(limit - 1) + "\n20,0.8,40\n"); }, [] { return std::string(H + paddedRow(limit - 1) + two); }, 2, false},
    LongReading{"at the limit", [] { return std::string(paddedCase(limit) + "\n20,0.8,40\n"); }, [] { return std::string(H + paddedRow(limit) + two); }, 2, false},
    LongReading{"a byte past the limit", [] { return std::string(paddedCase(limit + 1) + "\n20,0.8,40\n"); }, [] { return std::string(H + overlongRow(1) + two); }, 2, true},
    LongReading{"past the limit as the last line, without a line end", [] { return std::string("20,0.8,40\n" + paddedCase(limit + 1)); }, [] { return std::string(H + two + overlongRow(2)); }, 2, true},
    LongReading{"at the limit, with CRLF: the CR is not counted", [] { return std::string(paddedCase(limit) + "\r\n20,0.8,40\r\n"); }, [] { return std::string(H + paddedRow(limit) + two); }, 2, false},
    LongReading{"a byte past the limit, with CRLF", [] { return std::string(paddedCase(limit + 1) + "\r\n20,0.8,40\r\n"); }, [] { return std::string(H + overlongRow(1) + two); }, 2, true},
    LongReading{"at the limit, with CR as the last line's end", [] { return std::string("20,0.8,40\n" + paddedCase(limit) + "\r"); }, [] { return std::string(H + two + paddedRow(limit)); }, 2, false},
    LongReading{"at the limit after a byte-order mark: the mark is not counted", [] { return std::string("\xef\xbb\xbf" + paddedCase(limit) + "\r\n"); }, [] { return std::string(H + paddedRow(limit)); }, 1, false},
    LongReading{"a byte past the limit after a byte-order mark", [] { return std::string("\xef\xbb\xbf" + paddedCase(limit + 1) + "\n"); }, [] { return std::string(H + overlongRow(1)); }, 1, true},
    LongReading{"a blank line past the limit is blank", [] { return std::string(std::string(limit + 1, ' ') + "\n20,0.8,40\n"); }, [] { return std::string(H + two); }, 1, false},
    LongReading{"a blank line of tabs and spaces twice the limit, with CRLF", [] { return std::string("20,0.8,40\r\n" + std::string(limit, '\t') + std::string(limit, ' ') + "\r\n25\r\n"); }, [] { return std::string(H + two + fieldsRow("25,,", 3, "1 field")); }, 2, true},
    LongReading{"a blank last line past the limit, without a line end", [] { return std::string("20,0.8,40\n" + std::string(limit + 7, ' ')); }, [] { return std::string(H + two); }, 1, false},
    LongReading{"a CR inside a blank line past the limit makes it a long line", [] { return std::string(std::string(limit, ' ') + "\r " + "\n"); }, [] { return std::string(H + overlongRow(1)); }, 1, true},
    LongReading{"a long line is not blank for a blank start", [] { return std::string(std::string(limit + 1, ' ') + "x\n"); }, [] { return std::string(H + overlongRow(1)); }, 1, true},
    LongReading{"a long blank line before the header", [] { return std::string(std::string(limit + 1, ' ') + "\nambient,emissivity,inside\n20,0.8,40\n"); }, [] { return std::string(H + two); }, 1, false},
    LongReading{"a long first line takes the header's place", [] { return std::string(std::string(limit + 5, '1') + "\nambient,emissivity,inside\n"); }, [] { return std::string(H + overlongRow(1) + "ambient,emissivity,inside" + failedResults + "\"Ambient Temprature, T\xe2\x88\x9e (\xc2\xb0" "C) contains \xe2\x80\x9c" "a\xe2\x80\x9d: type a decimal number such as 25, 0.9 or 1e2.\"\n"); }, 2, true},
    LongReading{"the lines around a long one keep their numbers", [] { return std::string("25\n" + std::string(limit + 5, '1') + "\n25,0.9\n"); }, [] { return std::string(H + fieldsRow("25,,", 1, "1 field") + overlongRow(2) + fieldsRow("25,0.9,", 3, "2 fields")); }, 3, true}),
    longPieces));
// clang-format on

// The batch's own output, header and all, read back: every case row comes out as it went in.
TEST(BatchReadsItsOwnOutput, RowForRow)
{
    // Seven cases, among them a quoted field and one that fails; 25,x,100 is the failing one.
    const std::string cases = "25,0.9,100\n20,0.8,40\n\"-10\",0.9,20\n0.001,0.9,0\n25,0.9,10\n"
                              "400,0.4,1025\n25,x,100\n";
    const Fed first = feedCut(cases, {});
    ASSERT_EQ(first.cases, 7u);
    // The output's first line is read as a header naming ambient, emissivity and inside among the
    // result columns, so each row's echoed inputs give the same row again. The failing row fails
    // again, which sets anyFailed.
    const Fed again = feedCut(first.out, {});
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(again.cases, 7u);
    EXPECT_TRUE(again.anyFailed);
}

// Every kind of line in one input: the output fed a byte at a time is the output fed at once.
INSTANTIATE_TEST_SUITE_P(
    Mixed, BatchReads,
    testing::Combine(
        testing::Values(Reading{"mark, header, CRLF, blanks, quotes and faults",
                                "\xef\xbb\xbf"
                                "ambient,emissivity,inside\r\n\r\n\"25\",\"0.9\",\"100\"\r\n "
                                "\t\n25,\"0.9,100\n-182,0.9,20\n\"25\"x,1,2\n20,0.8,40",
                                H + typical + "25,," + failedResults
                                    + "Line 5 has a quote that is not closed: a quoted field ends "
                                      "with a quote on its own line.\n"
                                    + "-182,0.9,20,,,,,,,,,,,,,-74.95,949.47,,"
                                    + "The film temperature came to exactly 0 K and cannot be "
                                      "divided by: change the ambient temperature; the wall's "
                                      "energy balance closes at -74.95 °C with 949.47 W through "
                                      "the wall.\n"
                                    + ",," + failedResults
                                    + "Line 7 has text after the closing quote of a field: a comma "
                                      "or the line's end must follow it.\n"
                                    + two,
                                5, true}),
        everyCut));
// clang-format on

} // namespace
