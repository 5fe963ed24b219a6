/*
 * Turns one case's three input texts into a CaseRow by running the model's read, solve and
 * heat-flow steps, and writes rows as CSV, TSV or one JSON object per line. solveCase and
 * setLineFault fill a row and reset every field they write first, so a reused row carries nothing
 * from the case before; appendHeader and appendRow then read it. Both writers walk the same column
 * list through forEachField, so the header names and the row fields stay in one order. Each format
 * has its own field escaper, and the JSON writer also replaces bytes that are not UTF-8.
 */
#include "cli/case_row.h"

#include "cli/abort_text.h"
#include "model/entry.h"
#include "model/shown_results.h"
#include "model/wall.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

namespace cli {

namespace {

constexpr std::string_view inputColumns[] = {"ambient", "emissivity", "inside"};
constexpr std::string_view passesColumn = "passes";
constexpr std::string_view errorColumn = "error";

// One loop over the field: string_view::find_first_of searches the set once per character.
template <std::size_t N>
bool containsAny(std::string_view field, const char (&set)[N])
{
    // The bound i + 1 < N stops before the literal's terminating NUL: for ",\"\r\n" N is 5, so
    // only indices 0 to 3 are compared and a NUL byte in a field does not count as a match.
    for (char c : field)
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (c == set[i])
                return true;
    return false;
}

void appendCsvField(std::string& out, std::string_view field)
{
    // A field with no comma, quote or line end is written bare; anything else is wrapped in quotes
    // with each inner quote doubled, so a"b becomes "a""b".
    if (!containsAny(field, ",\"\r\n")) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendTsvField(std::string& out, std::string_view field)
{
    if (!containsAny(field, "\t\r\n\\")) {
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

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one.
std::size_t utf8Sequence(std::string_view s)
{
    // Precondition: `s` is not empty, since byte(0) is read unchecked; appendJsonString calls this
    // only at an index below s.size().
    const auto byte = [&s](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    // The second byte's allowed range is narrowed per lead byte. E0 80 80 fails because 0x80 is
    // below 0xA0, while E0 A0 80 passes with length 3; ED A0 80 fails because 0xA0 is above 0x9F.
    std::uint8_t low = 0x80, high = 0xBF; // the range of the second byte
    // Leads 0xC0 and 0xC1 fall outside every branch, so the overlong two-byte forms return 0, as
    // do stray continuation bytes 0x80–0xBF and leads above 0xF4.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        if (lead == 0xF4)
            high = 0x8F; // beyond U+10FFFF
    } else
        return 0;
    // The size test comes first, so byte(1) is read only when the whole sequence is present; a
    // truncated "\xE2\x82" returns 0.
    if (s.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    // Every byte after the second must be a continuation byte, 0x80 to 0xBF.
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// A JSON string; bytes that are not UTF-8 become U+FFFD, since JSON text is Unicode.
void appendJsonString(std::string& out, std::string_view s)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // Fast path: when every byte is printable ASCII other than a quote or a backslash, nothing
    // needs escaping and the text is copied whole.
    const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        out += s;
        out += '"';
        return;
    }
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // A byte that starts no valid sequence becomes one U+FFFD, written as its UTF-8 bytes
            // EF BF BD, and the scan moves on by a single byte, so "\xFF\xFE" yields two
            // replacement characters.
            const std::size_t length = utf8Sequence(s.substr(i));
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s, i, length);
                i += length;
            }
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
    out += '"';
}

// The fifteen fields in column order, handed to `field(name, text)`.
template <typename Field>
void forEachField(const CaseRow& row, Field&& field)
{
    field(inputColumns[0], std::string_view(row.ambient));
    field(inputColumns[1], std::string_view(row.emissivity));
    field(inputColumns[2], std::string_view(row.inside));
    for (std::size_t i = 0; i < model::resultFields.size(); ++i)
        field(model::resultFields[i].column, std::string_view(row.texts[i]));
    // Sixteen bytes hold the decimal text of any int. When the row is not solved, `end` equals
    // `passes` and the field is empty, even if solveCase kept a pass count from an abort.
    char passes[16];
    const auto end = row.solved ? std::to_chars(passes, passes + sizeof passes, row.passes).ptr
                                : passes;
    field(passesColumn, std::string_view(passes, static_cast<std::size_t>(end - passes)));
    field(errorColumn, std::string_view(row.error));
}

} // namespace

void solveCase(CaseRow& row, std::string_view ambient, std::string_view emissivity,
               std::string_view inside)
{
    // Every field this function writes is reset before solving, so a row reused in a batch shows
    // nothing from the previous case; assign keeps the strings' storage.
    row.ambient.assign(ambient);
    row.emissivity.assign(emissivity);
    row.inside.assign(inside);
    row.solved = false;
    row.passes = 0;
    row.reason.reset();
    row.error.clear();
    try {
        const model::WallInputs inputs = model::readEntries(ambient, emissivity, inside);
        const model::WallSolution solution = model::findSurfaceTemperature(inputs);
        // The pass count is stored before computeHeatFlows runs, so if a later step aborts with a
        // settled pass count of 0, this solution's count stays in the row.
        row.passes = solution.passes;
        const model::HeatFlows flows = model::computeHeatFlows(solution);
        // `values` holds the rounded numbers as shown and `texts` their formatted forms, both in
        // model::resultFields order.
        for (std::size_t i = 0; i < model::resultFields.size(); ++i) {
            row.values[i] = model::shownValue(model::resultFields[i].quantity, solution, flows);
            row.texts[i] = model::formatShown(row.values[i]);
        }
        row.solved = true;
    } catch (const model::SolveAbort& abort) {
        // On an abort the result texts are emptied but `values` keeps whatever it held; the reason
        // and the failure line come from the abort. Only SolveAbort is caught here.
        for (std::string& text : row.texts)
            text.clear();
        if (abort.settled().passes > 0)
            row.passes = abort.settled().passes;
        row.reason = abort.reason();
        row.error = abortText(abort);
    }
}

CaseRow solveCase(std::string_view ambient, std::string_view emissivity, std::string_view inside)
{
    // Builds a fresh row and fills it through the reusing overload, so both versions run one
    // sequence.
    CaseRow row;
    solveCase(row, ambient, emissivity, inside);
    return row;
}

void setLineFault(CaseRow& row, std::string_view ambient, std::string_view emissivity,
                  std::string_view inside, std::string error)
{
    // Mirrors the reset in solveCase but leaves `reason` empty, which marks the row as a malformed
    // line rather than a refused case.
    row.ambient.assign(ambient);
    row.emissivity.assign(emissivity);
    row.inside.assign(inside);
    row.solved = false;
    row.passes = 0;
    row.reason.reset();
    for (std::string& text : row.texts)
        text.clear();
    row.error = std::move(error);
}

void appendHeader(std::string& out, Format format)
{
    // JSON rows carry their column names as keys, so that format has no header line.
    if (format == Format::Json)
        return;
    const char separator = format == Format::Csv ? ',' : '\t';
    // A default row is walked only for its column names, which keeps the header in the order
    // forEachField gives appendRow.
    CaseRow names;
    bool first = true;
    forEachField(names, [&](std::string_view name, std::string_view) {
        if (!first)
            out += separator;
        first = false;
        out += name;
    });
    out += '\n';
}

namespace {

// The row's texts, one after another with a separator, each as `appendField` writes it.
template <typename AppendField>
void appendSeparated(std::string& out, const CaseRow& row, char separator, AppendField appendField)
{
    bool first = true;
    forEachField(row, [&](std::string_view, std::string_view text) {
        if (!first)
            out += separator;
        first = false;
        appendField(out, text);
    });
}

} // namespace

void appendRow(std::string& out, const CaseRow& row, Format format)
{
    // `first` is used only by the JSON branch; the CSV and TSV branches track their separators
    // inside appendSeparated.
    bool first = true;
    switch (format) {
    case Format::Csv: appendSeparated(out, row, ',', appendCsvField); break;
    case Format::Tsv: appendSeparated(out, row, '\t', appendTsvField); break;
    case Format::Json:
        out += '{';
        // Each key is written between quotes without escaping. Each value, the pass count
        // included, goes through appendJsonString as a string, giving one line such as
        // {"ambient":"-10",...} per row.
        forEachField(row, [&](std::string_view name, std::string_view text) {
            if (!first)
                out += ',';
            first = false;
            out += '"';
            out += name;
            out += "\":";
            appendJsonString(out, text);
        });
        out += '}';
        break;
    }
    out += '\n';
}

} // namespace cli
