#pragma once

namespace cli {
struct CommandLine;
}

namespace process {
struct ClosedStreams;
}

namespace app {

// `wallheat --solve A E I --report FILE`: the row as --solve writes it, then the case's
// report, drawn by the window on Qt's offscreen platform, so that no display is needed. With
// --answer balance the classic wall's report is the same, and any other wall's, or that of
// entries the iteration gives no answer, is the balance's answer alone. The exit status is
// --solve's: 1, with no file written and the reason on standard error, for a case without an
// answer; 2 when the report cannot be written, said likewise.
int runReportCommand(const cli::CommandLine& commandLine, const process::ClosedStreams& closed,
                     char* argv[]);

} // namespace app
