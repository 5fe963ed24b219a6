/*
 * Splits comma-separated lines by RFC 4180 quoting through one template, eachField, which walks
 * the line once and hands each field's text to a callback in order. splitLine keeps only the input
 * and figure columns a Columns names and counts the rest; splitAll copies every field. Fields are
 * handed out as views into the line where possible. Only a quoted field holding a doubled quote is
 * rebuilt in storage the caller supplies, so the views stay valid as long as both the line and
 * that storage.
 */
#include "cli/fields.h"

namespace cli {

namespace {

// Calls `take(index, text)` for each field of `line` in order; `storage(index)` gives the
// string a field that held "" is unquoted into. Returns what stopped the split, if anything.
template <typename Storage, typename Take>
LineFault eachField(std::string_view line, Storage storage, Take take)
{
    std::size_t pos = 0;
    for (std::size_t index = 0;; ++index) {
        std::string_view text;
        if (pos < line.size() && line[pos] == '"') {
            std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos)
                return LineFault::UnclosedQuote;
            // The first quote after the opening one closes the field unless another quote follows
            // it. For the line "a""b" the first pass builds a, then the loop adds one quote and b,
            // giving a"b.
            if (close + 1 < line.size() && line[close + 1] == '"') {
                // A doubled quote: the field's text is no longer a slice of the line.
                std::string& unquoted = storage(index);
                unquoted.assign(line, pos + 1, close - pos - 1);
                while (close + 1 < line.size() && line[close + 1] == '"') {
                    unquoted += '"';
                    const std::size_t from = close + 2;
                    close = line.find('"', from);
                    if (close == std::string_view::npos)
                        return LineFault::UnclosedQuote;
                    unquoted.append(line, from, close - from);
                }
                text = unquoted;
            } else {
                text = line.substr(pos + 1, close - pos - 1);
            }
            pos = close + 1;
            // A closing quote must end the line or be followed by a comma; "a"x fails here.
            if (pos < line.size() && line[pos] != ',')
                return LineFault::TextAfterQuote;
        } else {
            // An unquoted field runs to the next comma, and any quotes inside it are kept as text.
            const std::size_t comma = line.find(',', pos);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            text = line.substr(pos, end - pos);
            pos = end;
        }
        take(index, text);
        // A trailing comma yields one more, empty field: "a," gives two fields. An empty line
        // gives one empty field.
        if (pos >= line.size())
            return LineFault::None;
        ++pos; // the comma
    }
}

} // namespace

void splitLine(std::string_view line, LineFields& out, const Columns& columns)
{
    out.field = {};
    if (columns.anyFigure)
        out.figure = {};
    out.count = 0;
    std::string scratch;
    // The slot of the input (0 to 2) or the figure (3 on) a field holds, or none.
    constexpr std::size_t none = 3 + 9;
    const auto slot = [&columns](std::size_t index) -> std::size_t {
        for (std::size_t k = 0; k < 3; ++k)
            if (columns.input[k] == index)
                return k;
        if (columns.anyFigure)
            for (std::size_t k = 0; k < columns.figure.size(); ++k)
                if (columns.figure[k] == index)
                    return 3 + k;
        return none;
    };
    out.fault = eachField(
        line,
        [&](std::size_t index) -> std::string& {
            const std::size_t k = slot(index);
            if (k < 3)
                return out.unquoted[k];
            // A field that is not kept is unquoted into `scratch`, which the next such field
            // overwrites; its view is only counted, never stored.
            return k < none ? out.figureUnquoted[k - 3] : scratch;
        },
        [&](std::size_t index, std::string_view text) {
            const std::size_t k = slot(index);
            if (k < 3)
                out.field[k] = text;
            else if (k < none)
                out.figure[k - 3] = text;
            ++out.count;
        });
}

// Each field is copied into its own string before the next is read, so one scratch buffer serves
// every doubled-quote field.
LineFault splitAll(std::string_view line, std::vector<std::string>& fields)
{
    fields.clear();
    std::string scratch;
    return eachField(
        line, [&scratch](std::size_t) -> std::string& { return scratch; },
        [&fields](std::size_t, std::string_view text) { fields.emplace_back(text); });
}

} // namespace cli
