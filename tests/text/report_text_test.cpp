#include "text/report_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

struct PowerCase {
    model::ShownNumber value;
    const char* text;
};

// Four significant digits, rounded as decimal text rounds, the exponent as a power of ten.
const PowerCase powerCases[] = {
    {3056619395.124621, "3.057 × 10⁹"},  // the Grashof number of 25, 0.9, 100
    {2170199770.5384808, "2.170 × 10⁹"}, // a kept zero is one of the four digits
    {145.0, "1.450 × 10²"},              // a Nusselt number
    {9999.5, "1.000 × 10⁴"},             // rounding carries into the exponent
    {1.2345, "1.234"},                   // its binary value lies below the tie; no power 10⁰
    {-0.00120, "−1.200 × 10⁻³"},         // negative values and exponents
    {1e-300, "1.000 × 10⁻³⁰⁰"},          // every digit of the exponent raised
    {1.7976931348623157e308, "1.798 × 10³⁰⁸"},
};

TEST(ReportText, DimensionlessFiguresToFourDigitsAndAPowerOfTen)
{
    for (const PowerCase& c : powerCases)
        EXPECT_EQ(text::report::powerOfTenText(c.value), c.text) << c.text;
}

TEST(ReportText, ZerosAndNonFiniteFiguresAsTheWindowWritesThem)
{
    EXPECT_EQ(text::report::powerOfTenText(model::ShownNumber::wholeZero()), "0");
    EXPECT_EQ(text::report::powerOfTenText(0.0), "0.0");
    EXPECT_EQ(text::report::powerOfTenText(-0.0), "-0.0");
    EXPECT_EQ(text::report::powerOfTenText(std::numeric_limits<double>::infinity()), "inf");
}

TEST(ReportText, SaysTheIterationStoppedNotThatItSettled)
{
    EXPECT_EQ(text::report::stoppedSentence(1),
              "After 1 pass the iteration stopped: its relative change fell below 0.05.");
    EXPECT_EQ(text::report::stoppedSentence(12),
              "After 12 passes the iteration stopped: its relative change fell below 0.05.");
}

} // namespace
