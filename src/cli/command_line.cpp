/*
 * Turns the program's arguments into a CommandLine in two passes. walkArguments first reads the
 * raw words, takes out --solve's three values and records where the values of --batch, --report
 * and --title sit; QCommandLineParser then parses what is left. The checks that follow refuse
 * option combinations that do not fit. --find is read through readFind; otherwise --units is read
 * before --answer, --tolerance and --wall, whose values depend on it, and --report comes last.
 * Where a file or a title is used, the parser's value is compared with the recorded raw word, so
 * the runner can take the exact bytes from argv.
 */
#include "cli/command_line.h"

#include "cli/tolerance.h"
#include "model/entry.h"
#include "model/solve_abort.h"
#include "text/command_lines.h"
#include "text/figures.h"
#include "text/find_text.h"
#include "text/tolerance_text.h"
#include "text/units_text.h"
#include "text/usage_text.h"
#include "text/version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cli {

namespace {

// The length is passed explicitly, so a view that is not NUL-terminated converts correctly.
QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Compared against raw words in walkArguments, before the parser runs.
const QString solveOption = QStringLiteral("--solve");

// Owns the parser together with its options. parseCommandLine and helpText each build one, so the
// help lists exactly the options that are parsed. Options constructed with a third argument take a
// value; help, version, solve and interval are flags.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            qt(text::usage::helpOption)};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               qt(text::usage::versionOption)};
    QCommandLineOption solve{QStringLiteral("solve"), qt(text::usage::solveOption)};
    QCommandLineOption batch{QStringLiteral("batch"), qt(text::usage::batchOption),
                             qt(text::usage::fileValue)};
    QCommandLineOption format{QStringLiteral("format"), qt(text::usage::formatOption),
                              qt(text::usage::formatValue)};
    QCommandLineOption answer{QStringLiteral("answer"), qt(text::usage::answerOption),
                              qt(text::usage::answerValue)};
    QCommandLineOption wall{QStringLiteral("wall"), qt(text::usage::wallOption),
                            qt(text::usage::wallValue)};
    QCommandLineOption tolerance{QStringLiteral("tolerance"), qt(text::usage::toleranceOption),
                                 qt(text::usage::toleranceValue)};
    QCommandLineOption interval{QStringLiteral("interval"), qt(text::usage::intervalOption)};
    QCommandLineOption units{QStringLiteral("units"), qt(text::usage::unitsOption),
                             qt(text::usage::unitsValue)};
    QCommandLineOption report{QStringLiteral("report"), qt(text::usage::reportOption),
                              qt(text::usage::fileValue)};
    QCommandLineOption title{QStringLiteral("title"), qt(text::usage::titleOption),
                             qt(text::usage::titleValue)};
    QCommandLineOption author{QStringLiteral("author"), qt(text::usage::authorOption),
                              qt(text::usage::authorValue)};
    QCommandLineOption paper{QStringLiteral("paper"), qt(text::usage::paperOption),
                             qt(text::usage::paperValue)};
    QCommandLineOption find{QStringLiteral("find"), qt(text::usage::findOption),
                            qt(text::usage::nameValue)};
    QCommandLineOption where{QStringLiteral("where"), qt(text::usage::whereOption),
                             qt(text::usage::targetValue)};
    QCommandLineOption ambient{QStringLiteral("ambient"), qt(text::usage::ambientOption),
                               qt(text::usage::numberValue)};
    QCommandLineOption emissivity{QStringLiteral("emissivity"), qt(text::usage::emissivityOption),
                                  qt(text::usage::numberValue)};
    QCommandLineOption inside{QStringLiteral("inside"), qt(text::usage::insideOption),
                              qt(text::usage::numberValue)};
    QCommandLineOption range{QStringLiteral("range"), qt(text::usage::rangeOption),
                             qt(text::usage::rangeValue)};

    // Options are registered in declaration order, which is also the order the help text lists
    // them in.
    Parser()
    {
        parser.setApplicationDescription(qt(text::usage::description));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(solve);
        parser.addOption(batch);
        parser.addOption(format);
        parser.addOption(answer);
        parser.addOption(wall);
        parser.addOption(tolerance);
        parser.addOption(interval);
        parser.addOption(units);
        parser.addOption(report);
        parser.addOption(title);
        parser.addOption(author);
        parser.addOption(paper);
        parser.addOption(find);
        parser.addOption(where);
        parser.addOption(ambient);
        parser.addOption(emissivity);
        parser.addOption(inside);
        parser.addOption(range);
    }
};

// The options whose value is the next word, whatever it looks like.
bool takesValue(const QString& word)
{
    for (const char* option : {"--batch", "--format", "--answer", "--wall", "--tolerance",
                               "--units", "--report", "--title", "--author", "--paper", "--find",
                               "--where", "--ambient", "--emissivity", "--inside", "--range"})
        if (word == QLatin1String(option))
            return true;
    return false;
}

// Whether `word` is one of the options, as the parser would read it.
bool namesAnOption(const QString& word)
{
    // For "--batch=x" the part before '=' differs from the word, so the word names an option only
    // if that option takes a value; "--solve=x" does not. A word without '=' is matched against
    // the flags and then against the value options.
    const QString name = word.section(u'=', 0, 0);
    if (name != word)
        return takesValue(name);
    for (const char* option : {"-h", "--help", "-v", "--version", "--solve", "--interval"})
        if (word == QLatin1String(option))
            return true;
    return takesValue(word);
}

// Only the action and the error are set; every other field keeps its default.
CommandLine usage(const QString& error)
{
    CommandLine line;
    line.action = CommandLine::Action::Usage;
    line.error = error;
    return line;
}

// The wall's resistance from --wall's layers=, THICKNESS:CONDUCTIVITY joined by +; an error
// naming the layer that cannot be taken.
std::optional<QString> readLayers(const QString& given, double& R)
{
    // "0.1:0.8+0.05:0.04" splits into two layers, each a thickness and a conductivity. "0.1" or
    // "a:b:c" does not have exactly two parts and is refused with that layer named.
    const QStringList layers = given.split(u'+');
    std::vector<std::string> parts;
    parts.reserve(2 * static_cast<std::size_t>(layers.size()));
    for (const QString& layer : layers) {
        const QStringList pair = layer.split(u':');
        if (pair.size() != 2)
            return QString::fromStdString(text::usage::layerUnclear(layer.toStdString()));
        parts.push_back(pair[0].toStdString());
        parts.push_back(pair[1].toStdString());
    }
    // The views are built only after `parts` is complete, so no later push_back can move the
    // strings they point into.
    std::vector<std::array<std::string_view, 2>> texts;
    for (std::size_t i = 0; i < parts.size(); i += 2)
        texts.push_back({parts[i], parts[i + 1]});
    const auto read = model::readLayers(texts);
    // model::readLayers yields either a refusal, which is turned into a sentence here, or the
    // layers it read.
    if (const auto* refused = std::get_if<model::LayerRefusal>(&read))
        return QString::fromStdString(text::layerFailureSentence(*refused));
    // Read layers are finite and above 0, so they have a resistance (perhaps too large for a
    // double, which the figures' check then refuses as R).
    R = model::layersResistance(std::get<std::vector<model::Layer>>(read)).value_or(0);
    return std::nullopt;
}

// The figures of --wall, NAME=VALUE separated by commas, over the classic wall; an error
// naming what cannot be taken.
std::optional<QString> readWall(const QString& given, model::UnitSystem units,
                                model::WallFigures& figures)
{
    // A blank value is refused here; otherwise it would reach the loop as a single item with no
    // '=' and be reported as an unclear item.
    if (given.trimmed().isEmpty())
        return qt(text::usage::wallNeedsFigures);
    // One flag per figure, indexed by the Figure's value, so naming any figure twice is refused.
    std::array<bool, 9> named{};
    bool layered = false;
    for (const QString& item : given.split(u',')) {
        // indexOf gives -1 when there is no '='. `name` is computed first but used only after that
        // case has returned.
        const qsizetype equals = item.indexOf(u'=');
        const QString name = item.left(equals).trimmed();
        if (equals < 0)
            return QString::fromStdString(text::usage::wallItemUnclear(item.toStdString()));
        // layers= and R exclude each other whichever comes first: layers after R is refused here,
        // and R after layers is refused below.
        if (name.compare(qt(text::layersName), Qt::CaseInsensitive) == 0) {
            if (layered)
                return QString::fromStdString(text::usage::figureNamedTwice(text::layersName));
            if (named[static_cast<std::size_t>(model::Figure::R)])
                return qt(text::resistanceTwice);
            layered = true;
            if (const auto error = readLayers(item.mid(equals + 1), figures.R))
                return error;
            continue;
        }
        const std::optional<model::Figure> figure = text::figureNamed(name.toStdString());
        if (!figure)
            return QString::fromStdString(text::usage::unknownFigure(name.toStdString()));
        const auto at = static_cast<std::size_t>(*figure);
        if (named[at])
            return QString::fromStdString(text::usage::figureNamedTwice(name.toStdString()));
        if (layered && *figure == model::Figure::R)
            return qt(text::resistanceTwice);
        named[at] = true;
        try {
            // The text is read as a number, then converted from `units` to SI using the dimension
            // of the quantity the figure varies. A text that does not read as a number aborts and
            // is reported with the figure's name.
            figures.set(*figure, model::toSi(model::dimensionOf(model::variedOf(*figure)), units,
                                             model::readEntry(item.mid(equals + 1).toStdString())));
        } catch (const model::SolveAbort& abort) {
            return QString::fromStdString(text::figureTextSentence(*figure, abort));
        }
    }
    // Soundness is judged once every item is set, over all the figures, including those not named,
    // which keep the values `figures` came in with.
    if (const auto refused = model::firstUnsound(figures))
        return QString::fromStdString(text::figureFailureSentence(*refused));
    return std::nullopt;
}

// --solve's values are taken out before the parser sees them: "-10" is a value, not an
// option. The words are walked as the parser reads them: the word after --batch or
// --format is that option's value whatever it looks like, and after "--" none is an option.
// Notes in `line` where the values of --solve, --batch, --report and --title are.
std::optional<QString> walkArguments(const QStringList& arguments, CommandLine& line)
{
    // Index 0, the program's name, is skipped. The indices stored in `line` refer to `arguments`,
    // not to the shorter list the parser sees later.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (word == QStringLiteral("--"))
            break;
        // For "--batch=data.txt" the index is this word's and the value starts 8 characters in;
        // for "--batch data.txt" the index is the next word's and the offset stays 0. Only the
        // first occurrence is recorded; a second is refused later from the parser's values.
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
            // "--batch -- cases.txt" is refused with a sentence naming cases.txt, because "--"
            // would otherwise be taken as the file.
            if (fileOption && i + 2 < arguments.size() && arguments[i + 1] == QStringLiteral("--")
                && !namesAnOption(arguments[i + 2]))
                return QString::fromStdString(
                    text::doubleDashValueSentence(word.toStdString(),
                                                  arguments[i + 2].toStdString()));
            if (word == QStringLiteral("--batch") && line.batchArgument == 0
                && i + 1 < arguments.size())
                line.batchArgument = i + 1;
            if (word == QStringLiteral("--report") && line.reportArgument == 0
                && i + 1 < arguments.size())
                line.reportArgument = i + 1;
            if (word == QStringLiteral("--title") && line.titleArgument == 0
                && i + 1 < arguments.size())
                line.titleArgument = i + 1;
            // The value word is skipped whatever it looks like, so "--format --solve" does not
            // start a --solve. If the option is the last word, no index is recorded and the parser
            // reports the missing value.
            ++i;
            continue;
        }
        // Only the first --solve is taken out; a second stays in the list for the parser.
        if (word != solveOption || line.solveArgument != 0)
            continue; // a second --solve is the parser's to refuse
        // In "wallheat --solve -10 0.9 20", i is 1 and three words follow, so solveArgument is 2
        // and the loop resumes after "20".
        if (arguments.size() - i - 1 < 3)
            return qt(text::usage::solveNeedsThree);
        line.solveArgument = i + 1;
        i += 3;
    }
    return std::nullopt;
}

// --units, which the balance answer's options read their values in.
std::optional<QString> readUnits(const Parser& p, CommandLine& line)
{
    // Without --units, the default system already in `line` is kept.
    if (!p.parser.isSet(p.units))
        return std::nullopt;
    if (p.parser.values(p.units).size() > 1)
        return QString::fromStdString(text::usage::givenTwice("units"));
    const QString name = p.parser.value(p.units);
    const std::optional<model::UnitSystem> units = text::unitSystemNamed(name.toStdString());
    if (!units)
        return QString::fromStdString(text::usage::unknownUnits(name.toStdString()));
    line.units = *units;
    return std::nullopt;
}

// --tolerance, which implies the balance answer unless --answer names the classic one, and
// --interval with it.
std::optional<QString> readToleranceOptions(const Parser& p, bool rows, CommandLine& line)
{
    // --interval needs --tolerance, and --tolerance needs rows from --solve or --batch.
    if (p.parser.isSet(p.interval) && !p.parser.isSet(p.tolerance))
        return qt(text::usage::intervalWithoutTolerance);
    if (!p.parser.isSet(p.tolerance))
        return std::nullopt;
    if (!rows)
        return qt(text::usage::toleranceWithoutRows);
    // readAnswer has already set `balance` for --answer balance, so a set --answer with `balance`
    // still false can only be classic.
    if (p.parser.isSet(p.answer) && !line.balance)
        return qt(text::usage::toleranceWithClassic);
    line.balance = true;
    // The tolerances are read as given, then each is converted from --units to SI with the
    // dimension of its varied quantity.
    model::Tolerances& tolerances = line.tolerances.emplace();
    if (const auto refused = readTolerances(p.parser.value(p.tolerance).toStdString(), tolerances))
        return QString::fromStdString(*refused);
    for (model::Varied varied : model::allVaried) {
        double& t = tolerances[static_cast<std::size_t>(varied)];
        t = model::toSi(model::dimensionOf(varied), line.units, t, true);
    }
    // --interval is recorded only here, after its pairing with --tolerance has been checked.
    line.interval = p.parser.isSet(p.interval);
    return std::nullopt;
}

// --answer, and --wall with --answer balance, for the rows of --solve or --batch (`rows`).
std::optional<QString> readAnswer(const Parser& p, bool rows, CommandLine& line)
{
    // Each of these may appear only once; a repeat is refused with the option's first name.
    for (const QCommandLineOption* once : {&p.answer, &p.wall, &p.tolerance})
        if (p.parser.values(*once).size() > 1)
            return QString::fromStdString(
                text::usage::givenTwice(once->names().front().toStdString()));
    if (p.parser.isSet(p.answer)) {
        const QString answer = p.parser.value(p.answer);
        if (!rows)
            return qt(text::usage::answerWithoutRows);
        if (answer == QStringLiteral("balance"))
            line.balance = true;
        else if (answer != QStringLiteral("classic"))
            return QString::fromStdString(text::usage::unknownAnswer(answer.toStdString()));
    }
    // Tolerances are read before --wall, so --tolerance alone switches on the balance answer that
    // --wall needs.
    if (const auto refused = readToleranceOptions(p, rows, line))
        return refused;
    if (p.parser.isSet(p.wall)) {
        if (!line.balance)
            return qt(text::usage::wallWithoutBalance);
        if (const auto error = readWall(p.parser.value(p.wall), line.units, line.figures))
            return error;
    }
    return std::nullopt;
}

// --report with --solve, and the --title, --author and --paper that fill it in.
std::optional<QString> readReport(const Parser& p, const QStringList& arguments, bool solving,
                                  CommandLine& line)
{
    for (const QCommandLineOption* once : {&p.report, &p.title, &p.author, &p.paper})
        if (p.parser.values(*once).size() > 1)
            return QString::fromStdString(
                text::usage::givenTwice(once->names().front().toStdString()));
    const bool reporting = p.parser.isSet(p.report);
    if (reporting && !solving)
        return qt(text::usage::reportWithoutSolve);
    for (const QCommandLineOption* detail : {&p.title, &p.author, &p.paper})
        if (p.parser.isSet(*detail) && !reporting)
            return QString::fromStdString(
                text::usage::onlyWithReport(detail->names().front().toStdString()));
    // Without a report, the recorded report and title indices are cleared, so runCommandLineAction
    // checks no title.
    if (!reporting) {
        line.reportArgument = 0;
        line.titleArgument = 0;
        return std::nullopt;
    }
    // A report is refused with any unit system other than SI.
    if (line.units != model::UnitSystem::Si)
        return qt(text::usage::unitsWithReport);
    const QString file = p.parser.value(p.report);
    if (file.isEmpty())
        return qt(text::usage::reportNeedsFile);
    // The file named must be the very word recorded by walkArguments, offset included, so the
    // runner reads the same bytes from argv.
    if (line.reportArgument == 0 || arguments[line.reportArgument].mid(line.reportValueAt) != file)
        return qt(text::usage::reportFileUnclear);
    line.title = p.parser.value(p.title);
    // The title gets the same raw-word check as the file; without --title, `line.title` is empty.
    if (p.parser.isSet(p.title)
        && (line.titleArgument == 0
            || arguments[line.titleArgument].mid(line.titleValueAt) != line.title))
        return QString::fromStdString(text::titleUnclearSentence());
    line.author = p.parser.value(p.author);
    line.paper = p.parser.value(p.paper);
    // The paper may be a4 or letter; without --paper, `line.paper` stays empty.
    if (p.parser.isSet(p.paper) && line.paper != QStringLiteral("a4")
        && line.paper != QStringLiteral("letter"))
        return QString::fromStdString(text::usage::unknownPaper(line.paper.toStdString()));
    return std::nullopt;
}

// The number a text of --where or --range reads as, or none.
std::optional<double> number(const QString& given)
{
    // Any text that readEntry refuses with a SolveAbort reads as none; other exceptions pass
    // through.
    try {
        return model::readEntry(given.toStdString());
    } catch (const model::SolveAbort&) {
        return std::nullopt;
    }
}

// --find, with its target, range, known inputs, wall and, for a batch of targets, --batch.
CommandLine readFind(const Parser& p, const QStringList& arguments, bool solving,
                     const QStringList& batches, CommandLine line)
{
    // Takes `line` by value and returns it completed, or a usage error.
    if (solving)
        return usage(qt(text::usage::findWithSolve));
    for (const QCommandLineOption* once :
         {&p.find, &p.where, &p.ambient, &p.emissivity, &p.inside, &p.range, &p.answer, &p.wall})
        if (p.parser.values(*once).size() > 1)
            return usage(QString::fromStdString(
                text::usage::givenTwice(once->names().front().toStdString())));
    if (p.parser.isSet(p.report))
        return usage(qt(text::usage::reportWithoutSolve));
    for (const QCommandLineOption* detail : {&p.title, &p.author, &p.paper})
        if (p.parser.isSet(*detail))
            return usage(QString::fromStdString(
                text::usage::onlyWithReport(detail->names().front().toStdString())));
    // --tolerance, --interval and --units belong to row output and are refused here; the wall
    // below is read in SI.
    for (const QCommandLineOption* rowsOnly : {&p.tolerance, &p.interval, &p.units})
        if (p.parser.isSet(*rowsOnly))
            return usage(QString::fromStdString(
                text::usage::notWithFind(rowsOnly->names().front().toStdString())));
    // --answer balance is accepted and changes nothing; classic is refused.
    if (p.parser.isSet(p.answer)) {
        const QString answer = p.parser.value(p.answer);
        if (answer == QStringLiteral("classic"))
            return usage(qt(text::usage::findWithClassic));
        if (answer != QStringLiteral("balance"))
            return usage(QString::fromStdString(text::usage::unknownAnswer(answer.toStdString())));
    }
    studies::FindRequest& request = line.find;
    const QString name = p.parser.value(p.find);
    // The name is trimmed before the lookup, but the error message echoes it untrimmed.
    const std::optional<model::Unknown> unknown = text::unknownNamed(name.trimmed().toStdString());
    if (!unknown)
        return usage(QString::fromStdString(text::usage::unknownToFind(name.toStdString())));
    request.unknown = *unknown;
    const std::optional<model::Figure> figure = model::figureOf(*unknown);
    if (p.parser.isSet(p.wall)) {
        const QString wall = p.parser.value(p.wall);
        // A wall item that names the unknown's own figure is refused before the wall is read; an
        // unknown with no figure never matches.
        for (const QString& item : wall.split(u','))
            if (figure
                && text::figureNamed(item.section(u'=', 0, 0).trimmed().toStdString()) == figure)
                return usage(QString::fromStdString(text::usage::unknownInWall(*unknown)));
        if (const auto error = readWall(wall, model::UnitSystem::Si, request.figures))
            return usage(*error);
    }
    const std::array<const QCommandLineOption*, 3> inputs{&p.ambient, &p.emissivity, &p.inside};
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        if (!p.parser.isSet(*inputs[k]))
            continue;
        // An input option is refused when the unknown is that same input. Accepted inputs are kept
        // as their texts, unread.
        if (model::inputOf(*unknown) == k)
            return usage(QString::fromStdString(text::usage::unknownAlsoGiven(*unknown)));
        request.inputs[k] = p.parser.value(*inputs[k]).toStdString();
    }
    if (p.parser.isSet(p.where)) {
        const QString where = p.parser.value(p.where);
        // --where has the form NAME=VALUE; the value must read as a number but is stored as its
        // trimmed text.
        const qsizetype equals = where.indexOf(u'=');
        if (equals < 0)
            return usage(QString::fromStdString(text::usage::whereUnclear(where.toStdString())));
        const QString target = where.left(equals).trimmed();
        request.quantity = text::targetNamed(target.toStdString());
        if (!request.quantity)
            return usage(QString::fromStdString(text::usage::unknownTarget(target.toStdString())));
        const QString value = where.mid(equals + 1).trimmed();
        if (!number(value))
            return usage(
                QString::fromStdString(text::usage::targetNotANumber(value.toStdString())));
        request.target = value.toStdString();
    }
    if (p.parser.isSet(p.range)) {
        const QString range = p.parser.value(p.range);
        const qsizetype colon = range.indexOf(u':');
        // "0:100" gives bounds 0 and 100. "5:5" fails from < to, a NaN bound fails it too, a range
        // whose width overflows to infinity fails the last test, and a missing colon gives no
        // bounds.
        const std::optional<double> from = colon < 0 ? std::nullopt : number(range.left(colon));
        const std::optional<double> to = colon < 0 ? std::nullopt : number(range.mid(colon + 1));
        if (!from || !to || !(*from < *to) || !std::isfinite(*to - *from))
            return usage(QString::fromStdString(text::usage::rangeUnclear(range.toStdString())));
        request.range = studies::Range{*from, *to};
    }
    line.action = CommandLine::Action::Find;
    // With --batch the targets come from the file, so the target and input checks below are
    // skipped; the file word gets the same raw-word check as for rows.
    if (!batches.isEmpty()) {
        if (batches.front().isEmpty())
            return usage(qt(text::usage::batchNeedsFile));
        if (line.batchArgument == 0
            || arguments[line.batchArgument].mid(line.batchValueAt) != batches.front())
            return usage(qt(text::usage::batchFileUnclear));
        return line;
    }
    // Without --batch, the find needs a target and every input except the one the unknown stands
    // for.
    line.batchArgument = 0;
    if (!request.quantity)
        return usage(qt(text::usage::findNeedsTarget));
    for (std::size_t k = 0; k < inputs.size(); ++k)
        if (model::inputOf(*unknown) != k && !request.inputs[k])
            return usage(QString::fromStdString(
                text::usage::findNeedsInput(*unknown, text::inputColumns[k])));
    return line;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    // walkArguments runs first, so --solve's values are gone before the parser could read "-10" as
    // an option.
    if (const auto refused = walkArguments(arguments, line))
        return usage(*refused);
    const bool solving = line.solveArgument != 0;
    QStringList rest = arguments;
    // Removes "--solve" and its three values: four words starting one before the first value.
    if (solving)
        rest.remove(line.solveArgument - 1, 4);

    Parser p;
    if (!p.parser.parse(rest))
        return usage(p.parser.errorText());
    // Once parsing succeeds, help wins over every other option, and version comes next.
    if (p.parser.isSet(p.help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (p.parser.isSet(p.version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    // A --solve still present after the first was taken out means it was given twice.
    if (p.parser.isSet(p.solve))
        return usage(QString::fromStdString(text::usage::givenTwice("solve")));
    if (!p.parser.positionalArguments().isEmpty())
        return usage(QString::fromStdString(
            text::usage::unexpectedArgument(p.parser.positionalArguments().front().toStdString())));
    const QStringList batches = p.parser.values(p.batch);
    const QStringList formats = p.parser.values(p.format);
    if (batches.size() > 1)
        return usage(QString::fromStdString(text::usage::givenTwice("batch")));
    if (formats.size() > 1)
        return usage(QString::fromStdString(text::usage::givenTwice("format")));
    if (solving && !batches.isEmpty())
        return usage(qt(text::usage::solveWithBatch));
    const bool finding = p.parser.isSet(p.find);
    // --format is accepted only with --solve, --batch or --find, the actions that write rows.
    if (!formats.isEmpty() && !solving && batches.isEmpty() && !finding)
        return usage(qt(text::usage::formatWithoutRows));
    if (!formats.isEmpty()) {
        const QString& format = formats.front();
        if (format == QStringLiteral("csv"))
            line.format = rows::Format::Csv;
        else if (format == QStringLiteral("tsv"))
            line.format = rows::Format::Tsv;
        else if (format == QStringLiteral("json"))
            line.format = rows::Format::Json;
        else
            return usage(QString::fromStdString(text::usage::unknownFormat(format.toStdString())));
    }
    // --find is read on its own path and returns from there.
    if (finding)
        return readFind(p, arguments, solving, batches, line);
    for (const QCommandLineOption* findOnly :
         {&p.where, &p.ambient, &p.emissivity, &p.inside, &p.range})
        if (p.parser.isSet(*findOnly))
            return usage(QString::fromStdString(
                text::usage::onlyWithFind(findOnly->names().front().toStdString())));
    // Units are read before --answer because the tolerances and the --wall figures are converted
    // from them.
    if (const auto refused = readUnits(p, line))
        return usage(*refused);
    if (const auto refused = readAnswer(p, solving || !batches.isEmpty(), line))
        return usage(*refused);
    // A unit system other than SI is accepted only with the balance answer.
    if (line.units != model::UnitSystem::Si && !line.balance)
        return usage(qt(text::usage::unitsWithoutBalance));
    if (const auto refused = readReport(p, arguments, solving, line))
        return usage(*refused);
    if (solving) {
        line.action = CommandLine::Action::Solve;
    } else if (!batches.isEmpty()) {
        line.action = CommandLine::Action::Batch;
        // An empty file value is refused before the raw-word comparison.
        if (batches.front().isEmpty())
            return usage(qt(text::usage::batchNeedsFile));
        // The file opened must be the one the parser read, not a neighbouring argument.
        if (line.batchArgument == 0
            || arguments[line.batchArgument].mid(line.batchValueAt) != batches.front())
            return usage(qt(text::usage::batchFileUnclear));
    }
    return line;
}

QString helpText()
{
    // A fresh parser gives the same option list that parseCommandLine accepts; the figure and unit
    // lists are appended after it.
    Parser p;
    // Without an application object the parser cannot know the program's name.
    return p.parser.helpText().replace(QStringLiteral("<executable_name>"),
                                       qt(text::usage::programName))
           + qt(text::usage::figuresHeading) + QString::fromStdString(text::figureList())
           + qt(text::usage::unitsHeading) + QString::fromStdString(text::unitList());
}

QString versionText()
{
    // The program name, a space, the version and a line feed.
    return qt(text::usage::programName) + u' ' + QString::fromLatin1(text::programVersion) + u'\n';
}

} // namespace cli
