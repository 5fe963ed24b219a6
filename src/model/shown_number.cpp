#include "model/shown_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace model {

namespace {

// Fixed notation of any double needs at most 309 integer digits, a sign and a point.
constexpr int fixedIntegerRoom = 312;

// Beyond this many places every double is already exact in fixed notation.
constexpr int exactPlaces = 1074;

// The powers of ten that a double holds exactly, for the places rounded without text.
constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The whole number nearest x, ties to even, for |x| below 2^52: adding 2^52 leaves the sum no
// fraction bit, so it rounds there as std::nearbyint does, and taking 2^52 back is exact; two
// additions in line instead of a call.
double nearestWhole(double x)
{
    return std::copysign((std::abs(x) + 0x1p52) - 0x1p52, x);
}

// The integer nearest the exact v * scale, given scaled = v * scale as rounded, below 2^52 in
// magnitude (found from the rounded product and its exact error).
double nearestScaled(double v, double scale, double scaled)
{
    double n = nearestWhole(scaled); // ties to even, as the decimal text rounds an exact tie
    // Below 2^52 the product's error cannot carry it across a half unless it lies on one;
    // there the error, exact by fma, says on which side of the tie the exact product lies.
    const double fraction = scaled - n;
    if (std::abs(fraction) == 0.5) {
        const double error = std::fma(v, scale, -scaled);
        if (error != 0 && (error > 0) == (fraction > 0))
            n += 2 * fraction;
    }
    return n;
}

// The integer nearest the exact v * 10^places, where the product lies below 2^52. None where
// it does not apply.
std::optional<double> nearestInScale(double v, int places)
{
    if (places >= static_cast<int>(std::size(powersOfTen)))
        return std::nullopt;
    const double scale = powersOfTen[places];
    const double scaled = v * scale;
    if (!(std::abs(scaled) < 0x1p52))
        return std::nullopt;
    return nearestScaled(v, scale, scaled);
}

// roundToPlaces without the decimal text: that integer divided by 10^places, which rounds as
// reading the decimal does.
std::optional<double> roundedInScale(double v, int places)
{
    const auto n = nearestInScale(v, places);
    if (!n)
        return std::nullopt;
    return std::copysign(*n / powersOfTen[places], v);
}

// roundToPlaces by writing the decimal text and reading it back, where the scaled value is too
// large to round in place. Kept out of line: its buffer would give every rounding a frame of
// 1.4 kB and a stack guard to check.
[[gnu::noinline]] double roundedByText(double v, int places)
{
    // On the stack: a heap buffer would cost more than the rounding.
    char text[fixedIntegerRoom + exactPlaces];
    const auto written = std::to_chars(text, text + fixedIntegerRoom + places, v,
                                       std::chars_format::fixed, places);
    double rounded = 0.0;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

// Places up to which a rounded number's text is written from its integer alone.
constexpr int fewPlaces = 4;

// The text of `units` / 10^places (places at most fewPlaces, units below 10^15 / 10^(fewPlaces
// - places)), negative when asked, as appendFewPlaces lays it out.
void appendScaled(std::string& out, bool negative, std::uint64_t units, int places)
{
    char text[32];
    char* end = text;
    if (negative)
        *end++ = '-';
    std::uint64_t unit = 1;
    for (int i = 0; i < places; ++i)
        unit *= 10;
    end = std::to_chars(end, text + sizeof text, units / unit).ptr;
    *end++ = '.';
    std::uint64_t fraction = units % unit;
    if (fraction == 0) {
        *end++ = '0';
    } else {
        for (auto i = static_cast<std::size_t>(places); i-- > 0; fraction /= 10)
            end[i] = static_cast<char>('0' + fraction % 10);
        end += places;
        while (end[-1] == '0')
            --end;
    }
    out.append(text, end);
}

// formatShown without the shortest-digits search, for a double that is the nearest to a
// decimal of at most four places below 1e11: that decimal has at most 15 digits, and no
// other decimal that short reads as the same double, so it is the shortest. False, with
// nothing written, for any other double.
bool appendFewPlaces(std::string& out, double v)
{
    constexpr auto unit = static_cast<std::uint64_t>(powersOfTen[fewPlaces]);
    const double scaled = v * static_cast<double>(unit);
    if (!(std::abs(scaled) < 1e15))
        return false;
    const double n = nearestWhole(scaled);
    if (n / static_cast<double>(unit) != v)
        return false;
    // Written into a buffer first and appended once: a row writes a dozen of these.
    appendScaled(out, std::signbit(v), static_cast<std::uint64_t>(std::abs(n)), fewPlaces);
    return true;
}

} // namespace

ShownNumber roundToPlaces(ShownNumber x, int places)
{
    const double v = x.value();
    // The common case, as roundedInScale rounds it, with no more asked than it needs: a few
    // places and a product below 2^52, which no infinity or NaN gives.
    if (!x.isWholeZero() && places >= 0 && places < static_cast<int>(std::size(powersOfTen))) {
        const double scale = powersOfTen[places];
        const double scaled = v * scale;
        if (std::abs(scaled) < 0x1p52)
            return std::copysign(nearestScaled(v, scale, scaled) / scale, v);
    }
    if (x.isWholeZero() || !std::isfinite(v) || places >= exactPlaces)
        return x;
    if (places < 0)
        places = 0;
    if (const auto rounded = roundedInScale(v, places))
        return *rounded;
    return roundedByText(v, places);
}

ShownNumber appendRounded(std::string& out, ShownNumber x, int places)
{
    const double v = x.value();
    if (!x.isWholeZero() && places >= 0 && places <= fewPlaces) {
        // The rounded number is units / 10^places, a decimal of at most 15 digits below 1e11:
        // as appendFewPlaces finds, no shorter decimal reads as the same double, so its text
        // comes from the integer without a second scaling.
        if (const auto n = nearestInScale(v, places);
            n && std::abs(*n) * powersOfTen[fewPlaces - places] < 1e15) {
            appendScaled(out, std::signbit(v), static_cast<std::uint64_t>(std::abs(*n)), places);
            return std::copysign(*n / powersOfTen[places], v);
        }
    }
    const ShownNumber rounded = roundToPlaces(x, places);
    appendShown(out, rounded);
    return rounded;
}

std::string formatShown(ShownNumber x, TextLimit limit)
{
    std::string out;
    appendShown(out, x, limit);
    return out;
}

void appendShown(std::string& out, ShownNumber x, TextLimit limit)
{
    if (x.isWholeZero()) {
        out += '0';
        return;
    }
    const double v = x.value();
    if (std::isnan(v)) {
        out += "nan";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-inf" : "inf";
        return;
    }
    if (appendFewPlaces(out, v))
        return;

    // Shortest round-trip digits as d.ddde±XX; the layout below is ours.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    const std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    const auto ePos = sci.find('e');
    const bool negative = sci.front() == '-';
    char digitBuffer[sizeof buf];
    std::size_t digitCount = 0;
    for (char c : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0)))
        if (c != '.')
            digitBuffer[digitCount++] = c;
    const std::string_view digits(digitBuffer, digitCount);
    int exponent = 0;
    std::from_chars(buf + ePos + 2, end, exponent);
    if (sci[ePos + 1] == '-')
        exponent = -exponent;
    const int limitExponent = limit == TextLimit::Window ? 17 : 16;

    if (negative)
        out += '-';
    if (exponent >= limitExponent) {
        out += digits.front();
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += "e+";
        out += std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
            out += ".0";
        } else {
            out.append(digits, 0, integerDigits);
            out += '.';
            out.append(digits, integerDigits);
        }
    }
}

} // namespace model
