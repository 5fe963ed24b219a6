/*
 * Writes whole lines to descriptors 1 and 2 without blocking, and routes printLine and printError
 * through them. A LineWriter queues each line in a byte-bounded deque and writes as much as poll
 * allows. It enables a QSocketNotifier to call drain again once the descriptor is writable. After
 * the limit is reached it drops lines until the queue empties, then reports the count to its notes
 * writer. LineRoute swaps the process-wide targets and restores them at its end. StandardStreams
 * ties these together, with the output writer's notes going to the error writer.
 */
#include "process/output_stream.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace process {

namespace {

// A pipe or terminal opened anew with O_NONBLOCK: a description of our own, so
// the one shared with the parent shell keeps its flags. -1 for anything else:
// a regular file must keep its offset, and a socket cannot be opened this way.
int privateNonBlocking(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0 || (!S_ISFIFO(status.st_mode) && !isatty(fd)))
        return -1;
    // On Linux, opening the /proc/self/fd entry gives a new open file description of the same pipe
    // or terminal, so O_NONBLOCK stays private to it.
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

} // namespace

LineWriter::LineWriter(int fd, std::string name, LineWriter* notes)
    : fd_(fd), name_(std::move(name)), notes_(notes ? notes : this)
{
    // Only when the reopen works does the private descriptor replace fd_; otherwise fd_ stays the
    // inherited descriptor with its own flags.
    ownFd_ = privateNonBlocking(fd);
    if (ownFd_ != -1)
        fd_ = ownFd_;
}

LineWriter::~LineWriter()
{
    // finish runs before the close, so its last try and its dropped count still use the open
    // descriptor.
    finish();
    if (ownFd_ != -1)
        close(ownFd_);
}

void LineWriter::writeLine(const std::string& line)
{
    enqueue(line + '\n');
}

void LineWriter::finish()
{
    // Repeat calls return here, since StandardStreams calls finish before the destructor calls it
    // again.
    if (finished_)
        return;
    drain();
    finished_ = true;
    notifier_.reset();
    if (failed_)
        return;
    if (!backlog_.empty()) {
        dropped_ += backlog_.size();
        backlog_.clear();
        backlogBytes_ = 0;
    }
    // A writer that is its own notes target, such as standard error, says nothing at exit about
    // its own drops.
    if (dropped_ > 0 && notes_ != this)
        note(std::to_string(dropped_) + " lines for " + name_
             + " were dropped because it was not being read");
    dropped_ = 0;
}

void LineWriter::enqueue(std::string line)
{
    if (failed_ || finished_)
        return;
    // Once dropping starts, every later line is dropped even if it would fit, until the backlog
    // empties. With 65 530 bytes waiting, a 10-byte line is over the 65 536 limit and is dropped.
    if (dropping_ || backlogBytes_ + line.size() > backlogLimit) {
        dropping_ = true;
        ++dropped_;
        return;
    }
    backlogBytes_ += line.size();
    backlog_.push_back(std::move(line));
    drain();
}

void LineWriter::drain()
{
    while (!failed_ && !backlog_.empty()) {
        pollfd ready{fd_, POLLOUT, 0};
        // A zero timeout makes the poll a check, never a wait.
        const int polled = poll(&ready, 1, 0);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            break; // not writable now: the notifier calls again when it is
        // An error shows in the write below; a pipe that polls writable takes
        // up to PIPE_BUF bytes without blocking even on a shared description.
        const std::string& line = backlog_.front();
        // frontWritten_ carries a partly written line across calls: with a PIPE_BUF of 4096, a 10
        // 000-byte line goes out as 4096, 4096 and 1808 bytes.
        const std::size_t chunk = std::min<std::size_t>(line.size() - frontWritten_, PIPE_BUF);
        const ssize_t written = write(fd_, line.data() + frontWritten_, chunk);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            fail(errno);
            return;
        }
        frontWritten_ += static_cast<std::size_t>(written);
        if (frontWritten_ == line.size()) {
            backlogBytes_ -= line.size();
            backlog_.pop_front();
            frontWritten_ = 0;
        }
    }
    // The notifier is enabled only while lines wait, so a writable descriptor with nothing queued
    // does not keep waking the event loop.
    watch(!failed_ && !backlog_.empty());
    // The drop note waits until the backlog is empty, so it comes after the lines written before
    // the gap.
    if (backlog_.empty() && dropping_) {
        const std::size_t dropped = dropped_;
        dropping_ = false;
        dropped_ = 0;
        note(std::to_string(dropped) + " lines for " + name_
             + " were dropped because it was not being read");
    }
}

void LineWriter::fail(int error)
{
    failed_ = true;
    backlog_.clear();
    backlogBytes_ = 0;
    frontWritten_ = 0;
    dropped_ = 0;
    dropping_ = false;
    watch(false);
    // The failure goes to another writer only, since this one can no longer write.
    if (notes_ != this)
        note("cannot write to " + name_ + " (" + std::strerror(error)
             + "); further lines for it are dropped");
}

void LineWriter::note(const std::string& line)
{
    notes_->writeLine("wallheat: " + line);
}

void LineWriter::watch(bool on)
{
    // The notifier is made lazily and only when a Qt application exists. Without one, waiting
    // lines go out only on a later enqueue or on finish.
    if (!notifier_) {
        if (!on || !QCoreApplication::instance())
            return;
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
        // With the notifier as the connection's context, resetting the notifier also ends the
        // connection.
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this] { drain(); });
    }
    notifier_->setEnabled(on);
}

namespace {

LineTarget& outputTarget()
{
    // Function-local statics start as empty targets, so the print functions fall back to stdio
    // until a LineRoute is made.
    static LineTarget target;
    return target;
}

LineTarget& errorTarget()
{
    static LineTarget target;
    return target;
}

void printTo(std::FILE* stream, const std::string& line)
{
    std::fputs(line.c_str(), stream);
    std::fputc('\n', stream);
    // Each line is flushed at once, so output that leaves through stdio and through a writer keeps
    // its order.
    std::fflush(stream);
}

} // namespace

// std::exchange installs the new targets and keeps the old ones, so nested routes restore in
// reverse order of making.
LineRoute::LineRoute(LineTarget output, LineTarget errors)
    : oldOutput_(std::exchange(outputTarget(), std::move(output))),
      oldErrors_(std::exchange(errorTarget(), std::move(errors)))
{
}

LineRoute::~LineRoute()
{
    outputTarget() = std::move(oldOutput_);
    errorTarget() = std::move(oldErrors_);
}

void printLine(const std::string& line)
{
    if (const LineTarget& target = outputTarget())
        target(line);
    else
        printTo(stdout, line);
}

void printError(const std::string& line)
{
    if (const LineTarget& target = errorTarget())
        target(line);
    else
        printTo(stderr, line);
}

// errors_ is declared before output_, so it is built first and destroyed last, and output_ can
// point at it for its notes.
StandardStreams::StandardStreams()
    : errors_(STDERR_FILENO, "standard error"), output_(STDOUT_FILENO, "standard output", &errors_)
{
    route_.emplace([this](const std::string& line) { output_.writeLine(line); },
                   [this](const std::string& line) { errors_.writeLine(line); });
}

StandardStreams::~StandardStreams()
{
    // The route goes first, so later printLine calls fall back to stdio. Output finishes before
    // errors, so output's drop note can still go out on standard error.
    route_.reset();
    output_.finish();
    errors_.finish();
}

} // namespace process
