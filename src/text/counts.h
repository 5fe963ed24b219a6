#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace text {

// A magnitude as every sentence of the program writes a count: "10,000"; "-10,000" negative.
std::string groupedDigits(std::uint64_t magnitude, bool negative);

// A count as every sentence of the program writes one: "10,000", "-1,242".
template <std::integral Count>
std::string groupedCount(Count count)
{
    // The magnitude as unsigned, so that the most negative count has one too.
    const bool negative = count < 0;
    const auto wide = static_cast<std::uint64_t>(count);
    return groupedDigits(negative ? 0 - wide : wide, negative);
}

} // namespace text
