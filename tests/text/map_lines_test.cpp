/*
 * Checks the sentences, titles and file names that describe a map of one figure over two varied
 * inputs, built either from a MapRanges value or from case counts. Each test passes literal inputs
 * and compares the exact text, so any change of wording, order, thousands grouping or punctuation
 * in these functions must be matched here. Throughout, input numbers 0, 1 and 2 stand for ambient,
 * emissivity and inside.
 */
#include "text/map_lines.h"
#include "text/sweep_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using model::AbortReason;

// Across goes input 0 (ambient) from -150 to 50 and up goes input 2 (inside) from 30 to 200, while
// the third input, emissivity, stays at 0.9, as the expected texts below read it.
const text::MapRanges ranges{0, "-150", "50", 2, "30", "200", "0.9"};

TEST(MapLines, NameTheMapsInputsTheFixedOneFirst)
{
    const std::string inputs = text::mapInputs(ranges);
    // The fixed input leads, then the across range, then the up range; the file name further down
    // puts across, up and fixed in that order instead.
    EXPECT_EQ(inputs, "emissivity 0.9, ambient from -150 to 50 across, inside from 30 to 200 up");
    // Empty text fields read as "(empty)" rather than dropping out, both for the fixed value and
    // for a range end.
    EXPECT_EQ(text::mapInputs({1, "0", "1", 0, "", "45", ""}),
              "inside (empty), emissivity from 0 to 1 across, ambient from (empty) to 45 up");
    EXPECT_EQ(text::mapTitle("Q_total (W)", inputs),
              "Map of Q_total (W): emissivity 0.9, ambient from -150 to 50 across, inside from 30 "
              "to 200 up");
    EXPECT_EQ(text::staleMapSentence(inputs),
              "The map is for emissivity 0.9, ambient from -150 to 50 across, inside from 30 to "
              "200 up; press Compute for the inputs as they stand.");
    EXPECT_EQ(text::mapFileName("Q_total", ranges),
              "map-Q_total-ambient--150-50-inside-30-200-emissivity-0.9");
    // A minus sign and an exponent stay in the name, while a space and a slash each become an
    // underscore.
    EXPECT_EQ(text::mapFileName("passes", {1, "0", "1", 0, "-1e2", "3 0", "1/2"}),
              "map-passes-emissivity-0-1-ambient--1e2-3_0-inside-1_2");
}

TEST(MapLines, SayHowFarAComputeCameAndWhatHasNoAnswer)
{
    EXPECT_EQ(text::mapProgressText(1234, 40000), "Solved 1,234 of 40,000 cases");
    // The inputs text is kept exactly as given, with only a closing period added after it.
    EXPECT_EQ(text::mapCancelledSentence(1234, 40000, "emissivity 0.9, …"),
              "Compute cancelled after 1,234 of 40,000 cases; the map is still for emissivity "
              "0.9, ….");
    // Empty inputs text means no map was ever made, so the sentence says so instead of naming
    // inputs.
    EXPECT_EQ(text::mapCancelledSentence(0, 4, ""),
              "Compute cancelled after 0 of 4 cases; there is no map yet.");
    EXPECT_EQ(text::mapFailureLine(40000, {}), "All 40,000 cases have an answer.");
    // The failing total, 1,234, is the sum of the reason counts, and the reasons are listed in the
    // order given.
    EXPECT_EQ(text::mapFailureLine(40000, {{AbortReason::NoConvectionCorrelation, 1000},
                                           {AbortReason::DidNotSettle, 234}}),
              "1,234 of 40,000 cases have no answer: 1,000 no convection correlation, 234 did "
              "not settle");
    // A single failure takes "has" instead of "have".
    EXPECT_EQ(text::mapFailureLine(4, {{AbortReason::SurfaceOutOfRange, 1}}),
              "1 of 4 cases has no answer: 1 surface outside the air-to-inside range");
    // The refused entry is echoed exactly as typed, while the bounds are the numbers passed.
    EXPECT_EQ(text::countRefusedSentence("Steps across", "600", 2, 500),
              "Steps across must be a whole number from 2 to 500; 600 is refused.");
}

TEST(MapLines, SayWhatAMapOrAComputeCannotDo)
{
    // Input 2 is named inside, so when both axes are set to the same input it is named once.
    EXPECT_EQ(text::sameInputsSentence(2),
              "A map varies two different inputs: inside cannot go both across and up.");
    EXPECT_EQ(text::tooNarrowToTickSentence(), "too narrow a range to mark");
    EXPECT_EQ(text::noThreadSentence(),
              "The compute stopped: a thread to solve its cases on could not be started. Close "
              "some programs, then compute again.");
    EXPECT_EQ(text::noMemorySentence(),
              "The compute stopped: its cases need more memory than there is. Compute fewer of "
              "them, or close some programs, then compute again.");
}

TEST(MapLines, ReadACaseAndSayWhereItWent)
{
    const std::array<std::string, 3> fields{"25.0", "0.9", "100"};
    // Fields are in ambient, emissivity, inside order, and each name is joined to its text with "
    // = ".
    const std::string head = text::caseInputs(fields);
    EXPECT_EQ(head, "ambient = 25.0, emissivity = 0.9, inside = 100");
    // An empty unit is dropped together with its space, so share_cond and passes end at their
    // values.
    EXPECT_EQ(text::readoutLine(head, {{"Ts_out", "74.91", "°C"},
                                       {"share_cond", "0.003", ""},
                                       {"passes", "1", ""}}),
              "ambient = 25.0, emissivity = 0.9, inside = 100: Ts_out = 74.91 °C, share_cond = "
              "0.003, passes = 1");
    EXPECT_EQ(text::refusedReadoutLine(head, "The iteration did not settle."),
              "ambient = 25.0, emissivity = 0.9, inside = 100: The iteration did not settle.");
    EXPECT_EQ(text::caseOpenedSentence(fields),
              "The main window's entries now hold ambient 25.0, emissivity 0.9, inside 100; "
              "press SOLVE there to see the case.");
}

TEST(MapLines, NameAGapsRangeAndCause)
{
    EXPECT_EQ(text::gapSentence("ambient", "-150.0", "-25.0", 26,
                                AbortReason::NoConvectionCorrelation),
              "No answer from ambient -150.0 to -25.0 (26 points): no convection correlation.");
    // One point whose ends match reads "at" that value and gives no point count.
    EXPECT_EQ(text::gapSentence("ambient", "-20.0", "-20.0", 1, AbortReason::DidNotSettle),
              "No answer at ambient -20.0: did not settle.");
    EXPECT_EQ(text::logAxisSentence(1),
              "On the log axis 1 flow value at or below 0 W is not drawn.");
    // The count is grouped by thousands and the wording turns plural for any count other than one.
    EXPECT_EQ(text::logAxisSentence(2500),
              "On the log axis 2,500 flow values at or below 0 W are not drawn.");
}

} // namespace
