#include "cli/command_line.h"

#include "text/version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace cli {

namespace {

const QString programName = QStringLiteral("wallheat");
const QString solveOption = QStringLiteral("--solve");

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's name and version and exit.")};
    QCommandLineOption solve{QStringLiteral("solve"),
                             QStringLiteral("--solve AMBIENT EMISSIVITY INSIDE (°C, no unit, °C): "
                                            "solve one case without a window and write its row.")};
    QCommandLineOption batch{QStringLiteral("batch"),
                             QStringLiteral(
                                 "Solve each line AMBIENT,EMISSIVITY,INSIDE of FILE (\"-\" "
                                 "for standard input) and write one row per case."),
                             QStringLiteral("FILE")};
    QCommandLineOption format{QStringLiteral("format"),
                              QStringLiteral("The rows of --solve and --batch as csv (the "
                                             "default), tsv or json."),
                              QStringLiteral("csv|tsv|json")};
    QCommandLineOption report{QStringLiteral("report"),
                              QStringLiteral("With --solve: also write the case's report, a PDF, "
                                             "to FILE; needs no display. A case without an "
                                             "answer writes none."),
                              QStringLiteral("FILE")};
    QCommandLineOption title{QStringLiteral("title"), QStringLiteral("The report's title."),
                             QStringLiteral("TEXT")};
    QCommandLineOption author{QStringLiteral("author"), QStringLiteral("The report's author."),
                              QStringLiteral("NAME")};
    QCommandLineOption paper{QStringLiteral("paper"),
                             QStringLiteral("The report's paper (the default: the locale's)."),
                             QStringLiteral("a4|letter")};

    Parser()
    {
        parser.setApplicationDescription(
            QStringLiteral("The heat a plane wall loses from its outside surface to still air,\n"
                           "by conduction through the air, natural convection and radiation.\n"
                           "Without options, opens the calculator's window."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(solve);
        parser.addOption(batch);
        parser.addOption(format);
        parser.addOption(report);
        parser.addOption(title);
        parser.addOption(author);
        parser.addOption(paper);
    }
};

// The options whose value is the next word, whatever it looks like.
bool takesValue(const QString& word)
{
    for (const char* option : {"--batch", "--format", "--report", "--title", "--author", "--paper"})
        if (word == QLatin1String(option))
            return true;
    return false;
}

CommandLine usage(const QString& error)
{
    CommandLine line;
    line.action = CommandLine::Action::Usage;
    line.error = error;
    return line;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    // --solve's values are taken out before the parser sees them: "-10" is a value, not an
    // option. The words are walked as the parser reads them: the word after --batch or
    // --format is that option's value whatever it looks like, and after "--" none is an option.
    QStringList rest = arguments;
    CommandLine line;
    bool solving = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == QStringLiteral("--"))
            break;
        const QString batchAssigned = QStringLiteral("--batch=");
        if (word.startsWith(batchAssigned) && line.batchArgument == 0) {
            line.batchArgument = i;
            line.batchValueAt = static_cast<int>(batchAssigned.size());
        }
        const QString reportAssigned = QStringLiteral("--report=");
        if (word.startsWith(reportAssigned) && line.reportArgument == 0) {
            line.reportArgument = i;
            line.reportValueAt = static_cast<int>(reportAssigned.size());
        }
        if (takesValue(word)) {
            if (word == QStringLiteral("--batch") && line.batchArgument == 0
                && i + 1 < arguments.size())
                line.batchArgument = i + 1;
            if (word == QStringLiteral("--report") && line.reportArgument == 0
                && i + 1 < arguments.size())
                line.reportArgument = i + 1;
            ++i;
            continue;
        }
        if (word != solveOption || solving)
            continue; // a second --solve is the parser's to refuse
        if (arguments.size() - i - 1 < 3)
            return usage(QStringLiteral("--solve needs three values: AMBIENT EMISSIVITY INSIDE."));
        line.solveArgument = i + 1;
        solving = true;
        i += 3;
    }
    if (solving)
        rest.remove(line.solveArgument - 1, 4);

    Parser p;
    if (!p.parser.parse(rest))
        return usage(p.parser.errorText());
    if (p.parser.isSet(p.help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (p.parser.isSet(p.version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    if (p.parser.isSet(p.solve))
        return usage(QStringLiteral("--solve is given more than once."));
    if (!p.parser.positionalArguments().isEmpty())
        return usage(
            QStringLiteral("Unexpected argument: %1.").arg(p.parser.positionalArguments().front()));
    const QStringList batches = p.parser.values(p.batch);
    const QStringList formats = p.parser.values(p.format);
    if (batches.size() > 1)
        return usage(QStringLiteral("--batch is given more than once."));
    if (formats.size() > 1)
        return usage(QStringLiteral("--format is given more than once."));
    if (solving && !batches.isEmpty())
        return usage(QStringLiteral("--solve and --batch cannot be used together."));
    if (!formats.isEmpty() && !solving && batches.isEmpty())
        return usage(QStringLiteral("--format applies only to --solve or --batch."));
    if (!formats.isEmpty()) {
        const QString& format = formats.front();
        if (format == QStringLiteral("csv"))
            line.format = rows::Format::Csv;
        else if (format == QStringLiteral("tsv"))
            line.format = rows::Format::Tsv;
        else if (format == QStringLiteral("json"))
            line.format = rows::Format::Json;
        else
            return usage(
                QStringLiteral("Unknown format \"%1\": use csv, tsv or json.").arg(format));
    }
    for (const QCommandLineOption* once : {&p.report, &p.title, &p.author, &p.paper})
        if (p.parser.values(*once).size() > 1)
            return usage(
                QStringLiteral("--%1 is given more than once.").arg(once->names().front()));
    const bool reporting = p.parser.isSet(p.report);
    if (reporting && !solving)
        return usage(QStringLiteral("--report applies only to --solve."));
    for (const QCommandLineOption* detail : {&p.title, &p.author, &p.paper})
        if (p.parser.isSet(*detail) && !reporting)
            return usage(
                QStringLiteral("--%1 applies only to --report.").arg(detail->names().front()));
    if (reporting) {
        const QString file = p.parser.value(p.report);
        if (file.isEmpty())
            return usage(QStringLiteral("--report needs a file name."));
        if (line.reportArgument == 0
            || arguments[line.reportArgument].mid(line.reportValueAt) != file)
            return usage(
                QStringLiteral("--report's file cannot be told from the other arguments."));
        line.title = p.parser.value(p.title);
        line.author = p.parser.value(p.author);
        line.paper = p.parser.value(p.paper);
        if (p.parser.isSet(p.paper) && line.paper != QStringLiteral("a4")
            && line.paper != QStringLiteral("letter"))
            return usage(QStringLiteral("Unknown paper \"%1\": use a4 or letter.").arg(line.paper));
    } else {
        line.reportArgument = 0;
    }
    if (solving) {
        line.action = CommandLine::Action::Solve;
    } else if (!batches.isEmpty()) {
        line.action = CommandLine::Action::Batch;
        if (batches.front().isEmpty())
            return usage(QStringLiteral("--batch needs a file, or \"-\" for standard input."));
        // The file opened must be the one the parser read, not a neighbouring argument.
        if (line.batchArgument == 0
            || arguments[line.batchArgument].mid(line.batchValueAt) != batches.front())
            return usage(QStringLiteral("--batch's file cannot be told from the other arguments."));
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
    return programName + u' ' + QString::fromUtf8(text::programVersion) + u'\n';
}

} // namespace cli
