// The batch reader on any bytes, fed in pieces whose sizes the first bytes give: the
// same rows however the input is cut, one row per line that is not blank (less a first
// header), in the input's order; no row at all when that header names a column twice.
#include "cli/batch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Run {
    std::string out;
    std::uint64_t cases = 0;
    bool anyFailed = false;
    bool refused = false;
};

// Feeds `input` in pieces of sizes taken in turn from `sizes` (each 1 to 256 bytes), or
// at once when there are none; flushes now and then, as the program does when input pauses.
Run run(std::string_view input, const std::vector<std::size_t>& sizes, rows::Format format)
{
    Run r;
    cli::Batch batch(format, [&r](std::string_view chunk) {
        r.out += chunk;
        return true;
    });
    if (sizes.empty()) {
        batch.feed(input);
    } else {
        for (std::size_t k = 0; !input.empty(); ++k) {
            const std::size_t n = std::min(input.size(), sizes[k % sizes.size()]);
            batch.feed(input.substr(0, n));
            input.remove_prefix(n);
            if (k % 3 == 0)
                batch.flush();
        }
    }
    batch.finish();
    r.cases = batch.cases();
    r.anyFailed = batch.anyFailed();
    r.refused = !batch.refusal().empty();
    return r;
}

[[noreturn]] void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "batch_fuzz: %s %s\n", what, detail.c_str());
    std::abort();
}

// The blanks an entry may have around it, as UTF-8: ASCII white space and the Unicode
// spaces and line ends.
constexpr std::string_view blanks[] = {" ",
                                       "\t",
                                       "\n",
                                       "\v",
                                       "\f",
                                       "\r",
                                       "\xc2\x85",
                                       "\xc2\xa0",
                                       "\xe1\x9a\x80",
                                       "\xe2\x80\x80",
                                       "\xe2\x80\x81",
                                       "\xe2\x80\x82",
                                       "\xe2\x80\x83",
                                       "\xe2\x80\x84",
                                       "\xe2\x80\x85",
                                       "\xe2\x80\x86",
                                       "\xe2\x80\x87",
                                       "\xe2\x80\x88",
                                       "\xe2\x80\x89",
                                       "\xe2\x80\x8a",
                                       "\xe2\x80\xa8",
                                       "\xe2\x80\xa9",
                                       "\xe2\x80\xaf",
                                       "\xe2\x81\x9f",
                                       "\xe3\x80\x80"};

std::string_view trimmed(std::string_view s)
{
    for (bool more = true; more;) {
        more = false;
        for (std::string_view blank : blanks)
            if (s.starts_with(blank)) {
                s.remove_prefix(blank.size());
                more = true;
            }
    }
    for (bool more = true; more;) {
        more = false;
        for (std::string_view blank : blanks)
            if (s.ends_with(blank)) {
                s.remove_suffix(blank.size());
                more = true;
            }
    }
    return s;
}

bool sameLetters(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

// The header written out by hand: fields between commas, each bare or in quotes (a doubled
// quote inside standing for one), with nothing but a comma or the line's end after a closing
// quote; among them the three names, with an entry's blanks around a name, in any letter
// case and any order.
enum class Looks { Cases, Header, NameTwice };

Looks looksLikeHeader(std::string_view line)
{
    std::vector<std::string> fields;
    for (std::size_t pos = 0;;) {
        std::string field;
        if (pos < line.size() && line[pos] == '"') {
            for (++pos;; ++pos) {
                if (pos >= line.size())
                    return Looks::Cases; // the quote is not closed
                if (line[pos] != '"') {
                    field += line[pos];
                } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
                    field += '"';
                    ++pos;
                } else {
                    ++pos;
                    break;
                }
            }
            if (pos < line.size() && line[pos] != ',')
                return Looks::Cases; // text after the closing quote
        } else {
            while (pos < line.size() && line[pos] != ',')
                field += line[pos++];
        }
        fields.push_back(field);
        if (pos >= line.size())
            break;
        ++pos; // the comma
    }
    if (fields.size() < 3)
        return Looks::Cases;
    constexpr std::string_view names[] = {"ambient", "emissivity", "inside"};
    bool all = true;
    for (std::string_view name : names) {
        const auto n = std::count_if(fields.begin(), fields.end(), [name](const std::string& f) {
            return sameLetters(trimmed(f), name);
        });
        if (n > 1)
            return Looks::NameTwice;
        all = all && n == 1;
    }
    return all ? Looks::Header : Looks::Cases;
}

// The numbers of the lines that make a row: not blank (only spaces and tabs once a CR
// before the LF is dropped), and not the header on the first line that is not blank.
std::vector<std::uint64_t> rowLines(std::string_view input, bool& refused)
{
    refused = false;
    if (input.starts_with("\xEF\xBB\xBF"))
        input.remove_prefix(3);
    std::vector<std::uint64_t> lines;
    std::uint64_t number = 0;
    bool seenText = false;
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        const bool first = !seenText;
        seenText = true;
        if (first) {
            const Looks looks = looksLikeHeader(line);
            if (looks == Looks::NameTwice) {
                refused = true;
                return {};
            }
            if (looks == Looks::Header)
                continue;
        }
        lines.push_back(number);
    }
    return lines;
}

std::vector<std::string_view> outputLines(std::string_view out)
{
    std::vector<std::string_view> lines;
    while (!out.empty()) {
        const std::size_t end = out.find('\n');
        if (end == std::string_view::npos)
            fail("output does not end in a line end");
        lines.push_back(out.substr(0, end));
        out.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte: how many piece sizes follow (its low three bits) and the text format.
    const std::size_t count = std::min<std::size_t>(data[0] & 7, size - 1);
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < count; ++i)
        sizes.push_back(std::size_t{data[1 + i]} + 1);
    const rows::Format text = data[0] & 8 ? rows::Format::Tsv : rows::Format::Csv;
    const std::string_view input(reinterpret_cast<const char*>(data + 1 + count), size - 1 - count);

    const Run whole = run(input, {}, rows::Format::Json);
    if (sizes.size() > 0) {
        const Run cut = run(input, sizes, rows::Format::Json);
        if (cut.out != whole.out || cut.cases != whole.cases || cut.anyFailed != whole.anyFailed
            || cut.refused != whole.refused)
            fail("rows differ when the input is cut");
    }

    bool refused = false;
    const std::vector<std::uint64_t> expected = rowLines(input, refused);
    if (refused != whole.refused)
        fail(refused ? "a header naming a column twice was read" : "an input was refused");
    if (refused) {
        if (!whole.out.empty() || whole.cases != 0)
            fail("rows of a refused input");
        return 0;
    }
    const std::vector<std::string_view> rows = outputLines(whole.out);
    if (rows.size() != expected.size() || whole.cases != expected.size())
        fail("row count", std::to_string(rows.size()) + " rows, " + std::to_string(whole.cases)
                              + " cases, " + std::to_string(expected.size()) + " lines");
    // A row for a line that is no case names its line: the rows keep the lines' order.
    bool anyError = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        anyError = anyError || !rows[i].ends_with(",\"error\":\"\"}");
        constexpr std::string_view mark = ",\"error\":\"Line ";
        const std::size_t at = rows[i].find(mark);
        if (at == std::string_view::npos)
            continue;
        const std::string_view rest = rows[i].substr(at + mark.size());
        const std::string number(rest.substr(0, rest.find(' ')));
        if (number != std::to_string(expected[i]))
            fail("row names the wrong line",
                 std::string(rows[i]) + " for line " + std::to_string(expected[i]));
    }
    if (anyError != whole.anyFailed)
        fail("anyFailed does not match the rows");

    // csv or tsv: a header and the same number of rows, each one line.
    const Run textRun = sizes.empty() ? run(input, {}, text) : run(input, sizes, text);
    if (outputLines(textRun.out).size() != expected.size() + 1)
        fail("csv or tsv row count");
    return 0;
}
