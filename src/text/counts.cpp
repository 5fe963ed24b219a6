/*
 * Groups a magnitude's digits in threes from the right, 1234567 giving "1,234,567", minus in front
 * when negative.
 */
#include "text/counts.h"

namespace text {

std::string groupedDigits(std::uint64_t magnitude, bool negative)
{
    std::string digits = std::to_string(magnitude);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return negative ? '-' + digits : digits;
}

} // namespace text
