#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The command line's own sentences about a run as a whole: a batch it refuses or cannot write
// whole, the cases without an answer, and arguments it cannot take. Numbers carry the
// thousands separator.
namespace text {

// Line `line` of a batch's input is a header that names the input column `column` twice.
std::string duplicateColumnSentence(std::uint64_t line, std::string_view column);

// The results could not all be written (`reason`, as strerror gives it): `rows` whole rows
// reached the output, and the bytes after them are part of a row when `cut`.
std::string cutOutputSentence(std::string_view reason, std::uint64_t rows, bool cut);

// `failed` of the `cases` rows written have no answer.
std::string noAnswerSentence(std::uint64_t failed, std::uint64_t cases);

// `option` (--batch, --report) took "--" as its file, and `next`, which follows it, was
// surely meant.
std::string doubleDashValueSentence(std::string_view option, std::string_view next);

// The longest --title, in characters, and why a title is refused.
inline constexpr std::size_t longestTitle = 1'000;
std::string titleTooLongSentence(std::size_t characters);
std::string titleNotUtf8Sentence();
std::string titleUnclearSentence();

} // namespace text
