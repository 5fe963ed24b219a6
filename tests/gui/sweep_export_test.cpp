/*
 * Qt Test cases for the sweep window's exports. The CSV is compared against rows solved
 * independently and formatted by the rows library, and against the program's own batch output for
 * the same cases. The PNG and SVG are compared with the plot widget's size, colours and title,
 * including exports taken while a newer compute is still running. A write to a missing directory
 * must give its reason. Each test gets a fresh window from init, computes, and waits on settle
 * before it writes anything.
 */
#include "sweep_fixture.h"

#include "report/report_sheet.h"

// The sweep's exports: its rows against the batch, its picture and vector drawing.
class SweepExportTest : public QObject, public SweepFixture {
    Q_OBJECT

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    // The seven rows of the fixture's shared sweep table each run the CSV test once.
    void csvExportIsWhatTheBatchWrites_data() { sweeps(); }
    void csvExportIsWhatTheBatchWrites();
    void plotExportsAsPngAndSvg();
    void svgOfALongSweepHoldsOnePathPerRun();
    void anExportIsOfThePlotOnScreenWhenItBegan();
    void anExportThatFailsSaysWhy();
};

void SweepExportTest::csvExportIsWhatTheBatchWrites()
{
    QFETCH(Varied, varied);
    QFETCH(QStringList, fixed);
    computeFromData();
    const std::vector<rows::CaseRow> rows = batchRows();
    // batchRows checks inside lambdas, so a failed QCOMPARE there only leaves the lambda; this
    // return stops the test instead of going on with wrong rows.
    if (QTest::currentTestFailed())
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sweep.csv"));
    QVERIFY(sweep_->sweep()->writeCsv(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();

    std::string expected;
    rows::appendHeader(expected, rows::Format::Csv);
    for (const rows::CaseRow& row : rows)
        rows::appendRow(expected, row, rows::Format::Csv);
    // The expected bytes come from rows solved apart from the window, so the panel's CSV must
    // match what solveRow gives for the very inputs it shows.
    QCOMPARE(written, QByteArray::fromStdString(expected));

    // The program itself, reading the same cases as a user's file would give them.
    QByteArray input = "ambient,emissivity,inside\n";
    // Each panel row becomes one input line with the fixed texts and the varied field replaced at
    // its enum index. For emissivity with fixed {"25","","100"}, that gives "25,<varied
    // text>,100".
    for (const rows::CaseRow& row : sweep_->sweep()->rows()) {
        QStringList fields = fixed;
        fields[static_cast<int>(varied)] = utf8(studies::variedText(row, varied));
        input += fields.join(u',').toUtf8() + '\n';
    }
    QProcess batch;
    // "-" makes the batch read the cases from standard input, and closeWriteChannel below ends
    // that input so the process can finish.
    batch.start(program(), {QStringLiteral("--batch"), QStringLiteral("-")});
    QVERIFY(batch.waitForStarted());
    batch.write(input);
    batch.closeWriteChannel();
    QVERIFY(batch.waitForFinished(60'000));
    const bool allSolved = std::all_of(rows.begin(), rows.end(),
                                       [](const auto& r) { return r.solved; });
    // The batch exits 0 only when every case solved. The ambient row where 28 of 37 points fail
    // therefore expects exit code 1.
    QCOMPARE(batch.exitCode(), allSolved ? 0 : 1);
    QCOMPARE(batch.readAllStandardOutput(), written);
}

void SweepExportTest::plotExportsAsPngAndSvg()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->sweep()->compute();
    settle();
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("plot.png"));
    const QString svg = dir.filePath(QStringLiteral("plot.svg"));
    QVERIFY(sweep_->sweep()->writePng(png));
    QVERIFY(sweep_->sweep()->writeSvg(svg));

    const QWidget* plot = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
    const QImage image(png);
    // The PNG has the plot view's own pixel size.
    QCOMPARE(image.size(), plot->size());
    // The radiation curve is drawn in the main window's blue, softened at its edges.
    int blue = 0;
    // Only strongly blue pixels with little red and green are counted, so the curve's blended edge
    // pixels fall outside the count. More than 50 of them show that the curve was drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += image.pixelColor(x, y).blue() > 150 && image.pixelColor(x, y).red() < 100
                    && image.pixelColor(x, y).green() < 100;
    QVERIFY2(blue > 50, qPrintable(QString::number(blue)));

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The SVG's view box is the widget's rectangle from the origin.
    QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), plot->size()));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray drawing = file.readAll();
    QVERIFY(drawing.contains("Q_rad (W)"));
    QVERIFY(drawing.contains("stroke=\"#0000ff\""));
    // Both name the plot's inputs in its title.
    const QString title = QStringLiteral("Sweep: ambient 25, inside 100, emissivity from 0 to 1");
    QCOMPARE(chart()->title(), title);
    QVERIFY(drawing.contains("<title>" + title.toUtf8() + "</title>"));

    // Typed inputs may hold what XML escapes: the drawing stays valid.
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("<1&2>"));
    sweep_->sweep()->compute();
    settle();
    QVERIFY(sweep_->sweep()->writeSvg(svg));
    QVERIFY(QSvgRenderer(svg).isValid());
    QFile again(svg);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QVERIFY(again.readAll().contains(
        "<title>Sweep: ambient 25, inside &lt;1&amp;2&gt;, emissivity from 0 to 1</title>"));
}

void SweepExportTest::svgOfALongSweepHoldsOnePathPerRun()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    // The largest allowed point count gives the longest curves.
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(studies::maxPoints);
    sweep_->sweep()->compute();
    settle();
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("plot.svg"));
    QVERIFY(sweep_->sweep()->writeSvg(svg));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray drawing = file.readAll();
    // Seven curves of one run each: seven paths, not a line per segment; a small file.
    QVERIFY2(drawing.count("<polyline") < 100,
             qPrintable(QString::number(drawing.count("<polyline"))));
    QVERIFY2(drawing.count("<path") >= 7, qPrintable(QString::number(drawing.count("<path"))));
    QVERIFY2(drawing.size() < 2'000'000, qPrintable(QString::number(drawing.size())));
    QVERIFY(QSvgRenderer(svg).isValid());
    // The screen's lines are solid again once the file is written.
    for (QAbstractSeries* s : chart()->series()) {
        const Qt::PenStyle style = static_cast<QLineSeries*>(s)->pen().style();
        QVERIFY(style == Qt::SolidLine || style == Qt::DashLine);
    }
}

void SweepExportTest::anExportIsOfThePlotOnScreenWhenItBegan()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    const QString title = chart()->title();

    // Another sweep, done on its threads but not yet taken in by the window's: the plot on
    // screen, laid out again with the line that says it is not of the controls, is the last.
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("0.5"));
    sweep_->sweep()->compute();
    // qSleep blocks the event loop, so the finished second sweep cannot be taken in. Posting only
    // LayoutRequest events lays the plot out with its notice line but delivers nothing else.
    QTest::qSleep(1500);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* plot = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
    // The grab and the PNG are both converted to RGB32 so that the comparison is of pixels alone.
    const QImage onScreen = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("plot.png"));
    const QString svg = dir.filePath(QStringLiteral("plot.svg"));
    const QString pdf = dir.filePath(QStringLiteral("plot.pdf"));
    QVERIFY(sweep_->sweep()->writePng(png));
    QVERIFY(sweep_->sweep()->writeSvg(svg));
    QVERIFY(sweep_->sweep()->writeReport(pdf, sweep_->windowTitle(), report::ReportDetails{}));
    // The exports did not take in the pending sweep, because it is still computing afterwards.
    QVERIFY(sweep_->sweep()->computing());
    QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), onScreen);
    QFile drawing(svg);
    QVERIFY(drawing.open(QIODevice::ReadOnly));
    // This title was read before the second compute, so the drawing shows the range from 0 to 1.
    QVERIFY(drawing.readAll().contains("<title>" + title.toUtf8() + "</title>"));

    // Then the new sweep comes in, as it would have without the exports.
    settle();
    QCOMPARE(chart()->title(),
             QStringLiteral("Sweep: ambient 25, inside 100, emissivity from 0 to 0.5"));
}

void SweepExportTest::anExportThatFailsSaysWhy()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->sweep()->compute();
    settle();
    QTemporaryDir dir;
    const sweep::SweepPanel& panel = *sweep_->sweep();
    using Writer = bool (sweep::SweepPanel::*)(const QString&, QString*) const;
    for (const Writer write : {&sweep::SweepPanel::writeCsv, &sweep::SweepPanel::writePng,
                               &sweep::SweepPanel::writeSvg}) {
        QString why;
        // The temporary directory has no "missing" subdirectory, so opening the file fails and the
        // reason comes back in why.
        QVERIFY(!(panel.*write)(dir.filePath(QStringLiteral("missing/sweep")), &why));
        QCOMPARE(why, QStringLiteral("No such file or directory"));
    }
}

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included here.
QTEST_MAIN(SweepExportTest)
#include "sweep_export_test.moc"
