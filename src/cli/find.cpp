/*
 * Answers --find for one case taken from the command line, or for a batch of cases read from a
 * file or standard input, and writes the rows in the chosen format to standard output.
 * runFindBatch reads the whole input into memory. appendFindBatch then splits it into lines and
 * maps the required header's columns to inputs, figures and the target. It builds one
 * studies::FindCase per data line for studies::appendFindRows. runFind builds its single case from
 * the request alone. Both finish in writeRows, whose status is 0 when every case has an answer, 1
 * when some lack one, readerGone on a closed pipe, and 2 on other failures.
 */
#include "cli/find.h"

#include "cli/batch.h"
#include "cli/fields.h"
#include "model/entry.h"
#include "text/command_lines.h"
#include "text/failures.h"
#include "text/figures.h"
#include "text/find_text.h"
#include "text/names.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

namespace {

// The UTF-8 byte order mark, dropped from the start of a batch's input.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Compares by ASCII letters alone, folding only A to Z in `text`; `lower` must already be
// lowercase, and the lengths must match.
bool sameLetters(std::string_view text, std::string_view lower)
{
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char t, char l) {
        return (t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t) == l;
    });
}

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of ending the process,
// so writeRows can return readerGone.
void ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

// Writes the rows whole; the status of a failed write as the batch gives it.
int writeRows(std::string_view bytes, std::uint64_t failed, std::uint64_t cases)
{
    // Loops over partial writes and retries writes interrupted by a signal.
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            std::fprintf(stderr, "wallheat: cannot write the results: %s\n", std::strerror(error));
            return error == EPIPE ? readerGone : 2;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Failures to find an answer are reported only after every row is out.
    if (failed == 0)
        return 0;
    std::fprintf(stderr, "wallheat: %s\n", text::noAnswerSentence(failed, cases).c_str());
    return 1;
}

} // namespace

FindBatch appendFindBatch(std::string& out, const studies::FindRequest& request,
                          std::string_view input, rows::Format format)
{
    FindBatch batch;
    if (input.starts_with(byteOrderMark))
        input.remove_prefix(byteOrderMark.size());
    std::vector<std::string_view> lines;
    // A final line end adds no empty line: for "a\nb\n", `at` reaches the size after b and the
    // loop stops. A carriage return before each line end is dropped.
    for (std::size_t at = 0; at < input.size();) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos)
            end = input.size();
        std::string_view line = input.substr(at, end - at);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }

    // The header is the first line that is not blank; `headerLine` counts from 0, and `lineNumber`
    // is its 1-based number for messages.
    std::uint64_t headerLine = 0;
    while (headerLine < lines.size() && isBlank(lines[headerLine]))
        ++headerLine;
    std::vector<std::string> names;
    if (headerLine == lines.size() || splitAll(lines[headerLine], names) != LineFault::None) {
        batch.refusal = text::usage::findBatchNeedsHeader;
        return batch;
    }
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::array<std::size_t, 3> inputColumn{none, none, none};
    std::array<std::size_t, 9> figureColumn{};
    figureColumn.fill(none);
    std::size_t targetColumn = none;
    std::optional<text::Quantity> targetQuantity;
    bool anyNamed = false;
    rows::FigureColumns carried;
    const std::optional<model::Figure> unknownFigure = model::figureOf(request.unknown);
    const std::optional<std::size_t> unknownInput = model::inputOf(request.unknown);
    const std::uint64_t lineNumber = headerLine + 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = model::trimBlanks(names[i]);
        // One name is checked as an input, a figure and a target independently, so a single column
        // could match more than one.
        for (std::size_t k = 0; k < 3; ++k) {
            if (!sameLetters(name, text::inputColumns[k]))
                continue;
            anyNamed = true;
            if (unknownInput == k) {
                batch.refusal = text::usage::unknownAsColumn(request.unknown);
                return batch;
            }
            if (inputColumn[k] != none) {
                batch.refusal = text::duplicateColumnSentence(lineNumber, text::inputColumns[k]);
                return batch;
            }
            inputColumn[k] = i;
        }
        if (const std::optional<model::Figure> named = text::figureNamed(name)) {
            anyNamed = true;
            if (named == unknownFigure) {
                batch.refusal = text::usage::unknownAsColumn(request.unknown);
                return batch;
            }
            const auto at = static_cast<std::size_t>(*named);
            // A repeated figure column is not refused; the first one is read, and later ones are
            // ignored.
            if (figureColumn[at] == none)
                figureColumn[at] = i;
            carried.set(at);
        }
        if (const std::optional<text::Quantity> quantity = text::targetNamed(name)) {
            anyNamed = true;
            if (targetColumn != none) {
                batch.refusal = text::usage::twoTargetColumns(names[targetColumn], name);
                return batch;
            }
            targetColumn = i;
            targetQuantity = quantity;
        }
    }
    // A first line that names none of these columns is taken as data without a header, and is
    // refused.
    if (!anyNamed) {
        batch.refusal = text::usage::findBatchNeedsHeader;
        return batch;
    }
    if (!targetQuantity && !request.quantity) {
        batch.refusal = text::usage::noTargetColumn;
        return batch;
    }
    // Every input other than the unknown needs either a column or a value from the command line;
    // this guarantees the dereference of request.inputs below.
    for (std::size_t k = 0; k < 3; ++k)
        if (unknownInput != k && inputColumn[k] == none && !request.inputs[k]) {
            batch.refusal = text::usage::findNeedsInput(request.unknown, text::inputColumns[k]);
            return batch;
        }
    // The unknown figure gets a column in the output even though the header does not name it.
    if (unknownFigure)
        carried.set(static_cast<std::size_t>(*unknownFigure));

    studies::appendFindHeader(out, format, carried);
    std::vector<std::string> fields;
    // `l` counts from 0, so messages cite line l + 1.
    for (std::uint64_t l = headerLine + 1; l < lines.size(); ++l) {
        const std::string_view line = lines[l];
        if (isBlank(line))
            continue;
        studies::FindCase c;
        c.quantity = targetQuantity ? *targetQuantity : *request.quantity;
        const LineFault fault = splitAll(line, fields);
        // A malformed line still gets a row carrying its error, and it counts as one failed case.
        if (fault != LineFault::None || fields.size() != names.size()) {
            const std::string error = fault == LineFault::UnclosedQuote
                                          ? text::unclosedQuoteSentence(l + 1)
                                      : fault == LineFault::TextAfterQuote
                                          ? text::textAfterQuoteSentence(l + 1)
                                          : text::headerFieldCountSentence(l + 1, fields.size(),
                                                                           names.size());
            studies::appendFindLineFault(out, c, error, format, carried);
            ++batch.cases;
            ++batch.failed;
            continue;
        }
        // The case holds views into `fields`, which the next line's splitAll overwrites, so its
        // rows must be appended within this iteration.
        for (std::size_t k = 0; k < 3; ++k)
            if (unknownInput != k)
                c.inputs[k] = inputColumn[k] != none ? std::string_view(fields[inputColumn[k]])
                                                     : std::string_view(*request.inputs[k]);
        for (std::size_t f = 0; f < 9; ++f)
            if (figureColumn[f] != none)
                c.figures[f] = fields[figureColumn[f]];
        c.target = request.target;
        // A blank target field falls back to the command line's target.
        if (targetColumn != none && !model::trimBlanks(fields[targetColumn]).empty())
            c.target = fields[targetColumn];
        const studies::FindCount count = studies::appendFindRows(out, request, c, format, carried);
        ++batch.cases;
        batch.failed += count.failed;
    }
    return batch;
}

// Expects request.quantity to be set, since there is no header to supply a target quantity.
int runFind(const studies::FindRequest& request, rows::Format format)
{
    ignoreBrokenPipes();
    studies::FindCase c;
    for (std::size_t k = 0; k < 3; ++k)
        if (request.inputs[k])
            c.inputs[k] = *request.inputs[k];
    c.quantity = *request.quantity;
    c.target = request.target;
    rows::FigureColumns carried;
    if (const std::optional<model::Figure> figure = model::figureOf(request.unknown))
        carried.set(static_cast<std::size_t>(*figure));
    std::string out;
    studies::appendFindHeader(out, format, carried);
    const studies::FindCount count = studies::appendFindRows(out, request, c, format, carried);
    return writeRows(out, count.failed, 1);
}

int runFindBatch(const studies::FindRequest& request, const std::string& path, rows::Format format)
{
    ignoreBrokenPipes();
    const bool standardInput = path == "-";
    const int in = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        std::fprintf(stderr, "wallheat: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
        return 2;
    }
    std::string input;
    // The input is read in 64 KiB chunks and gathered whole, since appendFindBatch takes it as one
    // view.
    std::string buffer(64 * 1024, '\0');
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            std::fprintf(stderr, "wallheat: cannot read %s: %s\n",
                         standardInput ? "standard input" : path.c_str(), std::strerror(error));
            // Standard input is never closed here; only a file this function opened is.
            if (!standardInput)
                ::close(in);
            return 2;
        }
        if (n == 0)
            break;
        input.append(buffer.data(), static_cast<std::size_t>(n));
    }
    if (!standardInput)
        ::close(in);
    std::string out;
    const FindBatch batch = appendFindBatch(out, request, input, format);
    // A refused batch writes nothing to standard output, only the reason to standard error.
    if (!batch.refusal.empty()) {
        std::fprintf(stderr, "wallheat: %s\n", batch.refusal.c_str());
        return 2;
    }
    return writeRows(out, batch.failed, batch.cases);
}

} // namespace cli
