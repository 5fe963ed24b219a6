#include "cli/command_line.h"

#include "text/usage_text.h"
#include "text/version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace cli {

namespace {

const QString programName = QStringLiteral("wallheat");
const QString solveOption = QStringLiteral("--solve");

// A text of src/text as the parser takes it.
QString words(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString words(const std::string& text)
{
    return QString::fromStdString(text);
}

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            words(text::usage::helpOption)};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               words(text::usage::versionOption)};
    QCommandLineOption solve{QStringLiteral("solve"), words(text::usage::solveOption)};
    QCommandLineOption batch{QStringLiteral("batch"), words(text::usage::batchOption),
                             QStringLiteral("FILE")};
    QCommandLineOption format{QStringLiteral("format"), words(text::usage::formatOption),
                              QStringLiteral("csv|tsv|json")};
    QCommandLineOption report{QStringLiteral("report"), words(text::usage::reportOption),
                              QStringLiteral("FILE")};
    QCommandLineOption title{QStringLiteral("title"), words(text::usage::titleOption),
                             QStringLiteral("TEXT")};
    QCommandLineOption author{QStringLiteral("author"), words(text::usage::authorOption),
                              QStringLiteral("NAME")};
    QCommandLineOption paper{QStringLiteral("paper"), words(text::usage::paperOption),
                             QStringLiteral("a4|letter")};

    Parser()
    {
        parser.setApplicationDescription(words(text::usage::description));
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

// Walks the words as the parser reads them: the word after --batch or --format is that
// option's value whatever it looks like, and after "--" none is an option. Notes in `line`
// where --solve's values and the files of --batch and --report stand; false when --solve has
// fewer than three values after it.
bool walkArguments(const QStringList& arguments, CommandLine& line, bool& solving)
{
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
            return false;
        line.solveArgument = i + 1;
        solving = true;
        i += 3;
    }
    return true;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    // --solve's values are taken out before the parser sees them: "-10" is a value, not an
    // option.
    QStringList rest = arguments;
    CommandLine line;
    bool solving = false;
    if (!walkArguments(arguments, line, solving))
        return usage(words(text::usage::solveNeedsThree));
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
        return usage(words(text::usage::givenTwice("solve")));
    if (!p.parser.positionalArguments().isEmpty())
        return usage(words(
            text::usage::unexpectedArgument(p.parser.positionalArguments().front().toStdString())));
    const QStringList batches = p.parser.values(p.batch);
    const QStringList formats = p.parser.values(p.format);
    if (batches.size() > 1)
        return usage(words(text::usage::givenTwice("batch")));
    if (formats.size() > 1)
        return usage(words(text::usage::givenTwice("format")));
    if (solving && !batches.isEmpty())
        return usage(words(text::usage::solveWithBatch));
    if (!formats.isEmpty() && !solving && batches.isEmpty())
        return usage(words(text::usage::formatWithoutRows));
    if (!formats.isEmpty()) {
        const QString& format = formats.front();
        if (format == QStringLiteral("csv"))
            line.format = rows::Format::Csv;
        else if (format == QStringLiteral("tsv"))
            line.format = rows::Format::Tsv;
        else if (format == QStringLiteral("json"))
            line.format = rows::Format::Json;
        else
            return usage(words(text::usage::unknownFormat(format.toStdString())));
    }
    for (const QCommandLineOption* once : {&p.report, &p.title, &p.author, &p.paper})
        if (p.parser.values(*once).size() > 1)
            return usage(words(text::usage::givenTwice(once->names().front().toStdString())));
    const bool reporting = p.parser.isSet(p.report);
    if (reporting && !solving)
        return usage(words(text::usage::reportWithoutSolve));
    for (const QCommandLineOption* detail : {&p.title, &p.author, &p.paper})
        if (p.parser.isSet(*detail) && !reporting)
            return usage(words(text::usage::onlyWithReport(detail->names().front().toStdString())));
    if (reporting) {
        const QString file = p.parser.value(p.report);
        if (file.isEmpty())
            return usage(words(text::usage::reportNeedsFile));
        if (line.reportArgument == 0
            || arguments[line.reportArgument].mid(line.reportValueAt) != file)
            return usage(words(text::usage::reportFileUnclear));
        line.title = p.parser.value(p.title);
        line.author = p.parser.value(p.author);
        line.paper = p.parser.value(p.paper);
        if (p.parser.isSet(p.paper) && line.paper != QStringLiteral("a4")
            && line.paper != QStringLiteral("letter"))
            return usage(words(text::usage::unknownPaper(line.paper.toStdString())));
    } else {
        line.reportArgument = 0;
    }
    if (solving) {
        line.action = CommandLine::Action::Solve;
    } else if (!batches.isEmpty()) {
        line.action = CommandLine::Action::Batch;
        if (batches.front().isEmpty())
            return usage(words(text::usage::batchNeedsFile));
        // The file opened must be the one the parser read, not a neighbouring argument.
        if (line.batchArgument == 0
            || arguments[line.batchArgument].mid(line.batchValueAt) != batches.front())
            return usage(words(text::usage::batchFileUnclear));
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
