/*
 * Carries out a parsed command line without a window. Help and version go to standard output, and
 * a usage error goes to standard error with exit status 2. --solve, --batch and --find go to their
 * runners after checks on the report title and on closed standard streams. Returns none only for
 * the window action. Values that must stay as typed are read back from argv through the indices
 * and offsets the parser recorded.
 */
#include "cli/cli_run.h"

#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/find.h"
#include "model/utf8.h"
#include "process/std_streams.h"
#include "text/command_lines.h"

#include <QString>

#include <cstdio>
#include <string>
#include <string_view>

namespace cli {

namespace {

// The names the system gives descriptor 0: with it closed they lead to the /dev/null that
// stands in for it, and would read as an empty input.
bool namesStandardInput(std::string_view path)
{
    return path == "-" || path == "/dev/stdin" || path == "/dev/fd/0" || path == "/proc/self/fd/0";
}

// Why a report's title as the bytes given cannot be set, or nothing.
std::string titleRefusal(std::string_view title)
{
    // Counts characters by decoding them one at a time. A replacement character one byte long
    // marks an undecodable byte, while a real U+FFFD in the input takes three bytes and is counted
    // normally; "Ab\xFF" is refused at its third byte.
    std::size_t characters = 0;
    for (std::string_view rest = title; !rest.empty(); ++characters) {
        const model::Utf8Character next = model::decodeUtf8(rest);
        if (next.c == model::replacementCharacter && next.size == 1)
            return text::titleNotUtf8Sentence();
        rest.remove_prefix(next.size);
    }
    // An empty string means the title is acceptable; the caller tests the result with empty().
    return characters > text::longestTitle ? text::titleTooLongSentence(characters) : std::string();
}

int usageError(const std::string& error)
{
    // The message is followed by the full help text; status 2 is shared with the closed-stream
    // refusals below.
    std::fprintf(stderr, "wallheat: %s\n%s", error.c_str(), helpText().toLocal8Bit().constData());
    return 2;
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
    case CommandLine::Action::Usage: return usageError(commandLine.error.toStdString());
    case CommandLine::Action::Solve:
    case CommandLine::Action::Batch:
        // titleArgument stays nonzero only when --report was given with --title, and the offset
        // skips "--title=" when the value shared its word. The title is checked before the output
        // stream, so a bad title is reported as a usage error.
        if (commandLine.titleArgument != 0)
            if (const std::string refusal = titleRefusal(argv[commandLine.titleArgument]
                                                         + commandLine.titleValueAt);
                !refusal.empty())
                return usageError(refusal);
        if (closed.output) {
            std::fputs("wallheat: cannot write the results: standard output is closed\n", stderr);
            return 2;
        }
        if (commandLine.action == CommandLine::Action::Solve) {
            // The values as the bytes given, echoed unchanged in the row.
            const int first = commandLine.solveArgument;
            // The three values are consecutive argv words starting at solveArgument, as
            // walkArguments recorded them.
            return runSolve(argv[first], argv[first + 1], argv[first + 2], commandLine.format,
                            {commandLine.balance, commandLine.figures, commandLine.tolerances,
                             commandLine.interval, commandLine.units});
        }
        {
            // The path's bytes as given: through QString, bytes that are not UTF-8 become U+FFFD.
            const char* const path = argv[commandLine.batchArgument] + commandLine.batchValueAt;
            // A closed standard input is refused only when the path names it; any other path is
            // handed to the runner.
            if (closed.input && namesStandardInput(path)) {
                std::fputs("wallheat: cannot read standard input: it is closed\n", stderr);
                return 2;
            }
            return runBatch(path, commandLine.format,
                            {commandLine.balance, commandLine.figures, commandLine.tolerances,
                             commandLine.interval, commandLine.units});
        }
    case CommandLine::Action::Find:
        if (closed.output) {
            std::fputs("wallheat: cannot write the results: standard output is closed\n", stderr);
            return 2;
        }
        // Without --batch, the find uses the target and the inputs given on the command line.
        if (commandLine.batchArgument == 0)
            return runFind(commandLine.find, commandLine.format);
        {
            const char* const path = argv[commandLine.batchArgument] + commandLine.batchValueAt;
            if (closed.input && namesStandardInput(path)) {
                std::fputs("wallheat: cannot read standard input: it is closed\n", stderr);
                return 2;
            }
            return runFindBatch(commandLine.find, path, commandLine.format);
        }
    case CommandLine::Action::Window: break;
    }
    return std::nullopt;
}

} // namespace cli
