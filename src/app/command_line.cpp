/*
 * Turns the program's arguments into a single action and builds the help and version texts. Each
 * call builds a fresh Parser with the help and version options registered. parseCommandLine
 * checks, in order, for a parse failure, help, version, and then leftover positional arguments. If
 * none of these match, the default Window action stays.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace app {

namespace {

const QString programName = QStringLiteral("wallheat");

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's name and version and exit.")};

    Parser()
    {
        parser.setApplicationDescription(
            QStringLiteral("The heat a plane wall loses from its outside surface to still air,\n"
                           "by conduction through the air, natural convection and radiation.\n"
                           "Without options, opens the calculator's window."));
        parser.addOption(help);
        parser.addOption(version);
    }
};

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    Parser p;
    CommandLine line;
    // A parse failure, such as an unknown option, is checked before everything else, so "--help
    // --bogus" yields Usage with the parser's own error text.
    if (!p.parser.parse(arguments)) {
        line.action = CommandLine::Action::Usage;
        line.error = p.parser.errorText();
    } else if (p.parser.isSet(p.help)) {
        line.action = CommandLine::Action::Help;
    } else if (p.parser.isSet(p.version)) {
        line.action = CommandLine::Action::Version;
    } else if (!p.parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::Usage;
        // Only the first stray argument is named: "wallheat a b" reports "Unexpected argument:
        // a.".
        line.error = QStringLiteral("Unexpected argument: %1.").arg(p.parser.positionalArguments().front());
    }
    return line;
}

QString helpText()
{
    Parser p;
    // Without an application object the parser cannot know the program's name.
    return p.parser.helpText().replace(QStringLiteral("<executable_name>"), programName);
}

QString versionText()
{
    // QStringLiteral needs a string literal, so WALLHEAT_VERSION must be defined at build time as
    // a quoted string.
    return programName + u' ' + QStringLiteral(WALLHEAT_VERSION) + u'\n';
}

} // namespace app
