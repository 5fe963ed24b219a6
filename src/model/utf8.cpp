/*
 * Decodes UTF-8 one character at a time. A byte that begins no well-formed sequence becomes U+FFFD
 * and uses up only that byte, so decoding starts again at the next byte. decodeUtf8Text repeats
 * this over the whole text, and appendUtf8 does the reverse, encoding one code point.
 */
#include "model/utf8.h"

namespace model {

Utf8Character decodeUtf8(std::string_view bytes)
{
    // The caller must pass at least one byte, since the lead is read without a check.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t size = 1;
    char32_t c = lead;
    char32_t least = 0;
    // Bytes below 0x80 keep size 1 and stand for themselves; leads C0, C1 and F5 to FF fall
    // through to the replacement branch.
    if (lead >= 0xF0 && lead <= 0xF4)
        size = 4, c = lead & 0x07, least = 0x10000;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3, c = lead & 0x0F, least = 0x800;
    else if (lead >= 0xC2 && lead <= 0xDF)
        size = 2, c = lead & 0x1F, least = 0x80;
    else if (lead >= 0x80)
        return {replacementCharacter, 1};
    // A sequence cut short fails here, before any byte past the end is read.
    bool wellFormed = size <= bytes.size();
    for (std::size_t k = 1; wellFormed && k < size; ++k) {
        const auto next = static_cast<unsigned char>(bytes[k]);
        wellFormed = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    // The least code point refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (size > 1 && (!wellFormed || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
        return {replacementCharacter, 1};
    return {c, size};
}

std::u32string decodeUtf8Text(std::string_view bytes)
{
    std::u32string chars;
    // A text never has more characters than bytes.
    chars.reserve(bytes.size());
    while (!bytes.empty()) {
        const Utf8Character next = decodeUtf8(bytes);
        chars += next.c;
        bytes.remove_prefix(next.size);
    }
    return chars;
}

void appendUtf8(std::string& out, char32_t c)
{
    // The form is picked by size; for example, U+00E9 becomes C3 A9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace model
