#include "window_fixture.h"

#include "study/report.h"
#include "text/shown_results.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <memory>

namespace {

QString utf8(std::string_view s)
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
    QString pattern = QStringLiteral("^\\s*") + QRegularExpression::escape(name)
                      + QStringLiteral("\\s+") + QRegularExpression::escape(value);
    if (!unit.isEmpty())
        pattern += QStringLiteral("\\s+") + QRegularExpression::escape(unit);
    return QRegularExpression(pattern + QStringLiteral("\\s*$"),
                              QRegularExpression::MultilineOption)
        .match(layout)
        .hasMatch();
}

const QDateTime made(QDate(2026, 12, 16), QTime(11, 27));

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageHoldsTheInputsAndEveryShownResult_data();
    void pageHoldsTheInputsAndEveryShownResult();
    void renderedPageShowsTheBricks();
    void entriesWithoutAnAnswerWriteNoReport();

private:
    void press(const std::array<QString, 3>& entries)
    {
        w_->press(entries[0], entries[1], entries[2]);
    }

    std::unique_ptr<WindowFixture> w_;
    QWidget* window_ = nullptr;
    QTemporaryDir dir_;
};

void ReportTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    window_ = &w_->window();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

// Before the next window: captured streams are given back in the order they were taken.
void ReportTest::cleanup()
{
    w_.reset();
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
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    const QString layout = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (int i = 0; i < 3; ++i)
        QVERIFY2(hasLine(layout, utf8(entryWords[i].name), typed[i].trimmed(), {}),
                 qPrintable(layout));
    // Every result as the window shows it, in whichever of its places it stands.
    using results::Place;
    QMap<text::Quantity, QString> shown;
    for (const ResultWords& result : resultWords)
        for (Place place : {Place::Schematic, Place::Column, Place::Sentence})
            if (const QLabel* label = w_->value(result.quantity, place))
                shown[result.quantity] = label->text();
    QCOMPARE(shown.size(), static_cast<int>(text::resultFields.size()));
    QCOMPARE(shown.size(), static_cast<int>(std::size(resultWords)));
    for (const ResultWords& result : resultWords) {
        const QString name = utf8(result.name);
        QVERIFY2(hasLine(layout, name, shown[result.quantity], utf8(result.unit)),
                 qPrintable(name + u'\n' + layout));
    }
    QVERIFY2(layout.contains(QStringLiteral("Report made with wallheat 9.8.7 on 2026-12-16 11:27")),
             qPrintable(layout));
    // The window itself is drawn as text, not as a picture of text.
    QVERIFY2(layout.contains(QStringLiteral("SOLVE")), qPrintable(layout));
    QVERIFY2(layout.contains(
                 QStringLiteral("By iterative calculations, the value of outside wall temprature")),
             qPrintable(layout));
}

void ReportTest::renderedPageShowsTheBricks()
{
    press({QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100")});
    const QString path = dir_.filePath(QStringLiteral("bricks.pdf"));
    QVERIFY(study::writeReport(path, *window_,
                               {QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100")},
                               QStringLiteral("9.8.7"), made));
    constexpr int dpi = 144;
    const QString prefix = dir_.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), path, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QCOMPARE(page.size(), QSize(595 * dpi / 72, 842 * dpi / 72)); // A4 as whole points

    // The lower part of the brick picture, clear of the captions, arrows and total on it.
    const QRect bricks(155, 295, 190, 100);
    const QRectF area = study::reportWindowArea(window_->size());
    const double scale = area.width() / window_->width() * dpi / 72;
    const QRect onPage(qCeil(area.x() * dpi / 72 + bricks.x() * scale),
                       qCeil(area.y() * dpi / 72 + bricks.y() * scale),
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
                 qPrintable(QStringLiteral("channel %1 averages %2, want %3 +- 10")
                                .arg(k)
                                .arg(sum[k] / count)
                                .arg(target[k])));
}

void ReportTest::entriesWithoutAnAnswerWriteNoReport()
{
    const QString path = dir_.filePath(QStringLiteral("none.pdf"));
    QVERIFY(!study::writeReport(path, *window_,
                                {QStringLiteral("0"), QStringLiteral("0.9"), QStringLiteral("100")},
                                QStringLiteral("9.8.7"), made));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(ReportTest)
#include "report_test.moc"
