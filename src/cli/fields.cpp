#include "cli/fields.h"

namespace cli {

void splitLine(std::string_view line, LineFields& out)
{
    out.field = {};
    out.count = 0;
    out.fault = LineFault::None;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t index = out.count;
        std::string_view text;
        if (pos < line.size() && line[pos] == '"') {
            std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos) {
                out.fault = LineFault::UnclosedQuote;
                return;
            }
            if (close + 1 < line.size() && line[close + 1] == '"') {
                // A doubled quote: the field's text is no longer a slice of the line.
                std::string scratch;
                std::string& unquoted = index < out.unquoted.size() ? out.unquoted[index] : scratch;
                unquoted.assign(line, pos + 1, close - pos - 1);
                while (close + 1 < line.size() && line[close + 1] == '"') {
                    unquoted += '"';
                    const std::size_t from = close + 2;
                    close = line.find('"', from);
                    if (close == std::string_view::npos) {
                        out.fault = LineFault::UnclosedQuote;
                        return;
                    }
                    unquoted.append(line, from, close - from);
                }
                text = unquoted;
            } else {
                text = line.substr(pos + 1, close - pos - 1);
            }
            pos = close + 1;
            if (pos < line.size() && line[pos] != ',') {
                out.fault = LineFault::TextAfterQuote;
                return;
            }
        } else {
            const std::size_t comma = line.find(',', pos);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            text = line.substr(pos, end - pos);
            pos = end;
        }
        if (index < out.field.size())
            out.field[index] = text;
        ++out.count;
        if (pos >= line.size())
            return;
        ++pos; // the comma
    }
}

} // namespace cli
