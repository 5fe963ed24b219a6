#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace model {

// Stands for a byte that begins no well-formed UTF-8 sequence.
inline constexpr char32_t replacementCharacter = U'\uFFFD';

// One character read from the front of UTF-8 bytes.
struct Utf8Character {
    char32_t c;       // its code point, or U+FFFD for a byte that begins no well-formed sequence
    std::size_t size; // the bytes it takes: 1 for such a byte
};

// The character at the front of `bytes`, which is not empty. Overlong forms,
// surrogates, code points beyond U+10FFFF and cut-short sequences are not
// well formed.
Utf8Character decodeUtf8(std::string_view bytes);

// The bytes' characters, each ill-formed byte as U+FFFD.
std::u32string decodeUtf8Text(std::string_view bytes);

// The character's UTF-8 bytes appended to `out`.
void appendUtf8(std::string& out, char32_t c);

} // namespace model
