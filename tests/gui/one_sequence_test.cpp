// Every caller solves a case by model::solveCase; this reads what each one shows for the
// same entries, as a user or a script would, and holds the headline texts to literals.
#include "window_fixture.h"

#include "model/entry.h"
#include "report/case_report.h"
#include "rows/case_row.h"
#include "studies/sweep.h"
#include "text/shown_results.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>
#include <vector>

namespace {

using results::Place;
using text::Quantity;

// Every result and its column in the rows, in the rows' order.
struct Column {
    Quantity quantity;
    const char* name;
};
constexpr Column resultColumns[] = {
    {Quantity::Ts_out, "Ts_out"},
    {Quantity::Q_total, "Q_total"},
    {Quantity::Q_cond, "Q_cond"},
    {Quantity::Q_conv, "Q_conv"},
    {Quantity::Q_rad, "Q_rad"},
    {Quantity::share_cond, "share_cond"},
    {Quantity::share_conv, "share_conv"},
    {Quantity::share_rad, "share_rad"},
    {Quantity::h_nc, "h_nc"},
    {Quantity::h_rad, "h_rad"},
};

constexpr const char* header[] = {"ambient",    "emissivity", "inside", "Ts_out",     "Q_total",
                                  "Q_cond",     "Q_conv",     "Q_rad",  "share_cond", "share_conv",
                                  "share_rad",  "h_nc",       "h_rad",  "passes",     "Q_wall",
                                  "Ts_balance", "Q_balance",  "notice", "error"};

// The balance check's columns and the notice, which the rows and a sweep's points carry.
constexpr const char* checkColumns[] = {"Q_wall", "Ts_balance", "Q_balance"};

const ResultWords& wordsFor(Quantity quantity)
{
    for (const ResultWords& words : resultWords)
        if (words.quantity == quantity)
            return words;
    qFatal("no words for a quantity");
}

// The records of a csv text as RFC 4180 reads them: a quoted field may hold commas,
// doubled quotes and line ends; every record ends in a line end.
QList<QStringList> readCsv(const QString& text)
{
    QList<QStringList> records;
    QStringList record{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                record.back() += u'"', ++i;
            else if (c == u'"')
                quoted = false;
            else
                record.back() += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << QString();
        } else if (c == u'\n') {
            records << record;
            record = QStringList{QString()};
        } else if (c != u'\r') {
            record.back() += c;
        }
    }
    if (record != QStringList{QString()})
        records << record; // a last record without its line end, which the program never writes
    return records;
}

// What the program wrote, read as a header and one row; empty when it is not that.
struct ProgramRow {
    QMap<QString, QString> fields;
    int exitCode = -1;
};

ProgramRow runProgram(const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(QStringLiteral(WALLHEAT_PROGRAM), arguments);
    ProgramRow row;
    if (!process.waitForStarted())
        return row;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60'000))
        return row;
    row.exitCode = process.exitCode();
    const QList<QStringList> records = readCsv(QString::fromUtf8(process.readAllStandardOutput()));
    if (records.size() != 2 || records[0].size() != records[1].size())
        return row;
    for (qsizetype i = 0; i < records[0].size(); ++i)
        row.fields[records[0][i]] = records[1][i];
    return row;
}

// The value of a result line of the report's text: its name, blanks, the value and its unit.
QString reportValue(const QString& layout, const ResultWords& words)
{
    QString pattern = QStringLiteral("^\\s*")
                      + QRegularExpression::escape(QString::fromUtf8(words.name))
                      + QStringLiteral("\\s+(\\S+)");
    if (*words.unit)
        pattern += QStringLiteral("\\s+")
                   + QRegularExpression::escape(QString::fromUtf8(words.unit));
    const QRegularExpressionMatch match = QRegularExpression(pattern + QStringLiteral("\\s*$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(layout);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class OneSequenceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyCallerShowsTheSame_data();
    void everyCallerShowsTheSame();

private:
    std::unique_ptr<WindowFixture> w_;
    QTemporaryDir dir_;
};

void OneSequenceTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    QVERIFY(QTest::qWaitForWindowExposed(&w_->window()));
}

void OneSequenceTest::cleanup()
{
    w_.reset();
}

// The window's SOLVE, --solve, --batch, a sweep's point and the report, for one case each;
// the surface, the total, where the balance closes and the failure line as they must read.
void OneSequenceTest::everyCallerShowsTheSame_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("varied");    // the entry a sweep through this case varies
    QTest::addColumn<bool>("atTheEnd"); // the case is the sweep's last point, not its first
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("balance"); // Ts_balance
    QTest::addColumn<QString>("failure");
    const auto u = [](const char* utf8) { return QString::fromUtf8(utf8); };
    // clang-format off
    QTest::newRow("typical") << QStringList{"25", "0.9", "100"} << 0 << false
                             << "74.91" << "500.81" << "60.97" << "";
    QTest::newRow("no radiation") << QStringList{"25", "0", "100"} << 2 << true
                                  << "90.21" << "255.24" << "75.43" << "";
    QTest::newRow("surface colder than the air") << QStringList{"25", "0.9", "10"} << 1 << false
                                                 << "16.87" << "0.0" << "16.73" << "";
    QTest::newRow("every flow -0.0") << QStringList{"0.001", "0.9", "0"} << 0 << true
                                     << "0.0" << "-0.0" << "0.0" << "";
    QTest::newRow("very cold air") << QStringList{"-140", "0.9", "20"} << 2 << false
                                   << "15.11" << "688.78" << "-52.73" << "";
    QTest::newRow("a whole surface temperature") << QStringList{"10", "0.9", "59"} << 1 << true
                                                 << "51.0" << "328.14" << "35.41" << "";
    QTest::newRow("no correlation in the band") << QStringList{"0", "0.9", "20"} << 0 << false << "" << "" << "11.4"
        << u("No convection correlation applies: the ambient temperature lies between about "
             "−136 °C and just above 0 °C, where they do not. Change the ambient temperature; "
             "the wall's energy balance closes at 11.4 °C with 86.04 W through the wall.");
    QTest::newRow("a letter for the emissivity") << QStringList{"25", "x", "100"} << 2 << true << "" << "" << ""
        << u("Emissivity of the wall, ϵ contains “x”: type a decimal number such as 25, 0.9 or 1e2.");
    QTest::newRow("surface outside the range") << QStringList{"400", "0.4", "1025"} << 1 << false << "" << "" << "522.26"
        << u("The iteration settled at 1919.17 °C, outside the range from the air (400 °C) to the "
             "inside (1025 °C) in which the wall's surface must lie: these entries have no answer; "
             "the wall's energy balance closes at 522.26 °C with 5027.42 W through the wall.");
    QTest::newRow("no correlation below the band") << QStringList{"-138", "0", "-273.39"} << 0 << true << "" << "" << ""
        << u("No convection correlation applies: the iteration settled at -272.99 °C after 9 "
             "passes, and in none was the Rayleigh number inside the range of a correlation "
             "(above 1e4 and below 1e13). Change the ambient or the inside temperature.");
    // clang-format on
}

void OneSequenceTest::everyCallerShowsTheSame()
{
    QFETCH(QStringList, entries);
    QFETCH(int, varied);
    QFETCH(bool, atTheEnd);
    QFETCH(QString, surface);
    QFETCH(QString, total);
    QFETCH(QString, balance);
    QFETCH(QString, failure);
    const bool solves = failure.isEmpty();

    // The window: every place a result stands shows the same text.
    w_->press(entries[0], entries[1], entries[2]);
    QMap<Quantity, QString> window;
    for (const Column& column : resultColumns) {
        QStringList shown;
        for (Place place : {Place::Schematic, Place::Column, Place::Sentence})
            if (const QLabel* label = w_->value(column.quantity, place);
                label && !label->isHidden())
                shown << label->text();
        QCOMPARE(shown.isEmpty(), !solves);
        if (solves) {
            shown.removeDuplicates();
            QVERIFY2(shown.size() == 1, qPrintable(shown.join(u" | ")));
            window[column.quantity] = shown.front();
        }
    }
    const QString windowFailure = w_->statusLine() ? w_->statusLine()->text() : QString();

    // --solve and --batch, run as the built program.
    const ProgramRow solved = runProgram({QStringLiteral("--solve"), entries[0], entries[1],
                                          entries[2]},
                                         {});
    const ProgramRow batch = runProgram({QStringLiteral("--batch"), QStringLiteral("-")},
                                        (entries.join(u',') + u'\n').toUtf8());
    for (const ProgramRow* row : {&solved, &batch}) {
        QCOMPARE(row->exitCode, solves ? 0 : 1);
        QCOMPARE(row->fields.size(), qsizetype(std::size(header)));
        for (const char* name : header)
            QVERIFY2(row->fields.contains(QString::fromUtf8(name)), name);
        for (int n = 0; n < 3; ++n)
            QCOMPARE(row->fields[header[n]], entries[n]);
    }

    // A sweep with this case at one end.
    studies::SweepCases cases;
    cases.varied = static_cast<studies::Varied>(varied);
    cases.points = 2;
    const double value = model::readEntry(entries[varied].toStdString());
    cases.from = atTheEnd ? value + 1 : value;
    cases.to = atTheEnd ? value : value + 1;
    for (int n = 0; n < 3; ++n)
        cases.fixed[static_cast<std::size_t>(n)] = entries[n].toStdString();
    // The varied entry's own text goes unused: a sweep that read it would fail here.
    cases.fixed[static_cast<std::size_t>(varied)] = "unused";
    const std::vector<rows::CaseRow> sweep = studies::solveSweep(cases);
    QCOMPARE(sweep.size(), std::size_t(2));
    const rows::CaseRow& point = atTheEnd ? sweep.back() : sweep.front();
    QCOMPARE(point.solved, solves);

    // The report, written from the entries as typed.
    const QString path = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    const bool reported = report::writeReport(path, w_->window(),
                                              {entries[0], entries[1], entries[2]},
                                              QStringLiteral("1.2.3"),
                                              QDateTime(QDate(2026, 1, 2), QTime(3, 4)))
                              .ok;
    QCOMPARE(reported, solves);
    QCOMPARE(QFile::exists(path), solves);
    const QString layout = solves ? pdfText(path) : QString();

    // The same failure line everywhere, and no result; a report only with an answer.
    QCOMPARE(windowFailure, failure);
    QCOMPARE(solved.fields["error"], failure);
    QCOMPARE(batch.fields["error"], failure);
    QCOMPARE(QString::fromStdString(point.error), failure);

    // The balance check and the notices alike in the rows and the sweep's point.
    QCOMPARE(solved.fields["Ts_balance"], balance);
    for (std::size_t i = 0; i < std::size(checkColumns); ++i) {
        const QString inSolve = solved.fields[checkColumns[i]];
        QVERIFY2(batch.fields[checkColumns[i]] == inSolve, checkColumns[i]);
        QVERIFY2(QString::fromStdString(point.checkTexts[i]) == inSolve, checkColumns[i]);
    }
    QCOMPARE(batch.fields["notice"], solved.fields["notice"]);
    QCOMPARE(QString::fromStdString(point.notice), solved.fields["notice"]);
    QCOMPARE(solved.fields["Q_wall"].isEmpty(), !solves);
    if (!solves)
        QCOMPARE(solved.fields["notice"], QString());
    if (!solves) {
        for (const Column& column : resultColumns) {
            QCOMPARE(solved.fields[column.name], QString());
            QCOMPARE(batch.fields[column.name], QString());
        }
        QCOMPARE(solved.fields["passes"], QString());
        QCOMPARE(batch.fields["passes"], QString());
        return;
    }

    // Every result reads alike wherever it is shown, and the headline values as they must.
    QCOMPARE(window[Quantity::Ts_out], surface);
    QCOMPARE(window[Quantity::Q_total], total);
    for (std::size_t i = 0; i < std::size(resultColumns); ++i) {
        const Column& column = resultColumns[i];
        const QString shown = window[column.quantity];
        const QString where = QString::fromUtf8(column.name);
        QVERIFY2(solved.fields[column.name] == shown,
                 qPrintable(where + QStringLiteral(" --solve: ") + solved.fields[column.name]));
        QVERIFY2(batch.fields[column.name] == shown,
                 qPrintable(where + QStringLiteral(" --batch: ") + batch.fields[column.name]));
        QVERIFY2(QString::fromStdString(point.texts[i]) == shown,
                 qPrintable(where + QStringLiteral(" sweep: ")
                            + QString::fromStdString(point.texts[i])));
        const QString inReport = reportValue(layout, wordsFor(column.quantity));
        QVERIFY2(inReport == shown,
                 qPrintable(where + QStringLiteral(" report: ") + inReport + u'\n' + layout));
    }
    // The pass count as the rows and the report give it.
    QCOMPARE(batch.fields["passes"], solved.fields["passes"]);
    QCOMPARE(QString::number(point.passes), solved.fields["passes"]);
    const QRegularExpressionMatch passes =
        QRegularExpression(QStringLiteral("After (\\d+) pass")).match(layout);
    QVERIFY2(passes.hasMatch(), qPrintable(layout));
    QCOMPARE(passes.captured(1), solved.fields["passes"]);
}

QTEST_MAIN(OneSequenceTest)
#include "one_sequence_test.moc"
