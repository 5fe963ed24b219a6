/*
 * Checks the UTF-8 routines of model. decodeUtf8 reads one character from the front of a text and
 * reports how many bytes it took, and each ill-formed byte becomes U+FFFD of size 1, so decoding
 * restarts at the very next byte. decodeUtf8Text applies that rule over a whole string. appendUtf8
 * writes the bytes the decoder accepts, at the first and last code point of each encoded length.
 */
#include "model/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

// Bytes at the front of a text and the one character they decode to.
struct Front {
    const char* why;
    std::string_view bytes;
    // The code point expected; size is the number of bytes of the front it should consume.
    char32_t c;
    std::size_t size;
};

// Gives each row its description in failure messages in place of a dump of its fields.
void PrintTo(const Front& f, std::ostream* os)
{
    *os << f.why;
}

class DecodesTheFront : public testing::TestWithParam<Front> {};

TEST_P(DecodesTheFront, ToOneCharacter)
{
    const Front& f = GetParam();
    const model::Utf8Character got = model::decodeUtf8(f.bytes);
    // Both sides are compared as unsigned numbers, so a mismatch prints as plain code point
    // values.
    EXPECT_EQ(static_cast<unsigned>(got.c), static_cast<unsigned>(f.c));
    EXPECT_EQ(got.size, f.size);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WellFormed, DecodesTheFront, testing::Values(
    Front{"ASCII, with more after it",         "7x",                  U'7',        1},
    Front{"NUL is a character too",            std::string_view("\0", 1), U'\0', 1},
    Front{"the last one-byte character",       "\x7F",                U'\x7F',     1},
    Front{"the first two-byte character",      "\xC2\x80",            U'\u0080',   2},
    Front{"a degree sign",                     "\xC2\xB0" "C",        U'\u00B0',   2},
    Front{"the last two-byte character",       "\xDF\xBF",            U'\u07FF',   2},
    Front{"the first three-byte character",    "\xE0\xA0\x80",        U'\u0800',   3},
    Front{"a minus sign",                      "\xE2\x88\x92" "5",    U'\u2212',   3},
    Front{"just below the surrogates",         "\xED\x9F\xBF",        U'\uD7FF',   3},
    Front{"just above the surrogates",         "\xEE\x80\x80",        U'\uE000',   3},
    Front{"a replacement character as typed",  "\xEF\xBF\xBD",        U'\uFFFD',   3},
    Front{"the first four-byte character",     "\xF0\x90\x80\x80",    U'\U00010000', 4},
    Front{"the last code point",               "\xF4\x8F\xBF\xBF",    U'\U0010FFFF', 4}));

// Each ill-formed byte stands alone for U+FFFD, so what follows it is read afresh.
INSTANTIATE_TEST_SUITE_P(IllFormed, DecodesTheFront, testing::Values(
    Front{"a lone continuation byte",          "\x80" "1",            U'\uFFFD',   1},
    Front{"an overlong two-byte form",         "\xC0\x80",            U'\uFFFD',   1},
    Front{"C1 can only be overlong",           "\xC1\xBF",            U'\uFFFD',   1},
    Front{"an overlong three-byte form",       "\xE0\x9F\xBF",        U'\uFFFD',   1},
    Front{"an overlong four-byte form",        "\xF0\x8F\xBF\xBF",    U'\uFFFD',   1},
    Front{"a high surrogate",                  "\xED\xA0\x80",        U'\uFFFD',   1},
    Front{"a low surrogate",                   "\xED\xBF\xBF",        U'\uFFFD',   1},
    Front{"beyond U+10FFFF",                   "\xF4\x90\x80\x80",    U'\uFFFD',   1},
    Front{"a lead byte no sequence has",       "\xF5\x80\x80\x80",    U'\uFFFD',   1},
    Front{"0xFF",                              "\xFF",                U'\uFFFD',   1},
    Front{"cut short by the text's end",       "\xE2\x88",            U'\uFFFD',   1},
    Front{"cut short by a character",          "\xE2" "5",            U'\uFFFD',   1},
    Front{"four bytes cut short at three",     "\xF0\x9F\x98",        U'\uFFFD',   1}));
// clang-format on

TEST(DecodesText, EachIllFormedByteAsOneReplacement)
{
    // The literal is split before "5" because "\x88" followed by 5 would be read as the one escape
    // \x885. Traced, E2 88 92 is U+2212, the E2 88 cut short by "5" gives two replacements, and
    // the overlong C0 AF gives two more.
    EXPECT_EQ(model::decodeUtf8Text("2\xE2\x88\x92\xE2\x88"
                                    "5\xC0\xAF"),
              std::u32string(U"2\u2212\uFFFD\uFFFD5\uFFFD\uFFFD"));
    // An empty text decodes to an empty string, with no replacement character.
    EXPECT_EQ(model::decodeUtf8Text(""), std::u32string());
}

// The encoder writes the bytes the decoder reads, at every length's edges.
class Encodes : public testing::TestWithParam<std::pair<char32_t, std::string_view>> {};

TEST_P(Encodes, TheBytesOfItsLength)
{
    const auto& [c, bytes] = GetParam();
    // Starting from "x" shows that appendUtf8 appends to what the string holds rather than
    // replacing it.
    std::string out = "x";
    model::appendUtf8(out, c);
    std::string expected = "x";
    expected += bytes;
    EXPECT_EQ(out, expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Edges, Encodes, testing::Values(
    std::pair{U'\x7F',        std::string_view("\x7F")},
    std::pair{U'\u0080',      std::string_view("\xC2\x80")},
    std::pair{U'\u07FF',      std::string_view("\xDF\xBF")},
    std::pair{U'\u0800',      std::string_view("\xE0\xA0\x80")},
    std::pair{U'\uFFFD',      std::string_view("\xEF\xBF\xBD")},
    std::pair{U'\U00010000',  std::string_view("\xF0\x90\x80\x80")},
    std::pair{U'\U0010FFFF',  std::string_view("\xF4\x8F\xBF\xBF")}));
// clang-format on

} // namespace
