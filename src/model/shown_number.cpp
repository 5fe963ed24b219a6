#include "model/shown_number.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace model {

namespace {

// Fixed notation of any double needs at most 309 integer digits, a sign and a point.
constexpr int fixedIntegerRoom = 312;

// Beyond this many places every double is already exact in fixed notation.
constexpr int exactPlaces = 1074;

} // namespace

ShownNumber roundToPlaces(ShownNumber x, int places)
{
    const double v = x.value();
    if (x.isWholeZero() || !std::isfinite(v) || places >= exactPlaces)
        return x;
    if (places < 0)
        places = 0;
    // On the stack: a batch rounds ten values a case, and a heap buffer would cost more than that.
    char text[fixedIntegerRoom + exactPlaces];
    const auto written = std::to_chars(text, text + fixedIntegerRoom + places, v,
                                       std::chars_format::fixed, places);
    double rounded = 0.0;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

std::string formatShown(ShownNumber x, TextLimit limit)
{
    if (x.isWholeZero())
        return "0";
    const double v = x.value();
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";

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

    std::string out = negative ? "-" : "";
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
    return out;
}

} // namespace model
