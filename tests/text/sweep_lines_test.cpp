/*
 * Checks the wording around a one-input sweep plot: its inputs text, title, stale and cancelled
 * sentences, progress and refusal lines, export failures and suggested file names. It also checks
 * groupedCount, the thousands grouping that the sweep, batch and report sentences share, out to
 * the extremes of signed and unsigned 64-bit values. Expected texts are exact, so any wording
 * change shows up here.
 */
#include "text/counts.h"
#include "text/failures.h"
#include "text/report_text.h"
#include "text/sweep_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>

namespace {

// The three fixed texts, in input order: ambient, emissivity, inside.
const std::array<std::string, 3> fixed{"25", "0.9", "100"};

TEST(SweepLines, NameThePlotsInputsTheVariedOneLast)
{
    // Fixed inputs come first in input order, skipping the varied one, which closes the text with
    // its range.
    EXPECT_EQ(text::sweepInputs(1, "0", "1", fixed),
              "ambient 25, inside 100, emissivity from 0 to 1");
    // The varied input's own fixed text is ignored, and an empty fixed text reads "(empty)".
    EXPECT_EQ(text::sweepInputs(0, "-150", "30", {"", "0.9", ""}),
              "emissivity 0.9, inside (empty), ambient from -150 to 30");
    EXPECT_EQ(text::sweepTitle("ambient 25, inside 100, emissivity from 0 to 1"),
              "Sweep: ambient 25, inside 100, emissivity from 0 to 1");
    EXPECT_EQ(text::stalePlotSentence("ambient 25, inside 100, emissivity from 0 to 1"),
              "The plot is for ambient 25, inside 100, emissivity from 0 to 1; press Compute "
              "for the inputs as they stand.");
}

TEST(SweepLines, SayHowFarACancelledComputeCame)
{
    EXPECT_EQ(text::cancelledSentence(1234, 10000,
                                      "ambient 25, inside 100, emissivity from 0 to 1"),
              "Compute cancelled after 1,234 of 10,000 points; the plot is still for ambient 25, "
              "inside 100, emissivity from 0 to 1.");
    // With empty inputs text there is no earlier plot, so the sentence says none exists yet.
    EXPECT_EQ(text::cancelledSentence(0, 50, ""),
              "Compute cancelled after 0 of 50 points; there is no plot yet.");
    EXPECT_EQ(text::sweepProgressText(999, 1000), "Solved 999 of 1,000 points");
    // The limit is grouped by thousands, but the refused entry is echoed exactly as typed.
    EXPECT_EQ(text::pointsRefusedSentence("20000", 2, 10000),
              "Points must be a whole number from 2 to 10,000; 20000 is refused.");
}

TEST(SweepLines, SayWhyAnExportIsNotWritten)
{
    EXPECT_EQ(text::exportWriteFailure("/tmp/missing/a.csv", "No such file or directory"),
              "Could not write /tmp/missing/a.csv: No such file or directory.");
    // A reason that already ends in a period gets no second one.
    EXPECT_EQ(text::exportWriteFailure("a.png", "Disk full."), "Could not write a.png: Disk full.");
}

TEST(SweepLines, GroupCountsByThousands)
{
    // INT64_MIN cannot be negated within int64, yet its grouping must still give every digit.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},
                                                          {999, "999"},
                                                          {1000, "1,000"},
                                                          {20000, "20,000"},
                                                          {1234567, "1,234,567"},
                                                          {-4200, "-4,200"},
                                                          {INT64_MIN,
                                                           "-9,223,372,036,854,775,808"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(text::groupedCount(count), text) << count;
    // UINT64_MAX lies past any signed 64-bit value, so groupedCount must take unsigned counts too.
    EXPECT_EQ(text::groupedCount(UINT64_MAX), "18,446,744,073,709,551,615");
    // The sentences of the batch and the report group theirs alike.
    EXPECT_EQ(text::fieldCountSentence(12345, 2).substr(0, 25), "Line 12,345 has 2 fields,");
    EXPECT_EQ(text::report::pageLine(1, 1200), "Page 1 of 1,200");
}

TEST(SweepLines, SuggestAFileNameOfThePlotsInputs)
{
    // Unlike the inputs text, the file name starts with the varied input and its range; the degree
    // sign below becomes two underscores, one for each byte of its UTF-8 form.
    EXPECT_EQ(text::sweepFileName(1, "0", "1", fixed),
              "sweep-emissivity-0-1-ambient-25-inside-100");
    // A sign and an exponent stay; a space, a slash and a degree sign do not; empty is said.
    EXPECT_EQ(text::sweepFileName(0, "-1e2", "3 0", {"", "0.9", "1/2°"}),
              "sweep-ambient--1e2-3_0-emissivity-0.9-inside-1_2__");
}

} // namespace
