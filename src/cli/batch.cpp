#include "cli/batch.h"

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
constexpr std::string_view blanks = " \t\r";

// Whether `text` is `lower` in any letter case (ASCII letters only).
bool sameLetters(std::string_view text, std::string_view lower)
{
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char t, char l) {
        return (t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t) == l;
    });
}

// The columns a header line names: "ambient", "emissivity" and "inside", in any letter case,
// with blanks around them, in any order and among other columns (the batch's own output, a
// spreadsheet with notes). None when the line is no such header.
std::optional<Columns> headerColumns(std::string_view line)
{
    std::vector<std::string> names;
    if (splitAll(line, names) != LineFault::None || names.size() < 3)
        return std::nullopt;
    Columns columns;
    columns.count = names.size();
    for (std::size_t k = 0; k < 3; ++k) {
        const auto named = std::find_if(names.begin(), names.end(), [k](std::string_view name) {
            const auto begin = name.find_first_not_of(blanks);
            if (begin == std::string_view::npos)
                return false;
            name = name.substr(begin, name.find_last_not_of(blanks) + 1 - begin);
            return sameLetters(name, text::inputColumns[k]);
        });
        if (named == names.end())
            return std::nullopt;
        columns.input[k] = static_cast<std::size_t>(named - names.begin());
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string_view name = names[i];
        const auto begin = name.find_first_not_of(blanks);
        if (begin == std::string_view::npos)
            continue;
        name = name.substr(begin, name.find_last_not_of(blanks) + 1 - begin);
        if (const std::optional<model::Figure> figure = text::figureNamed(name)) {
            std::size_t& at = columns.figure[static_cast<std::size_t>(*figure)];
            if (at == Columns::noColumn)
                at = i;
            columns.anyFigure = true;
        }
    }
    return columns;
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

bool writeAll(int fd, std::string_view bytes)
{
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

} // namespace

Batch::Batch(rows::Format format, Sink sink, Answer answer)
    : format_(format), sink_(std::move(sink)), answer_(answer)
{
    out_.reserve(outputChunk + 1024);
}

bool Batch::flush()
{
    if (!out_.empty() && !sinkFailed_)
        sinkFailed_ = !sink_(out_);
    out_.clear();
    return !sinkFailed_;
}

bool Batch::flushIfFull()
{
    if (out_.size() >= outputChunk && !sinkFailed_) {
        sinkFailed_ = !sink_(out_);
        out_.clear();
    }
    return !sinkFailed_;
}

void Batch::writeRow()
{
    // Not before: an input that cannot be read must leave the output empty.
    if (!headerWritten_) {
        appendHeader();
        headerWritten_ = true;
    }
    if (answer_.balance)
        rows::appendBalanceRow(out_, balanceRow_, format_, carried_);
    else
        rows::appendRow(out_, row_, format_);
    ++cases_;
    if (answer_.balance ? !balanceRow_.answered : !row_.solved)
        failed_ = true;
    flushIfFull();
}

void Batch::appendHeader()
{
    if (answer_.balance)
        rows::appendBalanceHeader(out_, format_, carried_);
    else
        rows::appendHeader(out_, format_);
}

void Batch::lineFault(std::string_view ambient, std::string_view emissivity,
                      std::string_view inside, std::string error)
{
    if (answer_.balance)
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
    if (first)
        if (const std::optional<Columns> named = headerColumns(text)) {
            columns_ = *named;
            if (!answer_.balance)
                columns_.anyFigure = false; // the classic wall's rows read no figures
            for (std::size_t i = 0; i < columns_.figure.size(); ++i)
                carried_.set(i, columns_.anyFigure && columns_.figure[i] != Columns::noColumn);
            return;
        }
    splitLine(text, fields_, columns_);
    if (fields_.fault != LineFault::None || fields_.count != columns_.count)
        lineFault(fields_.field[0], fields_.field[1], fields_.field[2],
                  lineFaultText(lineNumber_, fields_, columns_.count));
    else if (answer_.balance)
        rows::solveBalanceRow(balanceRow_, fields_.field[0], fields_.field[1], fields_.field[2],
                              answer_.figures, fields_.figure);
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
    while (!bytes.empty() && !sinkFailed_) {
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
    return !sinkFailed_;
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
    if (!headerWritten_) {
        appendHeader();
        headerWritten_ = true;
    }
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
    Batch batch(
        format,
        [&writeError](std::string_view chunk) {
            if (writeAll(STDOUT_FILENO, chunk))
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
        return writeFailure(writeError);
    return batch.anyFailed() ? 1 : 0;
}

int runSolve(std::string_view ambient, std::string_view emissivity, std::string_view inside,
             rows::Format format, const Answer& answer)
{
    ignoreBrokenPipes();
    std::string out;
    if (answer.balance) {
        rows::appendBalanceHeader(out, format);
        rows::BalanceRow row;
        rows::solveBalanceRow(row, ambient, emissivity, inside, answer.figures);
        rows::appendBalanceRow(out, row, format);
        if (!writeAll(STDOUT_FILENO, out))
            return writeFailure(errno);
        return row.answered ? 0 : 1;
    }
    rows::appendHeader(out, format);
    const rows::CaseRow row = rows::solveRow(ambient, emissivity, inside);
    rows::appendRow(out, row, format);
    if (!writeAll(STDOUT_FILENO, out))
        return writeFailure(errno);
    return row.solved ? 0 : 1;
}

} // namespace cli
