#include "cli/batch.h"

#include "model/entry.h"
#include "text/command_lines.h"
#include "text/failures.h"
#include "text/figures.h"
#include "text/names.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace cli {

namespace {

// Output is handed on in pieces of about this size, so memory stays bounded and writes are few.
constexpr std::size_t outputChunk = 64 * 1024;
constexpr std::size_t inputChunk = 64 * 1024;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Whether `text` is `lower` in any letter case (ASCII letters only).
bool sameLetters(std::string_view text, std::string_view lower)
{
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char t, char l) {
        return (t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t) == l;
    });
}

// What the first line that is not blank says of the columns.
struct Header {
    std::optional<Columns> columns; // where the inputs are, when the line is a header
    std::string_view twice;         // an input column the line names more than once
};

// The columns a header line names: "ambient", "emissivity" and "inside", in any letter case,
// with blanks around them as an entry may have them, in any order and among other columns
// (the batch's own output, a spreadsheet with notes). A line that names one of them twice is
// no header to read by either.
Header headerColumns(std::string_view line)
{
    std::vector<std::string> names;
    if (splitAll(line, names) != LineFault::None || names.size() < 3)
        return {};
    Header header;
    Columns columns;
    columns.count = names.size();
    bool complete = true;
    for (std::size_t k = 0; k < 3; ++k) {
        std::size_t found = 0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!sameLetters(model::trimBlanks(names[i]), text::inputColumns[k]))
                continue;
            if (found++ == 0)
                columns.input[k] = i;
            else if (header.twice.empty())
                header.twice = text::inputColumns[k];
        }
        complete = complete && found > 0;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        if (const std::optional<model::Figure> figure = text::figureNamed(
                model::trimBlanks(names[i]))) {
            std::size_t& at = columns.figure[static_cast<std::size_t>(*figure)];
            if (at == Columns::noColumn)
                at = i;
            columns.anyFigure = true;
        }
    if (complete && header.twice.empty())
        header.columns = columns;
    return header;
}

bool isBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string lineFaultText(std::uint64_t line, const LineFields& fields, std::size_t expected)
{
    switch (fields.fault) {
    case LineFault::UnclosedQuote: return text::unclosedQuoteSentence(line);
    case LineFault::TextAfterQuote: return text::textAfterQuoteSentence(line);
    case LineFault::None: break;
    }
    return expected == 3 ? text::fieldCountSentence(line, fields.count)
                         : text::headerFieldCountSentence(line, fields.count, expected);
}

// Waits until `fd` is ready for `events`, for a descriptor that another process set not
// to block; false when poll fails, with its errno.
bool waitFor(int fd, short events)
{
    pollfd ready{fd, events, 0};
    for (;;) {
        if (::poll(&ready, 1, -1) >= 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// Writes `bytes` whole, or returns false with errno set and `taken` holding how many went out.
bool writeAll(int fd, std::string_view bytes, std::size_t& taken)
{
    taken = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT))
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        taken += static_cast<std::size_t>(n);
    }
    return true;
}

// Whether a read of `fd` would return at once: data, the input's end or an error is there.
bool readable(int fd)
{
    pollfd ready{fd, POLLIN, 0};
    int polled;
    do
        polled = ::poll(&ready, 1, 0);
    while (polled < 0 && errno == EINTR);
    return polled != 0; // when poll itself fails, the read says why
}

// A write that fails because a reader went away must end the run, not the process.
void ignoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

int writeFailure(int error)
{
    std::fprintf(stderr, "wallheat: cannot write the results: %s\n", std::strerror(error));
    // A reader that went away, as `| head -1` does, is no usage error: a status of its own.
    return error == EPIPE ? readerGone : 2;
}

// A batch's output that failed part-way: what reached it is said, unless its reader chose to go.
int batchWriteFailure(int error, const Batch& batch, std::size_t taken)
{
    if (error == EPIPE)
        return writeFailure(error);
    const std::string sentence = text::cutOutputSentence(std::strerror(error),
                                                         batch.rowsTaken(taken),
                                                         batch.cutShort(taken));
    std::fprintf(stderr, "wallheat: %s\n", sentence.c_str());
    return 2;
}

// Cases without an answer are said on standard error too, where a script's log shows them.
int answeredStatus(std::uint64_t failed, std::uint64_t cases)
{
    if (failed == 0)
        return 0;
    std::fprintf(stderr, "wallheat: %s\n", text::noAnswerSentence(failed, cases).c_str());
    return 1;
}

} // namespace

Batch::Batch(rows::Format format, Sink sink, Answer answer)
    : format_(format), sink_(std::move(sink)), answer_(answer)
{
    out_.reserve(outputChunk + 1024);
}

bool Batch::flush()
{
    if (!out_.empty() && !sinkFailed_) {
        sinkFailed_ = !sink_(out_);
        if (!sinkFailed_) {
            rowsDelivered_ += lineEnds_.size() - (headerInOut_ ? 1 : 0);
            lineEnds_.clear();
            headerInOut_ = false;
        }
    }
    out_.clear();
    return !sinkFailed_;
}

bool Batch::flushIfFull()
{
    if (out_.size() >= outputChunk && !sinkFailed_)
        flush();
    return !sinkFailed_;
}

std::uint64_t Batch::rowsTaken(std::size_t taken) const
{
    const auto whole = std::upper_bound(lineEnds_.begin(), lineEnds_.end(), taken)
                       - lineEnds_.begin();
    return rowsDelivered_ + static_cast<std::uint64_t>(whole) - (headerInOut_ && whole > 0 ? 1 : 0);
}

bool Batch::cutShort(std::size_t taken) const
{
    return taken != 0 && !std::binary_search(lineEnds_.begin(), lineEnds_.end(), taken);
}

void Batch::appendHeader()
{
    if (answer_.tolerances)
        rows::appendToleranceHeader(out_, format_, carried_, answer_.interval);
    else if (answer_.balance)
        rows::appendBalanceHeader(out_, format_, carried_);
    else
        rows::appendHeader(out_, format_);
    headerWritten_ = true;
    if (format_ != rows::Format::Json) {
        lineEnds_.push_back(out_.size());
        headerInOut_ = true;
    }
}

void Batch::writeRow()
{
    // Not before: an input that cannot be read must leave the output empty.
    if (!headerWritten_)
        appendHeader();
    if (answer_.tolerances)
        rows::appendToleranceRow(out_, toleranceRow_, format_, carried_, answer_.interval);
    else if (answer_.balance)
        rows::appendBalanceRow(out_, balanceRow_, format_, carried_);
    else
        rows::appendRow(out_, row_, format_);
    lineEnds_.push_back(out_.size());
    ++cases_;
    const bool answered = answer_.tolerances ? toleranceRow_.balance.answered
                          : answer_.balance  ? balanceRow_.answered
                                             : row_.solved;
    if (!answered)
        ++failed_;
    flushIfFull();
}

void Batch::lineFault(std::string_view ambient, std::string_view emissivity,
                      std::string_view inside, std::string error)
{
    if (answer_.tolerances)
        rows::setToleranceLineFault(toleranceRow_, ambient, emissivity, inside, std::move(error));
    else if (answer_.balance)
        rows::setBalanceLineFault(balanceRow_, ambient, emissivity, inside, std::move(error));
    else
        rows::setLineFault(row_, ambient, emissivity, inside, std::move(error));
}

void Batch::overlongRow()
{
    lineFault({}, {}, {}, text::overlongLineSentence(lineNumber_));
    writeRow();
}

// A whole line, without its LF.
void Batch::line(std::string_view text)
{
    if (sinkFailed_ || !refusal_.empty())
        return;
    ++lineNumber_;
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (isBlank(text))
        return;
    const bool first = !headerChecked_;
    headerChecked_ = true;
    if (text.size() > maxLineBytes) {
        overlongRow();
        return;
    }
    if (first) {
        const Header header = headerColumns(text);
        if (!header.twice.empty()) {
            refusal_ = text::duplicateColumnSentence(lineNumber_, header.twice);
            return;
        }
        if (header.columns) {
            columns_ = *header.columns;
            if (!answer_.balance)
                columns_.anyFigure = false; // the classic wall's rows read no figures
            for (std::size_t i = 0; i < columns_.figure.size(); ++i)
                carried_.set(i, columns_.anyFigure && columns_.figure[i] != Columns::noColumn);
            return;
        }
    }
    splitLine(text, fields_, columns_);
    if (fields_.fault != LineFault::None || fields_.count != columns_.count)
        lineFault(fields_.field[0], fields_.field[1], fields_.field[2],
                  lineFaultText(lineNumber_, fields_, columns_.count));
    else if (answer_.tolerances)
        rows::solveToleranceRow(toleranceRow_, fields_.field[0], fields_.field[1], fields_.field[2],
                                answer_.figures, *answer_.tolerances, answer_.interval,
                                fields_.figure, answer_.units);
    else if (answer_.balance)
        rows::solveBalanceRow(balanceRow_, fields_.field[0], fields_.field[1], fields_.field[2],
                              answer_.figures, fields_.figure, answer_.units);
    else
        rows::solveRow(row_, fields_.field[0], fields_.field[1], fields_.field[2]);
    writeRow();
}

// Only whether an overlong line is blank is kept: spaces and tabs, a CR only as its last byte.
void Batch::trackBlanks(std::string_view bytes)
{
    if (!overlongBlank_ || bytes.empty())
        return;
    if (overlongCr_) { // the CR was not the line's end
        overlongBlank_ = false;
        return;
    }
    const std::size_t other = bytes.find_first_not_of(" \t");
    if (other == std::string_view::npos)
        return;
    if (other + 1 == bytes.size() && bytes[other] == '\r')
        overlongCr_ = true;
    else
        overlongBlank_ = false;
}

// Part of a line whose LF has not come yet. Up to maxLineBytes and a CR are kept; past that
// the line is overlong whatever follows.
void Batch::take(std::string_view piece)
{
    if (!overlong_ && pending_.size() + piece.size() <= maxLineBytes + 1) {
        pending_ += piece;
        return;
    }
    if (!overlong_) {
        overlong_ = true;
        overlongBlank_ = true;
        overlongCr_ = false;
        trackBlanks(pending_);
        pending_.clear();
    }
    trackBlanks(piece);
}

void Batch::endLine()
{
    if (sinkFailed_ || !refusal_.empty())
        return;
    if (!overlong_) {
        line(pending_);
        pending_.clear();
        return;
    }
    overlong_ = false;
    ++lineNumber_;
    if (overlongBlank_)
        return;
    headerChecked_ = true;
    overlongRow();
}

bool Batch::feedLines(std::string_view bytes)
{
    while (!bytes.empty() && !sinkFailed_ && refusal_.empty()) {
        const void* found = std::memchr(bytes.data(), '\n', bytes.size());
        const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found)
                                                                 - bytes.data())
                                      : bytes.size();
        const std::string_view piece = bytes.substr(0, end);
        if (!found) {
            take(piece);
            break;
        }
        bytes.remove_prefix(end + 1);
        if (!overlong_ && pending_.empty()) {
            line(piece);
        } else {
            take(piece);
            endLine();
        }
    }
    return !sinkFailed_ && refusal_.empty();
}

bool Batch::feed(std::string_view bytes)
{
    if (atStart_ && !bytes.empty()) {
        // A mark may come in pieces: the first bytes wait until they show whether they are one.
        const std::size_t n = std::min(bytes.size(), byteOrderMark.size() - head_.size());
        head_.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
        if (!byteOrderMark.starts_with(head_)) {
            atStart_ = false;
            const std::string held = std::move(head_);
            head_.clear();
            if (!feedLines(held))
                return false;
        } else if (head_.size() == byteOrderMark.size()) {
            atStart_ = false;
            head_.clear();
        }
    }
    return feedLines(bytes);
}

bool Batch::finish()
{
    if (atStart_) { // input shorter than a mark: its bytes are text
        atStart_ = false;
        const std::string held = std::move(head_);
        head_.clear();
        feedLines(held);
    }
    if (overlong_ || !pending_.empty())
        endLine();
    if (!refusal_.empty())
        return true;
    if (!headerWritten_)
        appendHeader();
    return flush();
}

int runBatch(const std::string& path, rows::Format format, const Answer& answer)
{
    ignoreBrokenPipes();
    const bool standardInput = path == "-";
    const int in = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        std::fprintf(stderr, "wallheat: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
        return 2;
    }
    int writeError = 0;
    std::size_t taken = 0; // of the chunk whose write failed
    Batch batch(
        format,
        [&writeError, &taken](std::string_view chunk) {
            if (writeAll(STDOUT_FILENO, chunk, taken))
                return true;
            writeError = errno;
            return false;
        },
        answer);
    std::string buffer(inputChunk, '\0');
    int status = -1;
    for (;;) {
        // Before a read that would wait, the rows so far go out: a client that writes a line
        // and waits for its row gets it. A file never waits, so its rows still go in chunks.
        if (!readable(in) && !batch.flush())
            break;
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(in, POLLIN))
            continue; // the rows so far went out before this read
        if (n < 0) {
            // The rows of whole lines go out; a line cut short by the error is no case.
            const int error = errno;
            batch.flush();
            std::fprintf(stderr, "wallheat: cannot read %s: %s\n",
                         standardInput ? "standard input" : path.c_str(), std::strerror(error));
            status = 2;
            break;
        }
        if (n == 0 || !batch.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n))))
            break;
    }
    if (!standardInput)
        ::close(in);
    if (status == 2)
        return status;
    if (!batch.finish())
        return batchWriteFailure(writeError, batch, taken);
    if (!batch.refusal().empty()) {
        std::fprintf(stderr, "wallheat: %s\n", batch.refusal().c_str());
        return 2;
    }
    return answeredStatus(batch.failed(), batch.cases());
}

int runSolve(std::string_view ambient, std::string_view emissivity, std::string_view inside,
             rows::Format format, const Answer& answer)
{
    ignoreBrokenPipes();
    std::string out;
    if (answer.tolerances) {
        rows::appendToleranceHeader(out, format, {}, answer.interval);
        rows::ToleranceRow row;
        rows::solveToleranceRow(row, ambient, emissivity, inside, answer.figures,
                                *answer.tolerances, answer.interval, {}, answer.units);
        rows::appendToleranceRow(out, row, format, {}, answer.interval);
        std::size_t taken = 0;
        if (!writeAll(STDOUT_FILENO, out, taken))
            return writeFailure(errno);
        return answeredStatus(row.balance.answered ? 0 : 1, 1);
    }
    if (answer.balance) {
        rows::appendBalanceHeader(out, format);
        rows::BalanceRow row;
        rows::solveBalanceRow(row, ambient, emissivity, inside, answer.figures, {}, answer.units);
        rows::appendBalanceRow(out, row, format);
        std::size_t taken = 0;
        if (!writeAll(STDOUT_FILENO, out, taken))
            return writeFailure(errno);
        return answeredStatus(row.answered ? 0 : 1, 1);
    }
    rows::appendHeader(out, format);
    const rows::CaseRow row = rows::solveRow(ambient, emissivity, inside);
    rows::appendRow(out, row, format);
    std::size_t taken = 0;
    if (!writeAll(STDOUT_FILENO, out, taken))
        return writeFailure(errno);
    return answeredStatus(row.solved ? 0 : 1, 1);
}

} // namespace cli
