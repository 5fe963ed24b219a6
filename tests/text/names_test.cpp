#include "text/names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// An entry as the window captions it and as a sentence or a screen reader names it.
struct Named {
    int entry;
    const char* caption;
    const char* name;
};

void PrintTo(const Named& c, std::ostream* os)
{
    *os << "entry " << c.entry;
}

class EntryNames : public testing::TestWithParam<Named> {};

TEST_P(EntryNames, CaptionAndName)
{
    const Named& c = GetParam();
    EXPECT_STREQ(text::entryCaptions[c.entry - 1], c.caption);
    EXPECT_EQ(text::entryName(c.entry), c.name);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EachEntry, EntryNames, testing::Values(
    Named{1, "Ambient Temprature, T∞ (°C) :", "Ambient Temprature, T∞ (°C)"},
    Named{2, "Emissivity of the wall, ϵ:", "Emissivity of the wall, ϵ"},
    Named{3, "Ts_in(°C):", "Ts_in(°C)"}));
// clang-format on

TEST(EntryNames, NoOtherNumberHasAName)
{
    for (int entry : {-1, 0, 4})
        EXPECT_EQ(text::entryName(entry), "") << "entry " << entry;
}

} // namespace
