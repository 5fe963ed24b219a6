/*
 * Checks model::solveCase, which takes three entry texts (or WallInputs directly), iterates until
 * it settles, calls an optional hook once with the settled WallSolution, and then either forms the
 * flows or records an abort. The parameterised outcomes pin what the hook saw, the pass count, the
 * total flow and the abort reason. CaseBits writes every field of a result as hex bits, so two
 * results compare exactly, -0.0 and NaN payloads included. With it, solving from texts is checked
 * against solving from the doubles they read as. solveCases is checked against each case solved
 * alone.
 */
#include "model/solve_case.h"

#include "model/shown_number.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the one sequence hands back, and when its hook runs: once, as the
// iteration settles, whether or not the flows can then be formed.
struct Outcome {
    const char* why;
    // Entries are given as raw text, blanks included, as they would be typed.
    const char* ambient;
    const char* emissivity;
    const char* inside;
    std::vector<std::string> lines; // what the hook saw, as the surface line
    bool solved;
    const char* Qtotal; // formatShown of the total when solved
    int passes;         // of the settled iteration; 0 where none settled
    // Empty when solved; otherwise the reason solved.abort must report.
    std::optional<model::AbortReason> reason;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << o.why;
}

class SolvesACase : public testing::TestWithParam<Outcome> {};

TEST_P(SolvesACase, AndCallsItsHookOnceAsItSettles)
{
    const Outcome& o = GetParam();
    std::vector<std::string> lines;
    const model::SolvedCase solved =
        model::solveCase(o.ambient, o.emissivity, o.inside, [&](const model::WallSolution& s) {
            // The hook records the settled surface in °C: T2cal is in kelvin less 273, so a T2cal
            // of 347.91 is written "74.91000000000003".
            lines.push_back(model::formatShown(s.T2cal - 273, model::TextLimit::StandardOutput));
        });
    EXPECT_EQ(lines, o.lines);
    EXPECT_EQ(solved.solved(), o.solved);
    EXPECT_EQ(solved.flows.has_value(), o.solved);
    EXPECT_EQ(solved.abort.has_value(), !o.solved);
    // A solution exists exactly when the hook ran: a case refused after settling (no correlation)
    // keeps one, while a case refused before any line has none.
    EXPECT_EQ(solved.solution.has_value(), !o.lines.empty());
    // The pass count only means something where the iteration settled.
    if (solved.solution) {
        EXPECT_EQ(solved.solution->passes, o.passes);
    }
    if (o.solved) {
        EXPECT_EQ(model::formatShown(solved.flows->Qtotal), o.Qtotal);
    }
    if (solved.abort) {
        // Compared as optionals, so a missing reason would fail against the expected one.
        EXPECT_EQ(solved.abort->reason(), o.reason);
    }
}

using model::AbortReason;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SolvesACase, testing::Values(
    Outcome{"one pass",                 "25", "0.9", "100",   {"74.91000000000003"}, true,  "500.80999999999995", 1, {}},
    Outcome{"blanks around the entries", " 25 ", "0.9\t", "100", {"74.91000000000003"}, true, "500.80999999999995", 1, {}},
    Outcome{"the line, then no correlation", "0", "0.9", "20", {"20.0"},           false, "",  1, AbortReason::NoConvectionCorrelation},
    Outcome{"an entry that is no number", "25", "x", "100",   {},                     false, "",  0, AbortReason::EntryNotANumber},
    Outcome{"refused before any line",  "400", "0.4", "1025", {},                     false, "",  0, AbortReason::SurfaceOutOfRange}));
// clang-format on

TEST(SolvesACase, WithoutAHook)
{
    // Without a hook the same sequence runs and the result is unchanged.
    const model::SolvedCase solved = model::solveCase("10", "0.9", "59");
    ASSERT_TRUE(solved.solved());
    EXPECT_EQ(model::formatShown(solved.flows->Qtotal), "328.14");
    // inputs holds the doubles the entries read as, not the texts.
    EXPECT_EQ(solved.inputs.Tinf, 10);
    EXPECT_EQ(solved.inputs.Emi, 0.9);
    EXPECT_EQ(solved.inputs.Tin, 59);
}

// The flows' refusal says where the iteration ended, for its sentence.
TEST(SolvesACase, NoCorrelationKeepsWhereItSettled)
{
    // With 0 °C air and 20 °C inside, the settled values are in kelvin: the surface sits at the
    // inside's 293 after one pass.
    const model::SolvedCase solved = model::solveCase("0", "0.9", "20");
    ASSERT_TRUE(solved.abort);
    EXPECT_EQ(solved.abort->settled().T2cal, 293.0);
    EXPECT_EQ(solved.abort->settled().Tinf, 273.0);
    EXPECT_EQ(solved.abort->settled().Tin, 293.0);
    EXPECT_EQ(solved.abort->settled().passes, 1);
}

// Every field of a case as its bits, so that a -0.0 or a NaN's payload differing shows.
class CaseBits {
public:
    // Appends each field in a fixed order, with its name, so two texts are equal only when the
    // same optionals are present and every field matches to the bit.
    explicit CaseBits(const model::SolvedCase& c)
    {
        add("entriesRead", c.entriesRead);
        add(c.inputs);
        add("solution", c.solution.has_value());
        if (c.solution)
            add(*c.solution);
        add("flows", c.flows.has_value());
        if (c.flows) {
            for (const model::ShownNumber x :
                 {c.flows->Qconv, c.flows->Qrad, c.flows->Qcond, c.flows->Qtotal, c.flows->Qcondf,
                  c.flows->Qconvf, c.flows->Qradf})
                add("flow", x);
        }
        add("abort", c.abort.has_value());
        if (c.abort) {
            add("reason", static_cast<std::uint64_t>(c.abort->reason()));
            add("entry", static_cast<std::uint64_t>(c.abort->entry()));
            // An absent character is written as 0.
            add("character", static_cast<std::uint64_t>(c.abort->character().value_or(0)));
            add("settled.T2cal", c.abort->settled().T2cal);
            add("settled.Tinf", c.abort->settled().Tinf);
            add("settled.Tin", c.abort->settled().Tin);
            add("settled.passes", static_cast<std::uint64_t>(c.abort->settled().passes));
        }
        add("balance", c.balance.has_value());
        if (c.balance) {
            for (const double x :
                 {c.balance->Ts, c.balance->Q, c.balance->Qcond, c.balance->Qconv, c.balance->Qrad})
                add("balance", x);
            add("evaluations", static_cast<std::uint64_t>(c.balance->evaluations));
        }
    }

    explicit CaseBits(const model::WallInputs& inputs) { add(inputs); }
    explicit CaseBits(const model::WallSolution& s) { add(s); }

    const std::string& text() const { return text_; }

private:
    // Every other overload ends here, writing "name=hexbits ".
    void add(const char* name, std::uint64_t bits)
    {
        char field[64];
        std::snprintf(field, sizeof field, "%s=%llx ", name, static_cast<unsigned long long>(bits));
        text_ += field;
    }
    void add(const char* name, bool b) { add(name, static_cast<std::uint64_t>(b)); }
    // Compares bits rather than values: == would call 0.0 and -0.0 equal and any NaN unequal to
    // itself.
    void add(const char* name, double x) { add(name, std::bit_cast<std::uint64_t>(x)); }
    // The whole-zero flag is written too, so the whole-number zero differs from a double zero even
    // where their values match.
    void add(const char* name, model::ShownNumber x)
    {
        add(name, x.value());
        add("whole", x.isWholeZero());
    }
    void add(const model::WallInputs& in)
    {
        add("Tinf", in.Tinf);
        add("Emi", in.Emi);
        add("Tin", in.Tin);
    }
    // Includes the record of the last pass (`last`), so two runs must agree on the final iteration
    // too, not only on the result.
    void add(const model::WallSolution& s)
    {
        add("T2cal", s.T2cal);
        add("Tinf", s.Tinf);
        add("Nu", s.Nu);
        add("hnc", s.hnc);
        add("hrad", s.hrad);
        add("passes", static_cast<std::uint64_t>(s.passes));
        add("Tin", s.Tin);
        add("T2assumed", s.last.T2assumed);
        add("Tf", s.last.Tf);
        add("Gr", s.last.Gr);
        add("Ra", s.last.Ra);
        add("correlation", static_cast<std::uint64_t>(s.last.correlation));
        add("last.T2cal", s.last.T2cal);
        add("change", s.last.change);
    }

    std::string text_;
};

// The same case typed as texts and handed over as the doubles they read as.
struct TwoWays {
    const char* why;
    const char* ambient;
    const char* emissivity;
    const char* inside;
    model::WallInputs read;
};

void PrintTo(const TwoWays& c, std::ostream* os)
{
    *os << c.why;
}

class SolvesReadEntries : public testing::TestWithParam<TwoWays> {};

TEST_P(SolvesReadEntries, AsItSolvesTheirTexts)
{
    const TwoWays& c = GetParam();
    std::vector<std::string> fromTexts;
    std::vector<std::string> fromDoubles;
    const model::SolvedCase typed = model::solveCase(c.ambient, c.emissivity, c.inside,
                                                     [&](const model::WallSolution& s) {
                                                         fromTexts.push_back(CaseBits(s).text());
                                                     });
    const model::SolvedCase read = model::solveCase(c.read, [&](const model::WallSolution& s) {
        fromDoubles.push_back(CaseBits(s).text());
    });
    // Every case here must read its entries, including those refused later.
    ASSERT_TRUE(typed.entriesRead);
    // Compared as bits, so "-1e-400" must read as -0.0 and not as 0.0.
    EXPECT_EQ(CaseBits(typed.inputs).text(), CaseBits(c.read).text());
    // The whole result matches, whether it was solved, refused by the flows or refused before any
    // line.
    EXPECT_EQ(CaseBits(read).text(), CaseBits(typed).text());
    // The hook saw the same sequence of solutions both ways.
    EXPECT_EQ(fromDoubles, fromTexts);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SolvesReadEntries, testing::Values(
    TwoWays{"solved in one pass",            "25", "0.9", "100",            {25, 0.9, 100}},
    TwoWays{"solved over many passes",       "10", "0.9", "59",             {10, 0.9, 59}},
    TwoWays{"blanks and a minus sign",       "\u2212" "10 ", " 0.5", "20",  {-10, 0.5, 20}},
    TwoWays{"a zero too small, its sign kept", "-1e-400", "0.9", "20",      {-0.0, 0.9, 20}},
    TwoWays{"refused by the flows",          "0", "0.9", "20",              {0, 0.9, 20}},
    TwoWays{"refused before any line",       "400", "0.4", "1025",          {400, 0.4, 1025}},
    TwoWays{"a negative emissivity",         "25", "-0.5", "100",           {25, -0.5, 100}}));
// clang-format on

// Cases solved side by side are each what solving it alone finds, to the bit, whichever
// case is beside it and however soon either search ends: settled in one pass or many, a
// balance that does not close, air and inside at one temperature, a wall at 0 K.
TEST(SolvesCasesSideBySide, EachAsItSolvesAlone)
{
    // The cases span one pass and many, refusals, equal air and inside, walls at -273 °C, and tiny
    // and huge temperatures.
    const std::vector<model::WallInputs> walls{{25, 0.9, 100},    {10, 0.9, 59},
                                               {-10, 0.5, 20},    {-0.0, 0.9, 20},
                                               {0, 0.9, 20},      {400, 0.4, 1025},
                                               {25, -0.5, 100},   {30, 0.7, 30},
                                               {-273, 0.9, 100},  {25, 0.9, -273},
                                               {20.5, 0.05, 1e6}, {1e-300, 1, 2e-300}};
    // Every ordered pair, including each case beside itself and each order of two different ones.
    for (const model::WallInputs& first : walls)
        for (const model::WallInputs& second : walls) {
            // both[0] and both[1] hold the results for first and second, solved together.
            const std::array<model::SolvedCase, model::balanceLanes> both = model::solveCases(
                {first, second});
            EXPECT_EQ(CaseBits(both[0]).text(), CaseBits(model::solveCase(first)).text())
                << CaseBits(first).text() << " beside " << CaseBits(second).text();
            EXPECT_EQ(CaseBits(both[1]).text(), CaseBits(model::solveCase(second)).text())
                << CaseBits(second).text() << " beside " << CaseBits(first).text();
        }
}

} // namespace
