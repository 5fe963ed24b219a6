#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace process {

// Whole lines to a descriptor without ever blocking the thread: what the
// descriptor cannot take at once waits in a bounded backlog and goes out, in
// order, when it becomes writable.
class LineWriter {
public:
    // As much as a default Linux pipe holds: a reader that is only slow catches
    // up, one that stopped reading costs no more than this.
    static constexpr std::size_t backlogLimit = 64 * 1024; // bytes

    // `name` names the stream in notes ("standard output"); notes go to `notes`,
    // or to this stream itself when that is null.
    LineWriter(int fd, std::string name, LineWriter* notes = nullptr);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // One line, without its newline.
    void writeLine(const std::string& line);
    // At exit: a last try without waiting; what still waits counts as dropped.
    void finish();

    bool failed() const { return failed_; }

private:
    void enqueue(std::string line);
    void drain();
    void fail(int error);
    void note(const std::string& line);
    void watch(bool on);

    int fd_;
    int ownFd_ = -1; // a private non-blocking description of a pipe or terminal
    std::string name_;
    LineWriter* notes_;
    std::deque<std::string> backlog_; // whole lines, each with its newline
    std::size_t backlogBytes_ = 0;
    std::size_t frontWritten_ = 0; // bytes of the first waiting line already out
    std::size_t dropped_ = 0;      // lines dropped since the backlog filled
    bool dropping_ = false;        // full: every line is dropped until the backlog empties
    bool failed_ = false;
    bool finished_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Where the program's own lines for standard output and standard error go
// while it lives; the route it replaced comes back at its end. Without one they
// go to stdout and stderr.
using LineTarget = std::function<void(const std::string& line)>;
class LineRoute {
public:
    LineRoute(LineTarget output, LineTarget errors);
    ~LineRoute();
    LineRoute(const LineRoute&) = delete;
    LineRoute& operator=(const LineRoute&) = delete;

private:
    LineTarget oldOutput_;
    LineTarget oldErrors_;
};

// One line, without its newline, to standard output or to standard error.
void printLine(const std::string& line);
void printError(const std::string& line);

// The program's lines through LineWriters on descriptors 1 and 2 while it
// lives; at its end, what could not be written is noted on standard error.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

private:
    LineWriter errors_;
    LineWriter output_;
    std::optional<LineRoute> route_;
};

} // namespace process
