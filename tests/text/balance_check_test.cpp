/*
 * Tests what the user reads for a case solved from three entry texts by model::solveCase. It
 * covers the three check figures through text::shownCheckText, the notice sentences and the one
 * line made from them, and, for refused cases, the failure line. That line names where the energy
 * balance closes when it does. A last test checks the notice that the entries changed since the
 * last SOLVE.
 */
#include "text/balance_check.h"

#include "model/solve_case.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using text::CheckQuantity;

// A case, its check figures as shown (Q_wall, Ts_balance, Q_balance; empty where one does
// not apply), and what the user reads: the notices of a solved case, or the line of a
// refused one.
struct Checked {
    const char* ambient;
    const char* emissivity;
    const char* inside;
    const char* Q_wall;
    const char* Ts_balance;
    const char* Q_balance;
    std::vector<std::string> notices;
    // Null in every solved row, where no failure line is checked, and set in each refused row.
    const char* failure;
};

// Names a row by its three entries, since the struct has no label.
void PrintTo(const Checked& c, std::ostream* os)
{
    *os << c.ambient << ", " << c.emissivity << ", " << c.inside;
}

class CheckReads : public testing::TestWithParam<Checked> {};

TEST_P(CheckReads, AsWritten)
{
    const Checked& c = GetParam();
    // Each row starts from the entries as typed, so parsing, solving and wording are tested
    // together.
    const model::SolvedCase solved = model::solveCase(c.ambient, c.emissivity, c.inside);
    // Where a figure does not apply its text is empty: refused cases show no Q_wall, and cases at
    // or below 0 K or with emissivity -1 leave both balance figures blank.
    EXPECT_EQ(text::shownCheckText(CheckQuantity::Q_wall, solved), c.Q_wall);
    EXPECT_EQ(text::shownCheckText(CheckQuantity::Ts_balance, solved), c.Ts_balance);
    EXPECT_EQ(text::shownCheckText(CheckQuantity::Q_balance, solved), c.Q_balance);
    // Order matters: in the 400, 0.4, 440 row the iteration sentence comes before the out-of-range
    // one.
    EXPECT_EQ(text::noticeSentences(solved), c.notices);
    // noticeLine must be the sentences joined by single spaces with none in front; no notices give
    // an empty line, as in the 20, 0.8, 40 row.
    std::string joined;
    for (const std::string& sentence : c.notices)
        joined += (joined.empty() ? "" : " ") + sentence;
    EXPECT_EQ(text::noticeLine(solved), joined);
    // Only rows with a failure line reach this, and they must be unsolved before the wording is
    // compared.
    if (c.failure) {
        ASSERT_FALSE(solved.solved());
        EXPECT_EQ(text::failureLine(solved), c.failure);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Solved, CheckReads, testing::Values(
    Checked{"25", "0.9", "100", "250.9", "60.97", "390.29",
            {"The iteration stopped after 1 pass at 74.91 °C, where the wall conducts 250.9 W and the surface gives off 500.81 W; the wall's energy balance closes at 60.97 °C with 390.29 W."},
            nullptr},
    Checked{"25", "0.9", "1000", "250.9", "296.02", "7039.83",
            {"The iteration stopped after 1 pass at 974.91 °C, where the wall conducts 250.9 W and the surface gives off 9531.77 W; the wall's energy balance closes at 296.02 °C with 7039.83 W."},
            nullptr},
    Checked{"400", "0.4", "440", "-302.4", "409.81", "301.92",
            {"The iteration stopped after 3 passes at 470.24 °C, where the wall conducts -302.4 W and the surface gives off 2393.48 W; the wall's energy balance closes at 409.81 °C with 301.92 W.",
             "The surface lies 30.24 K above the inside, outside the range from the air to the inside, within the iteration's tolerance."},
            nullptr},
    Checked{"25", "0.9", "20", "-23.5", "22.16", "-21.59",
            {"The inside is colder than the air: heat flows into the wall, 21.59 W at the balance, and the flows shown count outward heat only."},
            nullptr},
    Checked{"25", "0.9", "24.99", "-0.4", "24.99", "-0.04",
            {"The inside is colder than the air: heat flows into the wall, 0.04 W at the balance, and the flows shown count outward heat only.",
             "The surface lies 0.03 K above the air, outside the range from the air to the inside, within the iteration's tolerance."},
            nullptr},
    Checked{"25", "1.5", "100", "352.9", "55.43", "445.66",
            {"The iteration stopped after 1 pass at 64.71 °C, where the wall conducts 352.9 W and the surface gives off 560.49 W; the wall's energy balance closes at 55.43 °C with 445.66 W.",
             "The emissivity 1.5 lies outside 0 to 1: no real surface has it."},
            nullptr},
    Checked{"25", "-1", "100", "-72.2", "", "",
            {"The emissivity -1 lies outside 0 to 1: no real surface has it.",
             "The surface lies 7.22 K above the inside, outside the range from the air to the inside, within the iteration's tolerance.",
             "The wall's energy balance does not close between the air and the inside: these results cannot be checked against it."},
            nullptr},
    Checked{"-273", "0.9", "20", "1549.6", "", "",
            {"The air or the inside lies at or below 0 K, where the wall's energy balance has no answer: these results cannot be checked against it."},
            nullptr},
    Checked{"20", "0.8", "40", "88.9", "31.19", "88.09", {}, nullptr}
));

// A refused case names where the balance closes when the entries were read and it does.
INSTANTIATE_TEST_SUITE_P(Refused, CheckReads, testing::Values(
    Checked{"-10", "0.9", "20", "", "6.96", "130.39", {},
            "No convection correlation applies: the ambient temperature lies between about −136 °C and just above 0 °C, where they do not. Change the ambient temperature; the wall's energy balance closes at 6.96 °C with 130.39 W through the wall."},
    Checked{"400", "0.4", "1025", "", "522.26", "5027.42", {},
            "The iteration settled at 1919.17 °C, outside the range from the air (400 °C) to the inside (1025 °C) in which the wall's surface must lie: these entries have no answer; the wall's energy balance closes at 522.26 °C with 5027.42 W through the wall."},
    Checked{"250", "0.9", "550", "", "311.13", "2388.7", {},
            "The iteration did not settle within 100,000 passes: try a lower inside or ambient temperature; the wall's energy balance closes at 311.13 °C with 2388.7 W through the wall."},
    Checked{"-150", "0.9", "-300", "", "", "", {},
            "The iteration settled at or below absolute zero, which is no answer: try a lower inside or ambient temperature."},
    Checked{"25", "x", "100", "", "", "", {},
            "Emissivity of the wall, ϵ contains “x”: type a decimal number such as 25, 0.9 or 1e2."}
));
// clang-format on

TEST(StaleNotice, NamesTheEntriesOfTheLastSolve)
{
    // The notice gives each entry's label with its value at the last SOLVE, in the order ambient,
    // emissivity, inside.
    EXPECT_EQ(text::staleNotice({"25", "0.9", "100"}),
              "The entries have changed since the last SOLVE: these results are for its entries "
              "(Ambient Temprature, T∞ (°C) = 25; Emissivity of the wall, ϵ = 0.9; Ts_in(°C) = "
              "100). Press SOLVE for the entries as they stand.");
}

} // namespace
