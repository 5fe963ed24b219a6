#include "captured_streams.h"

#include "app/main_window.h"
#include "cli/abort_text.h"
#include "model/shown_results.h"
#include "results/results_panel.h"
#include "study/report.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

namespace {

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// What a PDF reader's tool prints, or the test fails with its error output.
QString run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
        qWarning() << tool << arguments << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A line of the text layout: the name, blanks, then the value (and its unit), nothing after.
bool hasLine(const QString& layout, const QString& name, const QString& value, const QString& unit)
{
    QString pattern = QStringLiteral("^\\s*") + QRegularExpression::escape(name) + QStringLiteral("\\s+")
                      + QRegularExpression::escape(value);
    if (!unit.isEmpty())
        pattern += QStringLiteral("\\s+") + QRegularExpression::escape(unit);
    return QRegularExpression(pattern + QStringLiteral("\\s*$"), QRegularExpression::MultilineOption)
        .match(layout)
        .hasMatch();
}

const QDateTime made(QDate(2026, 12, 16), QTime(11, 27));

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pageHoldsTheInputsAndEveryShownResult_data();
    void pageHoldsTheInputsAndEveryShownResult();
    void renderedPageShowsTheBricks();
    void entriesWithoutAnAnswerWriteNoReport();

private:
    void press(const std::array<QString, 3>& entries)
    {
        for (int i = 0; i < 3; ++i)
            window_->findChild<QLineEdit*>(QStringLiteral("entry%1").arg(i + 1))->setText(entries[i]);
        QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("button1")), Qt::LeftButton);
    }

    CapturedStreams streams_;
    std::unique_ptr<QWidget> window_;
    QTemporaryDir dir_;
};

void ReportTest::init()
{
    window_ = app::buildMainWindow();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void ReportTest::pageHoldsTheInputsAndEveryShownResult_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("the typical press") << QStringList{"25", "0.9", "100"};
    QTest::newRow("signed zeros") << QStringList{"0.001", "0.9", "0"};
    QTest::newRow("whole-number zeros of the clamps") << QStringList{"25", "0.9", "10"};
    QTest::newRow("entries typed with blanks and an exponent") << QStringList{" 25 ", "0.9", "1e2"};
}

void ReportTest::pageHoldsTheInputsAndEveryShownResult()
{
    QFETCH(QStringList, entries);
    const std::array<QString, 3> typed{entries[0], entries[1], entries[2]};
    press(typed);
    const QString path = dir_.filePath(QStringLiteral("report.pdf"));
    QVERIFY(study::writeReport(path, *window_, typed, QStringLiteral("9.8.7"), made));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"), QRegularExpression::MultilineOption)),
             qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    const QString layout = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (int i = 0; i < 3; ++i)
        QVERIFY2(hasLine(layout, text(cli::entryName(i + 1)), typed[i].trimmed(), {}), qPrintable(layout));
    // Every result as the window shows it: the summary copying takes from its labels.
    const QStringList shown = results::resultsSummary(*window_).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(shown.size(), static_cast<int>(model::resultFields.size()));
    for (const model::ResultField& field : model::resultFields) {
        const QString name = text(field.name);
        const QString unit = text(field.unit);
        const QString label = unit.isEmpty() ? name : name + QStringLiteral(" (") + unit + u')';
        const auto at = std::find_if(shown.begin(), shown.end(),
                                     [&](const QString& line) { return line.section(u'\t', 0, 0) == label; });
        QVERIFY2(at != shown.end(), qPrintable(label));
        QVERIFY2(hasLine(layout, name, at->section(u'\t', 1), unit), qPrintable(name + u'\n' + layout));
    }
    QVERIFY2(layout.contains(QStringLiteral("Report made with wallheat 9.8.7 on 2026-12-16 11:27")), qPrintable(layout));
    // The window itself is drawn as text, not as a picture of text.
    QVERIFY2(layout.contains(QStringLiteral("SOLVE")), qPrintable(layout));
    QVERIFY2(layout.contains(QStringLiteral("By iterative calculations, the value of outside wall temprature")),
             qPrintable(layout));
}

void ReportTest::renderedPageShowsTheBricks()
{
    press({QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100")});
    const QString path = dir_.filePath(QStringLiteral("bricks.pdf"));
    QVERIFY(study::writeReport(path, *window_, {QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100")},
                               QStringLiteral("9.8.7"), made));
    constexpr int dpi = 144;
    const QString prefix = dir_.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), path, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QCOMPARE(page.size(), QSize(595 * dpi / 72, 842 * dpi / 72)); // A4 as whole points

    // The lower part of the brick picture, clear of the captions, arrows and total on it.
    const QRect bricks(155, 295, 190, 100);
    const QRectF area = study::reportWindowArea(window_->size());
    const double scale = area.width() / window_->width() * dpi / 72;
    const QRect onPage(qCeil(area.x() * dpi / 72 + bricks.x() * scale), qCeil(area.y() * dpi / 72 + bricks.y() * scale),
                       qFloor(bricks.width() * scale) - 1, qFloor(bricks.height() * scale) - 1);
    double sum[3] = {0, 0, 0};
    for (int y = onPage.top(); y <= onPage.bottom(); ++y)
        for (int x = onPage.left(); x <= onPage.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            sum[0] += c.red();
            sum[1] += c.green();
            sum[2] += c.blue();
        }
    const double count = double(onPage.width()) * onPage.height();
    const double target[3] = {149, 89, 77};
    for (int k = 0; k < 3; ++k)
        QVERIFY2(qAbs(sum[k] / count - target[k]) <= 10,
                 qPrintable(QStringLiteral("channel %1 averages %2, want %3 +- 10").arg(k).arg(sum[k] / count).arg(target[k])));
}

void ReportTest::entriesWithoutAnAnswerWriteNoReport()
{
    const QString path = dir_.filePath(QStringLiteral("none.pdf"));
    QVERIFY(!study::writeReport(path, *window_, {QStringLiteral("0"), QStringLiteral("0.9"), QStringLiteral("100")},
                                QStringLiteral("9.8.7"), made));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(ReportTest)
#include "report_test.moc"
