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

// Each figure as the data table writes it: the classic wall's own texts unmarked, another
// value as its shortest decimal, an exponent as a power of ten, marked with the classic value.
TEST(ReportText, FiguresThatDifferFromTheClassicWallAreMarked)
{
    model::WallFigures figures;
    figures.R = 2.639;
    figures.nu = 1.589e-5;
    figures.T_surr = -5;
    figures.offset = 273.15;
    struct Want {
        model::Figure figure;
        const char* name;
        const char* value;
        const char* unit;
        const char* note;
    };
    const Want wants[] = {
        {model::Figure::R, "Wall resistance, per m² *", "2.639", "m²·K/W",
         "the classic wall's: 0.1"},
        {model::Figure::L, "Wall height", "1", "m", ""},
        {model::Figure::nu, "Kinematic viscosity of air *", "1.589 × 10⁻⁵", "m²/s",
         "the classic wall's: 1.623 × 10⁻⁵"},
        {model::Figure::T_surr, "Surroundings the wall radiates to *", "-5", "°C",
         "the classic wall's: the air's"},
        {model::Figure::offset, "Kelvin offset *", "273.15", "K", "the classic wall's: 273"},
    };
    for (const Want& w : wants) {
        const text::report::FigureRow row = text::report::figureRow(w.figure, figures);
        EXPECT_EQ(row.name, w.name);
        EXPECT_EQ(row.value, w.value) << w.name;
        EXPECT_EQ(row.unit, w.unit) << w.name;
        EXPECT_EQ(row.note, w.note) << w.name;
        EXPECT_EQ(row.differs, *w.note != '\0') << w.name;
    }
    // The classic wall's surroundings are the air's: no temperature, so no unit.
    const text::report::FigureRow air = text::report::figureRow(model::Figure::T_surr, {});
    EXPECT_EQ(air.value, "the air's");
    EXPECT_EQ(air.unit, "");
    EXPECT_FALSE(air.differs);
    // The classic viscosity as the model forms it reads as the classic text.
    EXPECT_EQ(text::report::figureRow(model::Figure::nu, {}).value, "1.623 × 10⁻⁵");
}

TEST(ReportText, KelvinLineOfTheBalanceGivesItsOffset)
{
    EXPECT_EQ(text::report::balanceKelvinLine(293.15, 313.15, 268.15, 273.15),
              "In kelvin, as the balance takes them (T = t + 273.15): T∞ = 293.15 K, Tin = "
              "313.15 K, Tsur = 268.15 K.");
}

} // namespace
