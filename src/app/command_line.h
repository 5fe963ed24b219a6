#pragma once

#include <QString>
#include <QStringList>

namespace app {

// What the command line asks for. Anything it cannot take is a usage error.
struct CommandLine {
    enum class Action {
        Window,  // no options: open the window
        Help,    // --help: the usage on standard output
        Version, // --version: the name and version on standard output
        Usage,   // an unknown option or an unexpected argument; `error` says which
    };
    Action action = Action::Window;
    QString error;
};

// Reads the program's arguments (the first one is the program itself). Needs
// no application object, so it runs before any display is opened.
CommandLine parseCommandLine(const QStringList& arguments);

// The --help text and the --version line, each ending in a line end.
QString helpText();
QString versionText();

} // namespace app
