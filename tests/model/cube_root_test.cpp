#include "model/cube_root.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

using model::cubeRoot;

void expectLibraryBits(double x)
{
    EXPECT_EQ(std::bit_cast<std::uint64_t>(cubeRoot(x)), std::bit_cast<std::uint64_t>(std::cbrt(x)))
        << std::hexfloat << x << ": " << cubeRoot(x) << ", not " << std::cbrt(x);
}

// Where the steps could part from the library's: each remainder of the exponent by 3 on
// either side of zero, a binade's two ends, perfect cubes, the ends of the normal doubles and
// of the Rayleigh range the balance takes the root in.
TEST(CubeRoot, GivesTheLibraryBitsWhereTheStepsCouldPart)
{
    for (double x : {0.125,
                     0.25,
                     0.5,
                     1.0,
                     2.0,
                     4.0,
                     8.0,
                     0x1p-1022,
                     0x1p-1021,
                     0x1p-1020,
                     0x1p1021,
                     0x1p1022,
                     0x1p1023,
                     DBL_MIN,
                     DBL_MAX,
                     27.0,
                     1e12,
                     1e-12,
                     3.0,
                     1e9,
                     1e13,
                     std::nextafter(1e9, 2e9),
                     std::nextafter(1e13, 0.0),
                     std::nextafter(1.0, 0.0),
                     std::nextafter(1.0, 2.0),
                     0x1.fffffffffffffp-2,
                     0x1.0000000000001p-1})
        expectLibraryBits(x);
}

TEST(CubeRoot, GivesTheLibraryBitsForRandomNormalDoubles)
{
    std::mt19937_64 bits(20261217);
    std::uniform_real_distribution<double> rayleigh(1e9, 1e13);
    int failures = 0;
    for (int i = 0; i < 2'000'000 && failures < 5; ++i) {
        double x = rayleigh(bits);
        if (i % 2) {
            x = std::bit_cast<double>(bits() >> 1);
            if (!std::isnormal(x))
                continue;
        }
        if (std::bit_cast<std::uint64_t>(cubeRoot(x))
            != std::bit_cast<std::uint64_t>(std::cbrt(x))) {
            expectLibraryBits(x);
            ++failures;
        }
    }
}

} // namespace
