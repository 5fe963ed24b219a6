#include "cli/cli_run.h"

#include "cli/batch.h"
#include "cli/command_line.h"
#include "process/std_streams.h"

#include <QString>

#include <cstdio>
#include <string_view>

namespace cli {

namespace {

// The names the system gives descriptor 0: with it closed they lead to the /dev/null that
// stands in for it, and would read as an empty input.
bool namesStandardInput(std::string_view path)
{
    return path == "-" || path == "/dev/stdin" || path == "/dev/fd/0" || path == "/proc/self/fd/0";
}

} // namespace

std::optional<int> runCommandLineAction(const CommandLine& commandLine,
                                        const process::ClosedStreams& closed, char* argv[])
{
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(versionText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Usage:
        std::fprintf(stderr, "wallheat: %s\n%s", commandLine.error.toLocal8Bit().constData(),
                     helpText().toLocal8Bit().constData());
        return 2;
    case CommandLine::Action::Solve:
    case CommandLine::Action::Batch:
        if (closed.output) {
            std::fputs("wallheat: cannot write the results: standard output is closed\n", stderr);
            return 2;
        }
        if (commandLine.action == CommandLine::Action::Solve) {
            // The values as the bytes given, echoed unchanged in the row.
            const int first = commandLine.solveArgument;
            return runSolve(argv[first], argv[first + 1], argv[first + 2], commandLine.format,
                            {commandLine.balance, commandLine.figures});
        }
        {
            // The path's bytes as given: through QString, bytes that are not UTF-8 become U+FFFD.
            const char* const path = argv[commandLine.batchArgument] + commandLine.batchValueAt;
            if (closed.input && namesStandardInput(path)) {
                std::fputs("wallheat: cannot read standard input: it is closed\n", stderr);
                return 2;
            }
            return runBatch(path, commandLine.format, {commandLine.balance, commandLine.figures});
        }
    case CommandLine::Action::Window: break;
    }
    return std::nullopt;
}

} // namespace cli
