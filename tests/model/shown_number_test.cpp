#include "model/shown_number.h"

#include "model/entry.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

namespace {

using model::formatShown;
using model::roundToPlaces;
using model::ShownNumber;
using model::TextLimit;

struct Shown {
    const char* why;
    ShownNumber x;
    const char* window;
    const char* standardOutput;
};

void PrintTo(const Shown& c, std::ostream* os)
{
    *os << c.why;
}

class FormatShown : public testing::TestWithParam<Shown> {};

TEST_P(FormatShown, WritesTheExactText)
{
    const Shown& c = GetParam();
    EXPECT_EQ(formatShown(c.x), c.window) << c.why;
    EXPECT_EQ(formatShown(c.x, TextLimit::Window), c.window) << c.why;
    EXPECT_EQ(formatShown(c.x, TextLimit::StandardOutput), c.standardOutput) << c.why;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SignedZero, FormatShown, testing::Values(
    Shown{"the whole-number zero is a bare digit", ShownNumber::wholeZero(), "0", "0"},
    Shown{"a double zero keeps its point", 0.0, "0.0", "0.0"},
    Shown{"a negative zero keeps its sign", -0.0, "-0.0", "-0.0"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Positional, FormatShown, testing::Values(
    Shown{"a whole double gets .0", 100.0, "100.0", "100.0"},
    Shown{"short fraction", 1.5, "1.5", "1.5"},
    Shown{"two places", 500.81, "500.81", "500.81"},
    Shown{"negative fraction", -2.25, "-2.25", "-2.25"},
    Shown{"small values stay positional", 0.0001, "0.0001", "0.0001"},
    Shown{"leading zeros after the point", 0.00123, "0.00123", "0.00123"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(SeventeenDigits, FormatShown, testing::Values(
    Shown{"a sum that needs 17 digits", 500.80999999999995, "500.80999999999995", "500.80999999999995"},
    Shown{"the classic inexact sum", 0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
    Shown{"of two equally short strings the nearer (not ...02) is written", 347.91 - 273,
          "74.91000000000003", "74.91000000000003"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Limits, FormatShown, testing::Values(
    Shown{"just below 1e16", 9999999999999998.0, "9999999999999998.0", "9999999999999998.0"},
    Shown{"1e16 is the standard-output limit", 1e16, "10000000000000000.0", "1e+16"},
    Shown{"the largest double below 1e17: its shortest digits, padded", 99999999999999984.0,
          "99999999999999980.0",
          "9.999999999999998e+16"},
    Shown{"1e17 is the window limit", 1e17, "1e+17", "1e+17"},
    Shown{"negative between the limits", -13539903259715156.0, "-13539903259715156.0",
          "-1.3539903259715156e+16"}));
// clang-format on

// Shortest digits fewer than the integer digits: zeros are padded, not the
// exact binary integer (40000000000000008, 77777777777777776) printed.
// clang-format off
INSTANTIATE_TEST_SUITE_P(PaddedBetweenLimits, FormatShown, testing::Values(
    Shown{"padded, not ...008", 4.000000000000001e16, "40000000000000010.0", "4.000000000000001e+16"},
    Shown{"padded, not ...776", 7.777777777777778e16, "77777777777777780.0", "7.777777777777778e+16"},
    Shown{"one digit padded", 2e16, "20000000000000000.0", "2e+16"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ExponentForm, FormatShown, testing::Values(
    Shown{"no fraction", 1e23, "1e+23", "1e+23"},
    Shown{"with a fraction", 5.0916391923398315e+23, "5.0916391923398315e+23", "5.0916391923398315e+23"},
    Shown{"three-digit exponent", -1.5e300, "-1.5e+300", "-1.5e+300"},
    Shown{"the largest double", 1.7976931348623157e308, "1.7976931348623157e+308",
          "1.7976931348623157e+308"}));
// clang-format on

struct Rounded {
    const char* why;
    ShownNumber x;
    int places;
    const char* text;
};

void PrintTo(const Rounded& c, std::ostream* os)
{
    *os << c.why;
}

class RoundToPlaces : public testing::TestWithParam<Rounded> {};

TEST_P(RoundToPlaces, RoundsTheExactBinaryValue)
{
    const Rounded& c = GetParam();
    EXPECT_EQ(formatShown(roundToPlaces(c.x, c.places)), c.text) << c.why;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ties, RoundToPlaces, testing::Values(
    Rounded{"2.675 is stored below the tie", 2.675, 2, "2.67"},
    Rounded{"an exact tie goes to the even digit", 0.125, 2, "0.12"},
    Rounded{"an exact tie goes to the even digit, upwards", 0.375, 2, "0.38"},
    Rounded{"1.115 is stored below the tie", 1.115, 2, "1.11"},
    Rounded{"2.5 to a whole number", 2.5, 0, "2.0"},
    Rounded{"3.5 to a whole number", 3.5, 0, "4.0"},
    Rounded{"four places, as the shares are shown", 0.0029951478604660453, 4, "0.003"},
    Rounded{"four places with all digits kept", 0.6099319103053055, 4, "0.6099"}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(SignAndSize, RoundToPlaces, testing::Values(
    Rounded{"a negative value rounding to zero keeps its sign", -0.001, 2, "-0.0"},
    Rounded{"a positive one does not gain a sign", 0.001, 2, "0.0"},
    Rounded{"large magnitudes are already whole", 1e300, 4, "1e+300"},
    Rounded{"past 2^53 nothing changes", -9007199254740993.0, 2, "-9007199254740992.0"},
    Rounded{"the whole-number zero stays whole", ShownNumber::wholeZero(), 2, "0"}));
// clang-format on

// Where rounding to the nearest whole of the scaled value could slip: halves on either side
// of zero, the largest double below a half, the scaled value just under 2^52, and products
// that round onto a tie the exact value lies beside.
// clang-format off
INSTANTIATE_TEST_SUITE_P(WholeOfTheScaled, RoundToPlaces, testing::Values(
    Rounded{"a half goes to the even zero", 0.5, 0, "0.0"},
    Rounded{"a negative half goes to the even zero and keeps its sign", -0.5, 0, "-0.0"},
    Rounded{"1.5 goes up to the even 2", 1.5, 0, "2.0"},
    Rounded{"-2.5 goes to the even -2", -2.5, 0, "-2.0"},
    Rounded{"the largest double below a half is no half", 0.49999999999999994, 0, "0.0"},
    Rounded{"a half just under 2^52 goes up to it", 4503599627370495.5, 0, "4503599627370496.0"},
    Rounded{"a half just under 2^52 goes down to the even", 4503599627370494.5, 0,
            "4503599627370494.0"},
    Rounded{"the same below zero", -4503599627370495.5, 0, "-4503599627370496.0"},
    Rounded{"two places scaled to a half under 2^52", 45035996273704.95, 2, "45035996273704.95"},
    Rounded{"two places scaled to 2^52 itself", 45035996273704.96, 2, "45035996273704.96"},
    Rounded{"four places scaled to a half under 2^52", 450359962737.04956, 4, "450359962737.0496"},
    Rounded{"5e-05 lies above the tie its product rounds onto", 5e-05, 4, "0.0001"},
    Rounded{"the same below zero", -5e-05, 4, "-0.0001"},
    Rounded{"0.005 lies above the tie", 0.005, 2, "0.01"},
    Rounded{"1.005 lies below the tie", 1.005, 2, "1.0"},
    Rounded{"0.015 lies below the tie", 0.015, 2, "0.01"},
    Rounded{"an exact tie of a large value goes to the even digit", 1234567.125, 2, "1234567.12"},
    Rounded{"one that is not exact lies above it", 1234567.135, 2, "1234567.14"}));
// clang-format on

TEST(RoundToPlaces, GivesTheDoubleNearestTheDecimal)
{
    EXPECT_EQ(roundToPlaces(347.9143, 2).value(), 347.91);
    EXPECT_EQ(roundToPlaces(-2.675, 2).value(), -2.67);
}

TEST(ShownNumber, ComparesNumericallyWithZero)
{
    const ShownNumber whole = ShownNumber::wholeZero();
    const ShownNumber negativeZero = -0.0;
    EXPECT_TRUE(whole == 0);
    EXPECT_TRUE(negativeZero == 0);
    EXPECT_FALSE(negativeZero < 0);
    EXPECT_TRUE(ShownNumber(-0.01) < 0);
    EXPECT_TRUE(whole.isWholeZero());
    EXPECT_FALSE(ShownNumber(0.0).isWholeZero());
    EXPECT_TRUE(std::signbit(negativeZero.value()));
}

// The seed of the random check: WALLHEAT_SEED when set, so a failure can be replayed.
std::uint64_t randomSeed()
{
    if (const char* given = std::getenv("WALLHEAT_SEED"))
        return std::stoull(given);
    return std::random_device{}();
}

// Any finite double, written for either place, reads back as the same bits.
TEST(FormatShown, ReadsBackBitEqualForRandomDoubles)
{
    const std::uint64_t seed = randomSeed();
    std::printf("random doubles from seed %llu; WALLHEAT_SEED=%llu replays them\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 bits(seed);
    int failures = 0;
    for (int i = 0; i < 1'000'000 && failures < 5; ++i) {
        const double x = std::bit_cast<double>(bits());
        if (!std::isfinite(x))
            continue;
        for (TextLimit limit : {TextLimit::Window, TextLimit::StandardOutput}) {
            const std::string text = formatShown(x, limit);
            const double back = model::readEntry(text);
            if (std::bit_cast<std::uint64_t>(back) != std::bit_cast<std::uint64_t>(x)) {
                ADD_FAILURE() << text << " read back as " << formatShown(back);
                ++failures;
            }
        }
    }
}

// Rounding as the decimal text does it: the exact binary value written to `places` digits,
// then read back.
double roundedByText(double x, int places)
{
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed,
                                       places);
    double back = 0;
    std::from_chars(text, written.ptr, back);
    return back;
}

// Doubles of every size a result takes, and those next to a decimal tie, where rounding
// without the text could go the wrong way.
double randomNearTie(std::mt19937_64& bits, int places)
{
    const double scale = std::pow(10.0, places);
    switch (bits() % 4) {
    case 0: // any size up to 2^52 once scaled
        return std::ldexp(static_cast<double>(bits() >> 11), static_cast<int>(bits() % 60) - 60)
               / scale;
    case 1: { // an exact binary tie: an odd number of halves of 10^-places
        const auto odd = static_cast<double>(2 * (bits() % 1'000'000'000) + 1);
        return std::ldexp(odd, -(places + 1));
    }
    default: { // a few units in the last place from a decimal tie
        const auto k = static_cast<double>(bits() % 1'000'000'000'000);
        const double tie = (k + 0.5) / scale;
        return std::bit_cast<double>(std::bit_cast<std::int64_t>(tie)
                                     + static_cast<std::int64_t>(bits() % 9) - 4);
    }
    }
}

// Every double rounds to the bits that writing and reading its decimal text gives.
TEST(RoundToPlaces, MatchesTheDecimalTextForRandomDoubles)
{
    const std::uint64_t seed = randomSeed();
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed) + "; WALLHEAT_SEED replays it");
    std::mt19937_64 bits(seed);
    int failures = 0;
    for (int i = 0; i < 2'000'000 && failures < 5; ++i) {
        const int places = static_cast<int>(bits() % 7);
        double x = randomNearTie(bits, places);
        if (bits() % 2)
            x = -x;
        const double rounded = roundToPlaces(x, places).value();
        const double expected = roundedByText(x, places);
        if (std::bit_cast<std::uint64_t>(rounded) != std::bit_cast<std::uint64_t>(expected)) {
            char given[32];
            *std::to_chars(given, given + sizeof given - 1, x).ptr = 0;
            ADD_FAILURE() << given << " to " << places << " places: " << formatShown(rounded)
                          << ", not " << formatShown(expected);
            ++failures;
        }
    }
}

// The shortest fixed notation of a double below 1e11, with ".0" where it has no point: the
// window's text there, found without formatShown.
std::string shortestFixed(double x)
{
    char fixed[64];
    const std::string_view shortest(
        fixed,
        static_cast<std::size_t>(
            std::to_chars(fixed, fixed + sizeof fixed, x, std::chars_format::fixed).ptr - fixed));
    return std::string(shortest) + (shortest.find('.') == std::string_view::npos ? ".0" : "");
}

// Below 1e11, the window's text is the shortest fixed notation of the double, with ".0"
// where that has no point: for rounded results and for any other double alike.
TEST(FormatShown, WritesTheShortestFixedDigitsBelow1e11)
{
    const std::uint64_t seed = randomSeed();
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed) + "; WALLHEAT_SEED replays it");
    std::mt19937_64 bits(seed);
    int failures = 0;
    for (int i = 0; i < 2'000'000 && failures < 5; ++i) {
        const int places = static_cast<int>(bits() % 7);
        const double size = std::ldexp(1.0, static_cast<int>(bits() % 64) - 27); // up to 6.9e10
        double x = std::uniform_real_distribution<double>(0, size)(bits);
        if (bits() % 4 != 0)
            x = roundToPlaces(x, places).value();
        if (bits() % 2)
            x = -x;
        const std::string expected = shortestFixed(x);
        for (TextLimit limit : {TextLimit::Window, TextLimit::StandardOutput}) {
            const std::string text = formatShown(x, limit);
            if (text != expected) {
                ADD_FAILURE() << text << ", not " << expected;
                ++failures;
            }
        }
    }
}

// Rounding and writing in one pass gives the bits the decimal text rounds to and the text of
// that double, after what the buffer held: near ties, at every size, of either sign.
TEST(AppendRounded, GivesTheRoundedBitsAndTheirTextForRandomDoubles)
{
    const std::uint64_t seed = randomSeed();
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed) + "; WALLHEAT_SEED replays it");
    std::mt19937_64 bits(seed);
    int failures = 0;
    for (int i = 0; i < 2'000'000 && failures < 5; ++i) {
        const int places = static_cast<int>(bits() % 7);
        double x = randomNearTie(bits, places);
        if (bits() % 8 == 0)
            x = std::ldexp(x, static_cast<int>(bits() % 40)); // past where a few places are exact
        if (bits() % 2)
            x = -x;
        std::string out = "a,";
        const double rounded = model::appendRounded(out, x, places).value();
        const double expected = roundedByText(x, places);
        const std::string text = "a,"
                                 + (std::abs(expected) < 1e11 ? shortestFixed(expected)
                                                              : formatShown(expected));
        if (std::bit_cast<std::uint64_t>(rounded) != std::bit_cast<std::uint64_t>(expected)
            || out != text) {
            ADD_FAILURE() << out << " to " << places << " places, not " << text;
            ++failures;
        }
    }
}

TEST(AppendRounded, KeepsWhatRoundToPlacesKeeps)
{
    struct Case {
        const char* why;
        ShownNumber x;
        int places;
        const char* text;
    };
    for (const Case& c : {
             Case{"a negative value rounding to zero keeps its sign", -0.001, 2, "-0.0"},
             Case{"the whole-number zero stays whole", ShownNumber::wholeZero(), 2, "0"},
             Case{"no places", 2.5, 0, "2.0"},
             Case{"negative places count as none", 3.5, -1, "4.0"},
             Case{"large magnitudes are already whole", 1e300, 4, "1e+300"},
             Case{"not a number", std::nan(""), 2, "nan"},
             Case{"infinity", -HUGE_VAL, 2, "-inf"},
         }) {
        std::string out;
        const ShownNumber rounded = model::appendRounded(out, c.x, c.places);
        EXPECT_EQ(out, c.text) << c.why;
        EXPECT_EQ(rounded.isWholeZero(), c.x.isWholeZero()) << c.why;
        EXPECT_EQ(formatShown(rounded), c.text) << c.why;
    }
}

} // namespace
