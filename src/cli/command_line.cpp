#include "cli/command_line.h"

#include "model/entry.h"
#include "model/solve_abort.h"
#include "text/figures.h"
#include "text/command_lines.h"
#include "text/version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <array>
#include <optional>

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
    QCommandLineOption answer{QStringLiteral("answer"),
                              QStringLiteral("The rows of --solve and --batch as the classic "
                                             "iteration stops (classic, the default) or where "
                                             "the wall's energy balance closes (balance)."),
                              QStringLiteral("ANSWER")};
    QCommandLineOption wall{QStringLiteral("wall"),
                            QStringLiteral("With --answer balance: the wall and air, as "
                                           "NAME=VALUE,... of the figures below; a batch may "
                                           "carry them as columns of those names."),
                            QStringLiteral("FIGURES")};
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
        parser.addOption(answer);
        parser.addOption(wall);
        parser.addOption(report);
        parser.addOption(title);
        parser.addOption(author);
        parser.addOption(paper);
    }
};

// The options whose value is the next word, whatever it looks like.
bool takesValue(const QString& word)
{
    for (const char* option : {"--batch", "--format", "--answer", "--wall", "--report", "--title",
                               "--author", "--paper"})
        if (word == QLatin1String(option))
            return true;
    return false;
}

// Whether `word` is one of the options, as the parser would read it.
bool namesAnOption(const QString& word)
{
    const QString name = word.section(u'=', 0, 0);
    if (name != word)
        return takesValue(name);
    for (const char* option : {"-h", "--help", "-v", "--version", "--solve"})
        if (word == QLatin1String(option))
            return true;
    return takesValue(word);
}

CommandLine usage(const QString& error)
{
    CommandLine line;
    line.action = CommandLine::Action::Usage;
    line.error = error;
    return line;
}

// The figures of --wall, NAME=VALUE separated by commas, over the classic wall; an error
// naming what cannot be taken.
std::optional<QString> readWall(const QString& given, model::WallFigures& figures)
{
    if (given.trimmed().isEmpty())
        return QStringLiteral("--wall needs figures, such as R=3.5,L=2.7.");
    std::array<bool, 9> named{};
    for (const QString& item : given.split(u',')) {
        const qsizetype equals = item.indexOf(u'=');
        const QString name = item.left(equals).trimmed();
        if (equals < 0)
            return QStringLiteral("--wall takes NAME=VALUE separated by commas, not \"%1\"; "
                                  "write decimals with a point.")
                .arg(item);
        const std::optional<model::Figure> figure = text::figureNamed(name.toStdString());
        if (!figure)
            return QStringLiteral("--wall has no figure \"%1\": use R, L, g, k_air, nu, Pr, "
                                  "T_surr, area or offset.")
                .arg(name);
        const auto at = static_cast<std::size_t>(*figure);
        if (named[at])
            return QStringLiteral("--wall names %1 more than once.").arg(name);
        named[at] = true;
        try {
            figures.set(*figure, model::readEntry(item.mid(equals + 1).toStdString()));
        } catch (const model::SolveAbort& abort) {
            return QString::fromStdString(text::figureTextSentence(*figure, abort));
        }
    }
    if (const auto refused = model::firstUnsound(figures))
        return QString::fromStdString(text::figureFailureSentence(*refused));
    return std::nullopt;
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
        const QString titleAssigned = QStringLiteral("--title=");
        if (word.startsWith(titleAssigned) && line.titleArgument == 0) {
            line.titleArgument = i;
            line.titleValueAt = static_cast<int>(titleAssigned.size());
        }
        if (takesValue(word)) {
            // "--" as a file, then a word that is no option: that word was surely the file meant.
            const bool fileOption = word == QStringLiteral("--batch")
                                    || word == QStringLiteral("--report");
            if (fileOption && i + 2 < arguments.size() && arguments[i + 1] == QStringLiteral("--")
                && !namesAnOption(arguments[i + 2]))
                return usage(QString::fromStdString(
                    text::doubleDashValueSentence(word.toStdString(),
                                                  arguments[i + 2].toStdString())));
            if (word == QStringLiteral("--batch") && line.batchArgument == 0
                && i + 1 < arguments.size())
                line.batchArgument = i + 1;
            if (word == QStringLiteral("--report") && line.reportArgument == 0
                && i + 1 < arguments.size())
                line.reportArgument = i + 1;
            if (word == QStringLiteral("--title") && line.titleArgument == 0
                && i + 1 < arguments.size())
                line.titleArgument = i + 1;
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
    for (const QCommandLineOption* once : {&p.answer, &p.wall})
        if (p.parser.values(*once).size() > 1)
            return usage(
                QStringLiteral("--%1 is given more than once.").arg(once->names().front()));
    if (p.parser.isSet(p.answer)) {
        const QString answer = p.parser.value(p.answer);
        if (!solving && batches.isEmpty())
            return usage(QStringLiteral("--answer applies only to --solve or --batch."));
        if (answer == QStringLiteral("balance"))
            line.balance = true;
        else if (answer != QStringLiteral("classic"))
            return usage(
                QStringLiteral("Unknown answer \"%1\": use classic or balance.").arg(answer));
    }
    if (p.parser.isSet(p.wall)) {
        if (!line.balance)
            return usage(QStringLiteral("--wall applies only to --answer balance: the classic "
                                        "iteration answers the classic wall alone."));
        if (const auto error = readWall(p.parser.value(p.wall), line.figures))
            return usage(*error);
    }
    for (const QCommandLineOption* once : {&p.report, &p.title, &p.author, &p.paper})
        if (p.parser.values(*once).size() > 1)
            return usage(
                QStringLiteral("--%1 is given more than once.").arg(once->names().front()));
    const bool reporting = p.parser.isSet(p.report);
    if (reporting && !solving)
        return usage(QStringLiteral("--report applies only to --solve."));
    if (reporting && line.balance)
        return usage(QStringLiteral("--report applies only to the classic answer."));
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
        if (p.parser.isSet(p.title)
            && (line.titleArgument == 0
                || arguments[line.titleArgument].mid(line.titleValueAt) != line.title))
            return usage(QString::fromStdString(text::titleUnclearSentence()));
        line.author = p.parser.value(p.author);
        line.paper = p.parser.value(p.paper);
        if (p.parser.isSet(p.paper) && line.paper != QStringLiteral("a4")
            && line.paper != QStringLiteral("letter"))
            return usage(QStringLiteral("Unknown paper \"%1\": use a4 or letter.").arg(line.paper));
    } else {
        line.reportArgument = 0;
        line.titleArgument = 0;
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
    return p.parser.helpText().replace(QStringLiteral("<executable_name>"), programName)
           + QStringLiteral("\nFigures of --wall, with their units and defaults:\n")
           + QString::fromStdString(text::figureList());
}

QString versionText()
{
    return programName + u' ' + QString::fromLatin1(text::programVersion) + u'\n';
}

} // namespace cli
