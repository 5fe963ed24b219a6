#pragma once

#include <optional>

namespace process {
struct ClosedStreams;
}

namespace cli {

struct CommandLine;

// Carries out what the command line asks for without a window: the help, the
// version, a usage error, --solve or --batch, refusing a closed stream they
// need. `argv` gives --solve its values and --batch its file as the bytes typed. Returns the exit
// status, or none when the window is to open.
std::optional<int> runCommandLineAction(const CommandLine& commandLine,
                                        const process::ClosedStreams& closed, char* argv[]);

} // namespace cli
