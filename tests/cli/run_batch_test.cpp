// runBatch as the program runs it, in a child process whose standard input and output
// are pipes held by the test: what a client on the other end of them sees.
#include "cli/batch.h"

#include "expected_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

using expected::H;
using expected::two;
using expected::typical;

// Long enough for a slow machine under the sanitizers; reaching it fails the test.
constexpr auto patience = 30s;

class BatchOverPipes : public testing::Test {
protected:
    void SetUp() override
    {
        // A child that is gone must fail a write of ours, not end the test.
        std::signal(SIGPIPE, SIG_IGN);
        char name[] = "/tmp/cli_tests_err_XXXXXX";
        const int fd = ::mkstemp(name);
        ASSERT_NE(fd, -1);
        ::close(fd);
        errPath_ = name;
    }

    void TearDown() override
    {
        closeInput();
        if (output_ != -1)
            ::close(output_);
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        std::remove(errPath_.c_str());
    }

    // Starts runBatch(path) in a child; `inFlags` and `outFlags` are set on the child's
    // ends of its standard input and output (O_NONBLOCK, say).
    void start(const std::string& path, int inFlags = 0, int outFlags = 0)
    {
        int in[2], out[2];
        ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
        ASSERT_EQ(::fcntl(in[0], F_SETFL, inFlags), 0);
        ASSERT_EQ(::fcntl(out[1], F_SETFL, outFlags), 0);
        const pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            const int err = ::open(errPath_.c_str(), O_WRONLY | O_TRUNC);
            if (::dup2(in[0], STDIN_FILENO) == -1 || ::dup2(out[1], STDOUT_FILENO) == -1
                || ::dup2(err, STDERR_FILENO) == -1)
                ::_exit(99);
            ::close(in[1]); // else the child would hold its own input open
            ::close(out[0]);
            ::_exit(cli::runBatch(path, rows::Format::Csv));
        }
        child_ = pid;
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }

    void send(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t n = ::write(input_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR)
                continue;
            ASSERT_GT(n, 0) << "the child's standard input: " << std::strerror(errno);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    void closeInput()
    {
        if (input_ != -1)
            ::close(input_);
        input_ = -1;
    }

    // Reads the child's standard output until `lines` line ends came, it ended, or patience
    // ran out.
    std::string readLines(std::size_t lines)
    {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        std::size_t seen = 0;
        while (seen < lines) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms)
                break;
            pollfd ready{output_, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n; ++i)
                seen += buffer[i] == '\n';
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    // Everything the child writes until it closes its standard output.
    std::string readToEnd() { return readLines(static_cast<std::size_t>(-1)); }

    // The child's exit status, or -1 when it did not end in time or ended by a signal.
    int exitStatus()
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        int status = 0;
        while (::waitpid(child_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(1ms);
        }
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Waits until the child sleeps, as in a poll for its descriptors, or has ended: only then
    // does a descriptor set not to block have nothing for it, or no room.
    void waitUntilTheChildWaits()
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        const std::string stat = "/proc/" + std::to_string(child_) + "/stat";
        for (;;) {
            std::ifstream file(stat);
            const std::string line{std::istreambuf_iterator<char>(file), {}};
            const auto close = line.rfind(')');
            const char state = close == std::string::npos || close + 2 >= line.size()
                                   ? 'Z'
                                   : line[close + 2];
            if (state == 'S' || state == 'Z')
                return;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the child runs on: " << state;
            std::this_thread::sleep_for(1ms);
        }
    }

    std::string standardError()
    {
        std::ifstream file(errPath_);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    pid_t child_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string errPath_;
};

TEST_F(BatchOverPipes, ARowComesWhileTheInputWaitsForTheNextLine)
{
    start("-");
    send("25,0.9,100\n");
    ASSERT_EQ(readLines(2), H + typical) << "no row while the writer waits for it";
    send("20,0.8,40\n");
    EXPECT_EQ(readLines(1), two);
    closeInput();
    EXPECT_EQ(readToEnd(), "");
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(standardError(), "");
}

// A shell or a parent may have set a shared descriptor not to block: EAGAIN is a wait, not an end.
TEST_F(BatchOverPipes, AnInputSetNotToBlockIsWaitedFor)
{
    start("-", O_NONBLOCK);
    waitUntilTheChildWaits();
    send("25,0.9,100\n");
    ASSERT_EQ(readLines(2), H + typical);
    waitUntilTheChildWaits();
    send("20,0.8,40");
    closeInput();
    EXPECT_EQ(readToEnd(), two);
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(standardError(), "");
}

TEST_F(BatchOverPipes, AnOutputSetNotToBlockIsWaitedFor)
{
    // Far more rows than a pipe holds, read only once the child has had to wait for room.
    constexpr int cases = 20'000;
    char name[] = "/tmp/cli_tests_in_XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_NE(fd, -1);
    ::close(fd);
    std::string input, expected = H;
    for (int i = 0; i < cases; ++i) {
        input += i % 2 ? "25,0.9,100\n" : "20,0.8,40\n";
        expected += i % 2 ? typical : two;
    }
    std::ofstream(name, std::ios::binary) << input;
    start(name, 0, O_NONBLOCK);
    waitUntilTheChildWaits();
    const std::string got = readToEnd();
    std::remove(name);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the rows differ";
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(standardError(), "");
}

TEST_F(BatchOverPipes, AReaderThatWentAwayEndsTheRunWithStatus3)
{
    start("-");
    ::close(output_);
    output_ = -1;
    send("25,0.9,100\n");
    EXPECT_EQ(exitStatus(), 3);
    EXPECT_EQ(standardError(), "wallheat: cannot write the results: Broken pipe\n");
}

// Cases without an answer are counted on standard error, with the thousands separator.
TEST_F(BatchOverPipes, SaysHowManyCasesHaveNoAnswer)
{
    struct Case {
        int cases;
        int failedEvery; // one case in so many fails; 0: none does
        std::string said;
    };
    for (const Case& c :
         {Case{2, 2, "wallheat: 1 of 2 cases has no answer; the error column says why.\n"},
          Case{1, 1, "wallheat: 1 of 1 case has no answer; the error column says why.\n"},
          Case{3, 0, ""},
          Case{10'000, 8,
               "wallheat: 1,250 of 10,000 cases have no answer; the error column says why.\n"}}) {
        char name[] = "/tmp/cli_tests_in_XXXXXX";
        const int fd = ::mkstemp(name);
        ASSERT_NE(fd, -1);
        ::close(fd);
        std::string input;
        for (int i = 1; i <= c.cases; ++i)
            input += c.failedEvery != 0 && i % c.failedEvery == 0 ? "0,0.9,100\n" : "25,0.9,100\n";
        std::ofstream(name, std::ios::binary) << input;
        start(name);
        const std::string out = readToEnd();
        std::remove(name);
        EXPECT_EQ(static_cast<int>(std::count(out.begin(), out.end(), '\n')), c.cases + 1);
        EXPECT_EQ(exitStatus(), c.said.empty() ? 0 : 1) << c.cases;
        EXPECT_EQ(standardError(), c.said) << c.cases;
        ::close(output_);
        output_ = -1;
    }
}

// An output that fills up part-way: the whole rows that reached it are counted, the row cut
// short is not, and the status is 2. On a small file system of its own, where one may be made.
TEST(BatchOnAFullDisk, SaysHowManyWholeRowsWereWrittenAndThatTheLastIsCut)
{
    char dir[] = "/tmp/cli_tests_full_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    if (::mount("tmpfs", dir, "tmpfs", MS_NOSUID | MS_NODEV, "size=100k") != 0) {
        const int error = errno;
        ::rmdir(dir);
        GTEST_SKIP() << "no tmpfs may be mounted here: " << std::strerror(error);
    }
    const std::string in = std::string(dir) + ".in";
    std::string input, expected = H;
    for (int i = 0; i < 1'000; ++i) {
        input += i % 2 ? "25,0.9,100\n" : "20,0.8,40\n";
        expected += i % 2 ? typical : two;
    }
    std::ofstream(in, std::ios::binary) << input;
    const std::string out = std::string(dir) + "/rows.csv";
    const std::string err = std::string(dir) + ".err";
    const pid_t pid = ::fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o == -1 || e == -1 || ::dup2(o, STDOUT_FILENO) == -1 || ::dup2(e, STDERR_FILENO) == -1)
            ::_exit(99);
        ::_exit(cli::runBatch(in, rows::Format::Csv));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::ifstream rowsFile(out, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(rowsFile), {}};
    std::ifstream errFile(err);
    const std::string said{std::istreambuf_iterator<char>(errFile), {}};
    ::umount2(dir, MNT_DETACH);
    ::rmdir(dir);
    std::remove(in.c_str());
    std::remove(err.c_str());

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    ASSERT_GT(written.size(), H.size());
    ASSERT_LT(written.size(), expected.size());
    EXPECT_EQ(written, expected.substr(0, written.size()));
    const auto whole = std::count(written.begin(), written.end(), '\n') - 1;
    const bool cut = written.back() != '\n';
    EXPECT_EQ(said, "wallheat: cannot write the results: No space left on device; "
                        + std::to_string(whole) + " whole rows were written, and "
                        + (cut ? "the last row in the output is cut short: it is no result.\n"
                               : "the rows after them were not.\n"));
}

TEST_F(BatchOverPipes, AnInputThatCannotBeReadWritesNothing)
{
    start("/");
    EXPECT_EQ(readToEnd(), "");
    EXPECT_EQ(exitStatus(), 2);
    EXPECT_EQ(standardError(), "wallheat: cannot read /: Is a directory\n");
}

} // namespace
