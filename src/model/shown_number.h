#pragma once

#include <compare>
#include <string>

namespace model {

// A result as it will be displayed: a double, or the whole-number zero that a
// clamp or a zero rule produces (written "0", not "0.0").
class ShownNumber {
public:
    constexpr ShownNumber(double v) noexcept : value_(v) {}

    static constexpr ShownNumber wholeZero() noexcept
    {
        ShownNumber z(0.0);
        z.whole_ = true;
        return z;
    }

    constexpr bool isWholeZero() const noexcept { return whole_; }

    // The number as arithmetic sees it: the whole-number zero counts as 0.0.
    constexpr double value() const noexcept { return value_; }

    // Numeric comparison: 0.0, -0.0 and the whole-number zero all equal zero.
    friend constexpr bool operator==(ShownNumber a, double b) noexcept { return a.value_ == b; }
    friend constexpr std::partial_ordering operator<=>(ShownNumber a, double b) noexcept
    {
        return a.value_ <=> b;
    }

private:
    double value_;
    bool whole_ = false;
};

// Decimal rounding to `places` (0 or more) fractional digits, ties to even,
// keeping the sign of a zero; the whole-number zero stays what it is.
ShownNumber roundToPlaces(ShownNumber x, int places);

// Where a text goes: the window writes positional digits below 1e17, standard
// output below 1e16; at or above, exponent form.
enum class TextLimit { Window, StandardOutput };

// The shortest digits that read back as the same double (the nearest of
// equally short ones), laid out positionally or in exponent form.
std::string formatShown(ShownNumber x, TextLimit limit = TextLimit::Window);

// The same text appended to `out`, so a caller that writes many keeps one buffer.
void appendShown(std::string& out, ShownNumber x, TextLimit limit = TextLimit::Window);

// roundToPlaces(x, places) with its window text appended, found in one pass; returns the
// rounded number.
ShownNumber appendRounded(std::string& out, ShownNumber x, int places);

} // namespace model
