#pragma once

#include <bit>
#include <cstdint>

namespace model {

// The cube root of a normal x above 0, by the very steps of the C library's cbrt (a guess
// on the mantissa in [0.5, 1) by a polynomial, one rational refinement, the exponent's
// third scaled back exactly), so its double is the one std::cbrt gives; done in line, with
// the exponent taken from the bits instead of by calls to frexp and ldexp, which cost as much
// as the root itself. Zero, subnormals, infinities and NaN are not its to take.
inline double cubeRoot(double x)
{
    constexpr double factor[5] = {0.6299605249474365, 0.7937005259840997, 1.0, 1.2599210498948732,
                                  1.5874010519681996};
    constexpr std::uint64_t fraction = (std::uint64_t{1} << 52) - 1;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int exponent = static_cast<int>(bits >> 52) - 1022; // x = xm * 2^exponent
    const double xm = std::bit_cast<double>((bits & fraction) | (std::uint64_t{1022} << 52));
    const double u = 0.354895765043919860
                     + (1.50819193781584896
                        + (-2.11499494167371287
                           + (2.44693122563534430
                              + (-1.83469277483613086
                                 + (0.784932344976639262 - 0.145263899385486377 * xm) * xm)
                                    * xm)
                                 * xm)
                              * xm)
                           * xm;
    const double t2 = u * u * u;
    const double ym = u * (t2 + 2.0 * xm) / (2.0 * t2 + xm) * factor[2 + exponent % 3];
    return ym * std::bit_cast<double>(static_cast<std::uint64_t>(1023 + exponent / 3) << 52);
}

} // namespace model
