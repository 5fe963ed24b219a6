#pragma once

#include "model/utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The field writers of the csv, tsv and json rows, inline: every field of every row passes
// through them.
namespace rows {

namespace detail {

// A set of bytes as a table, so a scan looks each byte up once instead of comparing it with
// every member.
struct ByteSet {
    std::array<bool, 256> has{};

    consteval explicit ByteSet(std::string_view members)
    {
        for (char c : members)
            has[static_cast<unsigned char>(c)] = true;
    }

    bool anyIn(std::string_view field) const
    {
        return std::any_of(field.begin(), field.end(),
                           [this](char c) { return has[static_cast<unsigned char>(c)]; });
    }
};

inline constexpr ByteSet csvSpecial(",\"\r\n");
inline constexpr ByteSet tsvSpecial("\t\r\n\\");

} // namespace detail

inline void appendCsvField(std::string& out, std::string_view field)
{
    if (!detail::csvSpecial.anyIn(field)) {
        out += field;
        return;
    }
    out += '"';
    // Up to and with each quote, then the quote once more: whole runs, not byte by byte.
    for (std::size_t from = 0; from < field.size();) {
        const std::size_t quote = field.find('"', from);
        if (quote == std::string_view::npos) {
            out.append(field, from);
            break;
        }
        out.append(field, from, quote + 1 - from);
        out += '"';
        from = quote + 1;
    }
    out += '"';
}

inline void appendTsvField(std::string& out, std::string_view field)
{
    if (!detail::tsvSpecial.anyIn(field)) {
        out += field;
        return;
    }
    for (char c : field) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
}

namespace detail {

// The bytes a JSON string holds as they are: printable ASCII other than the quote and the
// backslash. A table, since every byte of every field is looked up.
inline constexpr std::array<bool, 256> plainJsonBytes = [] {
    std::array<bool, 256> plain{};
    for (int u = 0x20; u < 0x80; ++u)
        plain[static_cast<std::size_t>(u)] = u != '"' && u != '\\';
    return plain;
}();

inline bool plainJsonByte(char c)
{
    return plainJsonBytes[static_cast<unsigned char>(c)];
}

// The same for eight bytes at once: none has its high bit set, none lies below 0x20, none
// is a quote or a backslash.
inline bool plainJsonWord(const char* bytes)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highs = 0x8080808080808080;
    std::uint64_t w;
    std::memcpy(&w, bytes, sizeof w);
    const auto anyBelow = [](std::uint64_t x, std::uint64_t n) {
        return (x - n * ones) & ~x & highs;
    };
    return ((w & highs) | anyBelow(w, 0x20) | anyBelow(w ^ ('"' * ones), 1)
            | anyBelow(w ^ ('\\' * ones), 1))
           == 0;
}

} // namespace detail

// The text of a JSON string, without its quotes; bytes that are not UTF-8 become U+FFFD,
// since JSON text is Unicode.
inline void appendJsonText(std::string& out, std::string_view s)
{
    static constexpr char hex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < s.size();) {
        // A run of plain bytes goes out whole; the loop below handles the byte after it.
        std::size_t run = i;
        while (run + 8 <= s.size() && detail::plainJsonWord(s.data() + run))
            run += 8;
        while (run < s.size() && detail::plainJsonByte(s[run]))
            ++run;
        out.append(s, i, run - i);
        i = run;
        if (i == s.size())
            break;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const model::Utf8Character next = model::decodeUtf8(s.substr(i));
            if (next.size == 1)
                model::appendUtf8(out, model::replacementCharacter);
            else
                out.append(s, i, next.size);
            i += next.size;
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else
                out += static_cast<char>(c);
        }
        ++i;
    }
}

// A shown text that no JSON number can hold.
inline bool notFinite(std::string_view text)
{
    return text == "inf" || text == "-inf" || text == "nan";
}

} // namespace rows
