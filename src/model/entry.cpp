#include "model/entry.h"

#include "model/solve_abort.h"
#include "model/wall.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace model {

namespace {

constexpr std::string_view blanks = " \t\n\v\f\r";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal exponent of the leading non-zero digit, saturated far beyond a
// double's range; its sign tells an overflow from an underflow.
long long leadingDecimalExponent(std::string_view number)
{
    constexpr long long far = 1'000'000'000;
    const auto ePos = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string_view::npos) {
        std::string_view e = number.substr(ePos + 1);
        const bool negative = e.front() == '-';
        if (e.front() == '-' || e.front() == '+')
            e.remove_prefix(1);
        for (char c : e)
            exponent = std::min(exponent * 10 + (c - '0'), far);
        if (negative)
            exponent = -exponent;
    }
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto first = mantissa.find_first_of("123456789");
    const auto position = static_cast<long long>(point) - static_cast<long long>(first);
    return exponent + (first < point ? position - 1 : position);
}

// The whole text must be: [sign] digits [. digits] [e [sign] digits], with at
// least one digit in the mantissa.
bool isDecimal(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == s.size();
}

// The words for infinity and not-a-number, any case, with an optional sign.
bool namesNonFinite(std::string_view s)
{
    if (s.front() == '+' || s.front() == '-')
        s.remove_prefix(1);
    const auto is = [s](std::string_view word) {
        return std::equal(s.begin(), s.end(), word.begin(), word.end(),
                          [](char a, char b) { return (a | 0x20) == b; });
    };
    return is("inf") || is("infinity") || is("nan");
}

} // namespace

double readEntry(std::string_view text)
{
    const auto begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        throw SolveAbort(AbortReason::EntryNotANumber);
    std::string_view number = text.substr(begin, text.find_last_not_of(blanks) + 1 - begin);
    if (namesNonFinite(number))
        throw SolveAbort(AbortReason::EntryNotFinite);
    if (!isDecimal(number))
        throw SolveAbort(AbortReason::EntryNotANumber);

    const bool negative = number.front() == '-';
    if (number.front() == '+')
        number.remove_prefix(1); // from_chars takes no plus sign
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (leadingDecimalExponent(number) >= 0)
            throw SolveAbort(AbortReason::EntryNotFinite);
        return negative ? -0.0 : 0.0;
    }
    if (ec != std::errc() || ptr != number.data() + number.size())
        throw SolveAbort(AbortReason::EntryNotANumber);
    return value;
}

WallInputs readEntries(std::string_view ambient, std::string_view emissivity,
                       std::string_view inside)
{
    WallInputs inputs{};
    double* const fields[] = {&inputs.Tinf, &inputs.Emi, &inputs.Tin};
    const std::string_view texts[] = {ambient, emissivity, inside};
    for (int i = 0; i < 3; ++i) {
        try {
            *fields[i] = readEntry(texts[i]);
        } catch (const SolveAbort& abort) {
            throw SolveAbort(abort.reason(), i + 1);
        }
    }
    return inputs;
}

} // namespace model
