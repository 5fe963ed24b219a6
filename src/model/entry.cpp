#include "model/entry.h"

#include "model/utf8.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

namespace model {

namespace {

constexpr char32_t minusSign = U'\u2212'; // what word processors and web pages put for "-"

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// White space that may surround a number: ASCII blanks and line ends, the
// Unicode line ends and every Unicode space separator.
bool isBlank(char32_t c)
{
    switch (c) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U'\u0085':
    case U'\u00A0':
    case U'\u1680':
    case U'\u2028':
    case U'\u2029':
    case U'\u202F':
    case U'\u205F':
    case U'\u3000': return true;
    default: return c >= U'\u2000' && c <= U'\u200A';
    }
}

bool isSign(char32_t c)
{
    return c == U'+' || c == U'-' || c == minusSign;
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
// least one digit in the mantissa; a sign may be U+2212. Returns it spelt in
// ASCII, or the refusal naming the first character that cannot stand where it does
// (none when the text stops short of a number).
OrAbort<std::string> asciiDecimal(std::u32string_view s)
{
    std::string ascii;
    std::size_t i = 0;
    const auto refuse = [&s, &i]() {
        if (i < s.size())
            return SolveAbort(AbortReason::EntryNotANumber, 0, s[i]);
        return SolveAbort(AbortReason::EntryNotANumber);
    };
    const auto sign = [&] {
        if (i < s.size() && isSign(s[i]))
            ascii += s[i++] == U'+' ? '+' : '-';
    };
    const auto digits = [&] {
        std::size_t count = 0;
        for (; i < s.size() && s[i] < 0x80 && isDigit(static_cast<char>(s[i])); ++i, ++count)
            ascii += static_cast<char>(s[i]);
        return count;
    };
    sign();
    std::size_t mantissaDigits = digits();
    if (i < s.size() && s[i] == U'.') {
        ascii += '.';
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return refuse();
    if (i < s.size() && (s[i] == U'e' || s[i] == U'E')) {
        ascii += static_cast<char>(s[i++]);
        sign();
        if (digits() == 0)
            return refuse();
    }
    if (i != s.size())
        return refuse();
    return ascii;
}

// The words for infinity and not-a-number, any case, with an optional sign.
bool namesNonFinite(std::u32string_view s)
{
    if (isSign(s.front()))
        s.remove_prefix(1);
    const auto is = [s](std::string_view word) {
        return std::equal(s.begin(), s.end(), word.begin(), word.end(), [](char32_t a, char b) {
            return (a | 0x20) == static_cast<char32_t>(b);
        });
    };
    return is("inf") || is("infinity") || is("nan");
}

} // namespace

std::optional<double> readPlainEntry(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::size_t i = 0;
    const auto sign = [&] {
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
    };
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return i - from;
    };
    sign();
    std::size_t mantissaDigits = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        sign();
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    if (text.front() == '+')
        text.remove_prefix(1); // from_chars takes no plus sign
    // The grammar above is what from_chars reads whole: it fails only out of range.
    double value = 0.0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty()) {
        const Utf8Character first = decodeUtf8(text);
        if (!isBlank(first.c))
            break;
        text.remove_prefix(first.size);
    }
    while (!text.empty()) {
        // The last character starts at the last byte that is not a continuation byte.
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4
               && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        const Utf8Character last = decodeUtf8(text.substr(start));
        if (start + last.size != text.size() || !isBlank(last.c))
            break;
        text.remove_suffix(last.size);
    }
    return text;
}

OrAbort<double> tryReadEntry(std::string_view text)
{
    if (const auto plain = readPlainEntry(text))
        return *plain;
    const std::u32string chars = decodeUtf8Text(text);
    const auto begin = std::find_if_not(chars.begin(), chars.end(), isBlank);
    if (begin == chars.end())
        return SolveAbort(AbortReason::EntryNotANumber);
    const auto end = std::find_if_not(chars.rbegin(), chars.rend(), isBlank).base();
    const std::u32string_view trimmed(&*begin, static_cast<std::size_t>(end - begin));
    if (namesNonFinite(trimmed))
        return SolveAbort(AbortReason::EntryNotFinite);
    const OrAbort<std::string> spelt = asciiDecimal(trimmed);
    if (!spelt)
        return spelt.abort();

    std::string_view number = spelt.value();
    const bool negative = number.front() == '-';
    if (number.front() == '+')
        number.remove_prefix(1); // from_chars takes no plus sign
    // asciiDecimal's grammar is what from_chars reads whole: it fails only out of range.
    double value = 0.0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec
        == std::errc::result_out_of_range) {
        if (leadingDecimalExponent(number) >= 0)
            return SolveAbort(AbortReason::EntryNotFinite);
        return negative ? -0.0 : 0.0;
    }
    return value;
}

double readEntry(std::string_view text)
{
    return tryReadEntry(text).valueOrThrow();
}

OrAbort<WallInputs> tryReadEntries(std::string_view ambient, std::string_view emissivity,
                                   std::string_view inside)
{
    WallInputs inputs{};
    double* const fields[] = {&inputs.Tinf, &inputs.Emi, &inputs.Tin};
    const std::string_view texts[] = {ambient, emissivity, inside};
    for (int i = 0; i < 3; ++i) {
        const OrAbort<double> read = tryReadEntry(texts[i]);
        if (!read)
            return SolveAbort(read.abort().reason(), i + 1, read.abort().character());
        *fields[i] = read.value();
    }
    return inputs;
}

WallInputs readEntries(std::string_view ambient, std::string_view emissivity,
                       std::string_view inside)
{
    return tryReadEntries(ambient, emissivity, inside).valueOrThrow();
}

} // namespace model
