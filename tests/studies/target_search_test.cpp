#include "studies/target_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using studies::TargetPoint;
using studies::TargetSearch;

// A figure that runs steadily, or jumps where its state changes, over [0, 1].
struct Shape {
    const char* why;
    double (*value)(double);
    int (*state)(double);
    double target;
    std::vector<double> found;
    std::vector<double> jumps;
};

double parabola(double x)
{
    return (x - 0.3) * (x - 0.7);
}

double step(double x)
{
    return x < 0.5 ? x : x + 1;
}

double rising(double x)
{
    return x;
}

int one(double)
{
    return 0;
}

int halves(double x)
{
    return x < 0.5 ? 0 : 1;
}

// Thirds of the range in states of their own, the middle third a tooth that leaps up from 0 to
// 0.2, rises to 1.2 and falls back to 0.2 before it leaps down to 0.
double tooth(double x)
{
    return x < 1.0 / 3 || x >= 2.0 / 3 ? 0 : 1.2 - std::abs(x - 0.5) * 6;
}

int thirds(double x)
{
    return x < 1.0 / 3 ? 0 : x < 2.0 / 3 ? 1 : 2;
}

TargetSearch searched(const Shape& shape)
{
    return studies::searchTarget({0, 1}, shape.target, [&](double x) {
        return std::optional<TargetPoint>(TargetPoint{shape.value(x), shape.state(x)});
    });
}

TEST(TargetSearch, FindsEveryCrossingAndEveryLeap)
{
    const std::vector<Shape> shapes{
        {"both roots of a parabola", parabola, one, 0, {0.3, 0.7}, {}},
        {"a parabola's two crossings of a level", parabola, one, 0.12, {0.1, 0.9}, {}},
        {"a step leapt over", step, halves, 1.2, {}, {0.5}},
        {"below the step", step, halves, 0.2, {0.2}, {}},
        {"above the step", step, halves, 1.7, {0.7}, {}},
        {"a change of state the figure runs through", rising, halves, 0.5, {0.5}, {}},
        {"a tooth between two seams", tooth, thirds, 0.5, {0.5 - 0.7 / 6, 0.5 + 0.7 / 6}, {}},
        {"a tooth's seams leapt", tooth, thirds, 0.1, {}, {1.0 / 3, 2.0 / 3}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.why);
        const TargetSearch search = searched(shape);
        ASSERT_EQ(search.found.size(), shape.found.size());
        for (std::size_t i = 0; i < shape.found.size(); ++i)
            EXPECT_NEAR(search.found[i], shape.found[i], 2e-9);
        ASSERT_EQ(search.jumps.size(), shape.jumps.size());
        for (std::size_t i = 0; i < shape.jumps.size(); ++i)
            EXPECT_NEAR(search.jumps[i].at, shape.jumps[i], 2e-9);
    }
}

TEST(TargetSearch, ALeapSaysTheFigureOnEitherSide)
{
    const TargetSearch search = searched({"", step, halves, 1.2, {}, {}});
    ASSERT_EQ(search.jumps.size(), 1u);
    EXPECT_NEAR(search.jumps[0].before, 0.5, 1e-8);
    EXPECT_NEAR(search.jumps[0].after, 1.5, 1e-8);
}

TEST(TargetSearch, NoneInTheRangeGivesTheFiguresLeastAndGreatest)
{
    const TargetSearch search = searched({"", parabola, one, 1, {}, {}});
    EXPECT_TRUE(search.found.empty());
    EXPECT_TRUE(search.jumps.empty());
    // The least of the points scanned is the vertex's, which lies on one: 0.5 = 32/64.
    EXPECT_DOUBLE_EQ(*search.least, -0.04);
    EXPECT_DOUBLE_EQ(*search.greatest, 0.21);
}

TEST(TargetSearch, WhereThereIsNoAnswerNothingIsFoundAcrossIt)
{
    // Answers below 0.25 and above 0.75 only: the rising figure passes 0.5 in the gap.
    const auto gapped = [](double x) -> std::optional<TargetPoint> {
        if (x > 0.25 && x < 0.75)
            return std::nullopt;
        return TargetPoint{x, 0};
    };
    const TargetSearch across = studies::searchTarget({0, 1}, 0.5, gapped);
    EXPECT_TRUE(across.found.empty());
    EXPECT_TRUE(across.jumps.empty());
    EXPECT_EQ(across.least, 0);
    EXPECT_EQ(across.greatest, 1);
    const TargetSearch beside = studies::searchTarget({0, 1}, 0.9, gapped);
    ASSERT_EQ(beside.found.size(), 1u);
    EXPECT_NEAR(beside.found[0], 0.9, 2e-9);

    const TargetSearch nowhere = studies::searchTarget({0, 1}, 0.5, [](double) {
        return std::optional<TargetPoint>();
    });
    EXPECT_TRUE(nowhere.found.empty());
    EXPECT_FALSE(nowhere.least.has_value());
    EXPECT_FALSE(nowhere.greatest.has_value());
}

TEST(TargetSearch, RefinesToABillionthOfTheRange)
{
    // A range far from 1 wide: the tolerance is the range's, not an absolute one.
    const double root = 123.456789;
    const TargetSearch search = studies::searchTarget({100, 1100}, 0, [&](double x) {
        return std::optional<TargetPoint>(TargetPoint{std::cbrt(x - root), 0});
    });
    ASSERT_EQ(search.found.size(), 1u);
    EXPECT_NEAR(search.found[0], root, 1e-6);
}

} // namespace
