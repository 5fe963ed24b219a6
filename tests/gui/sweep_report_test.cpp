#include "pdf_tools.h"

#include "model/shown_number.h"
#include "report/report_sheet.h"
#include "report/sweep_report.h"
#include "rows/case_row.h"
#include "studies/grid.h"
#include "sweep/map_panel.h"
#include "sweep/map_view.h"
#include "sweep/sweep_panel.h"
#include "sweep/sweep_window.h"
#include "text/failures.h"
#include "text/shown_results.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace {

QString utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr double margin = 15 / 25.4 * 72;

// Every word of every page inside the margins; what is not, said.
QString offThePage(const QList<pdf::Page>& pages)
{
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QRectF inside = QRectF(QPointF(0, 0), pages[p].size)
                                  .adjusted(margin - 1, margin - 1, 1 - margin, 1 - margin);
        for (const pdf::Word& word : pages[p].words)
            if (!inside.contains(word.box))
                return QStringLiteral("page %1: \"%2\" at %3, %4 to %5, %6")
                    .arg(p + 1)
                    .arg(word.text)
                    .arg(word.box.left())
                    .arg(word.box.top())
                    .arg(word.box.right())
                    .arg(word.box.bottom());
    }
    return {};
}

} // namespace

class SweepReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void appendixHoldsEveryRowAsTheBatchWritesIt();
    void firstPageSummarisesThePlot();
    void savedThroughItsDialogOnLetter();
    void balanceSweepOfTheInsulation();
    void mapReportThroughItsDialog();
    void mapFigureIsTheMapInItsColours();
    void largeMapLeavesItsAppendixOut();

private:
    // Computes a sweep of the ambient temperature with the other two inputs fixed.
    void sweepAmbient(const QString& from, const QString& to, int points);
    // Computes a sweep where the balance closes of the wall's resistance R at 25, 0.9, 100.
    void sweepResistance(const QString& from, const QString& to, int points);
    // Computes a map on the sweep window's map tab, left shown.
    void computeMap(int acrossInput, const QString& acrossFrom, const QString& acrossTo,
                    int columns, int upInput, const QString& upFrom, const QString& upTo, int rows,
                    const QString& fixed);
    // Answers the report dialog that `trigger` opens: `file`, with `title` in the title block.
    bool saveThroughDialog(const std::function<void()>& trigger, const QString& file,
                           const QString& title, report::Paper paper = report::Paper::A4);
    // What the script that reads the appendix back says of it against `wallheat --batch` for
    // `cases` (csv lines): empty when they differ or either could not run.
    QString appendixAgainstBatch(const QString& report, const QByteArray& cases);
    QString path(const QString& name) const { return dir_.filePath(name); }

    std::unique_ptr<sweep::SweepWindow> sweep_;
    QTemporaryDir dir_;
    QString report10k_; // the 10,000-point report, made once
};

void SweepReportTest::init()
{
    sweep_ = std::make_unique<sweep::SweepWindow>();
    sweep_->show();
    QVERIFY(QTest::qWaitForWindowExposed(sweep_.get()));
}

void SweepReportTest::cleanup()
{
    sweep_.reset();
}

void SweepReportTest::sweepAmbient(const QString& from, const QString& to, int points)
{
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))->setCurrentIndex(0);
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(from);
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(to);
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(points);
    sweep_->setInputs(QString(), QStringLiteral("0.9"), QStringLiteral("100"));
    QTest::mouseClick(sweep_->findChild<QPushButton*>(QStringLiteral("compute")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sweep_->sweep()->computing(), 300'000);
    QCOMPARE(static_cast<int>(sweep_->sweep()->rows().size()), points);
}

// 10,000 points, a third of them without an answer and many with a notice: every row in the
// appendix, its header on every page, read back from the PDF by a script and compared field
// by field with what `wallheat --batch` writes for the same cases.
void SweepReportTest::appendixHoldsEveryRowAsTheBatchWritesIt()
{
    sweepAmbient(QStringLiteral("-20"), QStringLiteral("45"), 10'000);
    const QString report = path(QStringLiteral("sweep.pdf"));
    QString error;
    QVERIFY2(sweep_->sweep()->writeReport(report, sweep_->windowTitle(), report::ReportDetails{},
                                          &error),
             qPrintable(error));

    QByteArray cases;
    for (const rows::CaseRow& row : sweep_->sweep()->rows())
        cases += QByteArray::fromStdString(row.ambient + ',' + row.emissivity + ',' + row.inside
                                           + '\n');
    const QString said = appendixAgainstBatch(report, cases);
    QVERIFY2(said.startsWith(QStringLiteral("10000 rows on ")), qPrintable(said));

    // Nothing off any page, the appendix's pages across.
    const QList<pdf::Page> pages = pdf::pages(report);
    const QString off = offThePage(pages);
    QVERIFY2(off.isEmpty(), qPrintable(off));
    QCOMPARE(pages.front().size, QSizeF(595, 842));
    QCOMPARE(pages.back().size, QSizeF(842, 595));
}

// The first page: the inputs, the plot drawn as lines and text rather than a picture, each
// result's least and greatest value and where they lie, and the points without an answer.
void SweepReportTest::firstPageSummarisesThePlot()
{
    sweepAmbient(QStringLiteral("-20"), QStringLiteral("45"), 66);
    const QString report = path(QStringLiteral("summary.pdf"));
    QVERIFY(sweep_->sweep()->writeReport(report, sweep_->windowTitle(), report::ReportDetails{}));
    const QString text = pdf::run(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-l"),
                                   QStringLiteral("2"), report, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Sweep report")), qPrintable(text));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\s*Emissivity of the wall, ϵ\\s+0.9\\s*$"),
                                QRegularExpression::MultilineOption)
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("from -20 to 45 in 66 points")), qPrintable(text));
    // The plot's title and its axes' numbers are text in the page.
    QVERIFY2(text.contains(QStringLiteral("emissivity 0.9, inside 100, ambient from -20 to 45")),
             qPrintable(text));
    const QString images = pdf::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), report});
    QCOMPARE(images.split(u'\n', Qt::SkipEmptyParts).size(), 2); // its two lines of heading only

    // Ts_out's least and greatest over the points with an answer, where they lie.
    const std::vector<rows::CaseRow>& rows = sweep_->sweep()->rows();
    const auto q = static_cast<std::size_t>(text::Quantity::Ts_out);
    const rows::CaseRow* least = nullptr;
    const rows::CaseRow* most = nullptr;
    int failed = 0;
    for (const rows::CaseRow& row : rows) {
        if (!row.solved) {
            ++failed;
            continue;
        }
        if (!least || row.values[q].value() < least->values[q].value())
            least = &row;
        if (!most || row.values[q].value() > most->values[q].value())
            most = &row;
    }
    QVERIFY(least && most && failed > 0);
    QVERIFY2(QRegularExpression(
                 QStringLiteral(
                     "^\\s*Outside surface temperature Ts_out\\s+%1\\s+%2\\s+%3\\s+%4\\s+°C\\s*$")
                     .arg(QRegularExpression::escape(utf8(least->texts[q])),
                          QRegularExpression::escape(utf8(least->ambient)),
                          QRegularExpression::escape(utf8(most->texts[q])),
                          QRegularExpression::escape(utf8(most->ambient))),
                 QRegularExpression::MultilineOption)
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    // Every failing point here lacks a correlation: one run, from the first point up.
    const QString cause = QStringLiteral(
                              "No convection correlation: %1 points, ambient from %2 to ")
                              .arg(failed)
                              .arg(utf8(rows.front().ambient));
    QVERIFY2(text.simplified().contains(cause), qPrintable(text));
}

void SweepReportTest::sweepResistance(const QString& from, const QString& to, int points)
{
    sweep_->findChild<QComboBox*>(QStringLiteral("answer"))->setCurrentIndex(1);
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))->setCurrentIndex(3);
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(from);
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(to);
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(points);
    sweep_->setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    QTest::mouseClick(sweep_->findChild<QPushButton*>(QStringLiteral("compute")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!sweep_->sweep()->computing(), 300'000);
    QCOMPARE(static_cast<int>(sweep_->sweep()->balanceRows().size()), points);
}

// The insulation study where the balance closes: headed as that answer, R marked as the figure
// varied, every row in the balance's columns, and the points refused by the reason they give.
void SweepReportTest::balanceSweepOfTheInsulation()
{
    const auto matches = [](const QString& text, const QString& pattern) {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption)
            .match(text)
            .hasMatch();
    };
    sweepResistance(QStringLiteral("0.1"), QStringLiteral("5"), 50);
    QVERIFY(sweep_->findChild<QPushButton*>(QStringLiteral("saveReport"))->isEnabled());
    const QString report = path(QStringLiteral("insulation.pdf"));
    QString error;
    QVERIFY2(sweep_->sweep()->writeReport(report, sweep_->windowTitle(), report::ReportDetails{},
                                          &error),
             qPrintable(error));
    const QString text = pdf::layoutText(report);
    QVERIFY2(text.contains(QStringLiteral("Sweep report where the balance closes")),
             qPrintable(text));
    // The inputs all fixed, R varied and marked, the figures left classic unmarked.
    QVERIFY2(matches(text, QStringLiteral("^\\s*Ts_in\\(°C\\)\\s+100\\s*$")), qPrintable(text));
    QVERIFY2(matches(text, QStringLiteral("^\\s*R: the wall's thermal resistance.*from 0.1 to 5 in "
                                          "50 points\\s*$")),
             qPrintable(text));
    QVERIFY2(matches(text, QStringLiteral("^\\s*Wall resistance, per m² \\*\\s+R\\s+varied\\s+"
                                          "m²·K/W\\s+varied from 0.1 to 5 in")),
             qPrintable(text));
    QVERIFY2(text.simplified().contains(QStringLiteral("points; the classic wall's: 0.1")),
             qPrintable(text));
    QVERIFY2(matches(text, QStringLiteral("^\\s*Wall height\\s+L\\s+1\\s+m\\s*$")),
             qPrintable(text));
    QVERIFY2(text.contains(
                 QStringLiteral("All 50 points have an answer where the balance closes.")),
             qPrintable(text));
    // The appendix: the balance's columns, the classic wall at R 0.1 and the insulated one at 0.5.
    QVERIFY2(matches(text, QStringLiteral("^\\s*ambient\\s+emissivity\\s+inside\\s+R\\s+Ts_out\\s+"
                                          "Q_total\\s+.*h_rad\\s+Ra\\s+regime\\s+notice\\s+"
                                          "error\\s*$")),
             qPrintable(text));
    QVERIFY2(matches(text,
                     QStringLiteral("^\\s*25\\s+0.9\\s+100\\s+0.1\\s+60.97\\s+390.29\\s+1.08\\s+"
                                    "156.81\\s+232.4\\s")),
             qPrintable(text));
    QVERIFY2(matches(text,
                     QStringLiteral("^\\s*25\\s+0.9\\s+100\\s+0.5\\s+38.63\\s+122.74\\s+0.41\\s+"
                                    "43.51\\s+78.82\\s")),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("passes")), qPrintable(text));
    const QList<pdf::Page> pages = pdf::pages(report);
    const QString off = offThePage(pages);
    QVERIFY2(off.isEmpty(), qPrintable(off));

    // R at and below 0 refused: the reason's sentence with the points it takes.
    sweepResistance(QStringLiteral("-1"), QStringLiteral("1"), 5);
    const QString refused = path(QStringLiteral("refused.pdf"));
    QVERIFY2(sweep_->sweep()->writeReport(refused, sweep_->windowTitle(), report::ReportDetails{},
                                          &error),
             qPrintable(error));
    const QString said = pdf::layoutText(refused).simplified();
    QVERIFY2(said.contains(
                 QStringLiteral("3 points, R from -1.0 to 0.0: The wall's thermal resistance "
                                "R must be above 0 m²·K/W.")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("3 of 5 points have no answer where the balance closes")),
             qPrintable(said));
}

// Ctrl+Shift+R in the sweep window, through the dialog, on US Letter: the title in the report,
// and nothing off its pages across or down.
void SweepReportTest::savedThroughItsDialogOnLetter()
{
    sweepAmbient(QStringLiteral("250"), QStringLiteral("260"), 40);
    const QString report = path(QStringLiteral("letter.pdf"));
    QVERIFY(saveThroughDialog(
        [this] {
            QTest::keyClick(sweep_.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        },
        report, QStringLiteral("Hot air"), report::Paper::Letter));
    const QList<pdf::Page> pages = pdf::pages(report);
    QVERIFY(pages.size() >= 2);
    QCOMPARE(pages.front().size, QSizeF(612, 792));
    QCOMPARE(pages.back().size, QSizeF(792, 612));
    const QString off = offThePage(pages);
    QVERIFY2(off.isEmpty(), qPrintable(off));
    QVERIFY(pdf::layoutText(report).contains(QStringLiteral("Title: Hot air")));
    for (int page = 1; page <= static_cast<int>(pages.size()); ++page) {
        const QImage image = pdf::render(report, page, 40, path(QStringLiteral("page")));
        QCOMPARE(pdf::markedInMargin(image, margin - 2, 40), 0);
    }
}

void SweepReportTest::computeMap(int acrossInput, const QString& acrossFrom,
                                 const QString& acrossTo, int columns, int upInput,
                                 const QString& upFrom, const QString& upTo, int rows,
                                 const QString& fixed)
{
    sweep_->findChild<QTabWidget*>(QStringLiteral("modes"))->setCurrentIndex(1);
    auto* map = sweep_->findChild<sweep::MapPanel*>();
    map->findChild<QComboBox*>(QStringLiteral("mapAcross"))->setCurrentIndex(acrossInput);
    map->findChild<QComboBox*>(QStringLiteral("mapUp"))->setCurrentIndex(upInput);
    map->findChild<QLineEdit*>(QStringLiteral("mapAcrossFrom"))->setText(acrossFrom);
    map->findChild<QLineEdit*>(QStringLiteral("mapAcrossTo"))->setText(acrossTo);
    map->findChild<QLineEdit*>(QStringLiteral("mapUpFrom"))->setText(upFrom);
    map->findChild<QLineEdit*>(QStringLiteral("mapUpTo"))->setText(upTo);
    map->findChild<QSpinBox*>(QStringLiteral("mapAcrossSteps"))->setValue(columns);
    map->findChild<QSpinBox*>(QStringLiteral("mapUpSteps"))->setValue(rows);
    map->findChild<QLineEdit*>(QStringLiteral("mapFixed"))->setText(fixed);
    QTest::mouseClick(map->findChild<QPushButton*>(QStringLiteral("mapCompute")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!map->computing(), 120'000);
    QCOMPARE(map->grid().columns() * map->grid().rows(), columns * rows);
}

QString SweepReportTest::appendixAgainstBatch(const QString& report, const QByteArray& cases)
{
    QProcess batch;
    batch.start(QStringLiteral(WALLHEAT_PROGRAM), {QStringLiteral("--batch"), QStringLiteral("-")});
    batch.write(cases);
    batch.closeWriteChannel();
    if (!batch.waitForFinished(120'000))
        return {};
    const QString rows = path(QStringLiteral("batch.csv"));
    QFile out(rows);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    out.write(batch.readAllStandardOutput());
    out.close();
    QProcess compare;
    compare.start(QStringLiteral("python3"),
                  {QStringLiteral(WALLHEAT_SOURCE_DIR "/appendix_matches_batch.py"), report, rows});
    if (!compare.waitForFinished(300'000))
        return {};
    const QString said = QString::fromUtf8(compare.readAllStandardOutput()
                                           + compare.readAllStandardError());
    if (compare.exitCode() != 0)
        qWarning("%s", qPrintable(said));
    return compare.exitCode() == 0 ? said : QString();
}

bool SweepReportTest::saveThroughDialog(const std::function<void()>& trigger, const QString& file,
                                        const QString& title, report::Paper paper)
{
    bool answered = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            auto* titleEdit = dialog->findChild<QLineEdit*>(QStringLiteral("reportTitle"));
            titleEdit->setFocus();
            titleEdit->clear(); // the dialog remembers the last report's title
            QTest::keyClicks(titleEdit, title);
            dialog->findChild<QComboBox*>(QStringLiteral("reportPaper"))
                ->setCurrentIndex(paper == report::Paper::Letter ? 1 : 0);
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
            answered = true;
        }
    });
    answer.start(20);
    trigger();
    answer.stop();
    return answered;
}

// Ctrl+Shift+R on the map tab writes the map's report, not the sweep's: its inputs and ranges,
// the colour bar's heading as text, each result's least and greatest value over the cases with
// an answer and where they lie, each cause with the ranges of both inputs that hold its cases,
// and every case in the appendix as the batch writes it.
void SweepReportTest::mapReportThroughItsDialog()
{
    sweepAmbient(QStringLiteral("250"), QStringLiteral("260"), 5); // rows a wrong report would show
    computeMap(0, QStringLiteral("-150"), QStringLiteral("50"), 21, 2, QStringLiteral("50"),
               QStringLiteral("550"), 11, QStringLiteral("0.9"));
    const studies::Grid& grid = sweep_->findChild<sweep::MapPanel*>()->grid();
    const QString report = path(QStringLiteral("map.pdf"));
    QVERIFY(saveThroughDialog(
        [this] {
            QTest::keyClick(sweep_.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        },
        report, QStringLiteral("Wall map")));
    const QString text = pdf::layoutText(report);
    const QString flat = text.simplified();
    for (const QString& expected :
         {QStringLiteral("Map report"), QStringLiteral("Title: Wall map"),
          QStringLiteral("across, from -150 to 50 in 21 columns"),
          QStringLiteral("up, from 50 to 550 in 11 rows"), QStringLiteral("Ts_out (°C)"),
          QStringLiteral("Appendix: every case, in the batch's columns")})
        QVERIFY2(flat.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
    QVERIFY2(!flat.contains(QStringLiteral("Sweep report")), qPrintable(text));
    QVERIFY2(flat.startsWith(
                 QStringLiteral("Map: Conduction, Convection & Radiation in a plane wall")),
             qPrintable(text));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\s*Emissivity of the wall, ϵ\\s+0.9\\s*$"),
                                QRegularExpression::MultilineOption)
                 .match(text)
                 .hasMatch(),
             qPrintable(text));

    // Total heat flow's least and greatest, found here over the cells, with where they lie.
    const auto q = static_cast<std::size_t>(text::Quantity::Q_total);
    int least = -1, most = -1;
    std::map<model::AbortReason, std::array<int, 5>> causes; // count, columns and rows spanned
    for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i) {
        const int column = i % grid.columns(), row = i / grid.columns();
        if (!grid.solved(i)) {
            auto [it, fresh] = causes.try_emplace(*grid.reason(i),
                                                  std::array<int, 5>{0, column, column, row, row});
            auto& c = it->second;
            ++c[0];
            c[1] = std::min(c[1], column);
            c[2] = std::max(c[2], column);
            c[3] = std::min(c[3], row);
            c[4] = std::max(c[4], row);
            continue;
        }
        const double v = grid.values(i)[q].value();
        if (least < 0 || v < grid.values(least)[q].value())
            least = i;
        if (most < 0 || v > grid.values(most)[q].value())
            most = i;
    }
    QVERIFY(least >= 0 && !causes.empty());
    const auto where = [&grid](int i) {
        return utf8(grid.acrossTexts[static_cast<std::size_t>(i % grid.columns())])
               + QStringLiteral(", ")
               + utf8(grid.upTexts[static_cast<std::size_t>(i / grid.columns())]);
    };
    const auto shown = [&grid, q](int i) { return utf8(model::formatShown(grid.values(i)[q])); };
    QVERIFY2(QRegularExpression(QStringLiteral("^\\s*%5\\s+%1\\s+%2\\s+%3\\s+%4\\s+W\\s*$")
                                    .arg(QRegularExpression::escape(shown(least)),
                                         QRegularExpression::escape(where(least)),
                                         QRegularExpression::escape(shown(most)),
                                         QRegularExpression::escape(where(most)),
                                         QRegularExpression::escape(
                                             utf8(text::resultFields[q].name))),
                                QRegularExpression::MultilineOption)
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    for (const auto& [reason, c] : causes) {
        QString line = utf8(text::shortCause(reason));
        line[0] = line[0].toUpper();
        line += QStringLiteral(": %1 cases, within ambient from %2 to %3 and inside from %4 to %5.")
                    .arg(c[0])
                    .arg(utf8(grid.acrossTexts[static_cast<std::size_t>(c[1])]),
                         utf8(grid.acrossTexts[static_cast<std::size_t>(c[2])]),
                         utf8(grid.upTexts[static_cast<std::size_t>(c[3])]),
                         utf8(grid.upTexts[static_cast<std::size_t>(c[4])]));
        QVERIFY2(flat.contains(line), qPrintable(line + QStringLiteral("\n") + text));
    }

    // The appendix against the batch for the same cases, in the grid's order.
    QByteArray cases;
    for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i) {
        const std::array<std::string, 3> fields = grid.fields(i);
        cases += QByteArray::fromStdString(fields[0] + ',' + fields[1] + ',' + fields[2] + '\n');
    }
    const QString said = appendixAgainstBatch(report, cases);
    QVERIFY2(said.startsWith(QStringLiteral("231 rows on ")), qPrintable(said));
    const QString off = offThePage(pdf::pages(report));
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

// The map's figure on the page: a case's colour where the layout puts that case, and the
// colour bar's ends as the map on screen draws them.
void SweepReportTest::mapFigureIsTheMapInItsColours()
{
    computeMap(0, QStringLiteral("-150"), QStringLiteral("50"), 9, 2, QStringLiteral("50"),
               QStringLiteral("550"), 6, QStringLiteral("0.9"));
    auto* map = sweep_->findChild<sweep::MapPanel*>();
    const sweep::MapView* view = map->view();
    const studies::Grid& grid = map->grid();
    const QString report = path(QStringLiteral("map-figure.pdf"));
    const report::MapReport what{QStringLiteral("Map"),
                                 &grid,
                                 "-150",
                                 "50",
                                 "50",
                                 "550",
                                 view->size(),
                                 [view](QPainter& p, const QRectF& area) {
                                     view->drawFigure(p, area);
                                 }};
    const report::ReportWritten written = report::writeMapReport(report, what, QStringLiteral("1"),
                                                                 QDateTime::currentDateTime());
    QVERIFY2(written, qPrintable(written.error));
    constexpr int dpi = 100;
    const QImage page = pdf::render(report, written.figurePage, dpi, path(QStringLiteral("fig")));
    const double k = written.figure.width() / view->width();
    int checked = 0;
    for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i) {
        if (!grid.solved(i))
            continue;
        const QRectF onScreen = view->cellRect(i);
        const QRectF onPage(written.figure.topLeft() + onScreen.topLeft() * k, onScreen.size() * k);
        const QColor want = view->colourOf(*studies::figureValue(grid, i, 0));
        const QColor got = pdf::meanColour(page, onPage.adjusted(2, 2, -2, -2), dpi);
        const int apart = std::abs(got.red() - want.red()) + std::abs(got.green() - want.green())
                          + std::abs(got.blue() - want.blue());
        QVERIFY2(apart < 30, qPrintable(QStringLiteral("case %1: %2 on the page, %3 on screen")
                                            .arg(i)
                                            .arg(got.name(), want.name())));
        ++checked;
    }
    QVERIFY(checked >= 3);
}

// A map of more cases than a report lists: the report says so and where they all are, and
// has no appendix pages.
void SweepReportTest::largeMapLeavesItsAppendixOut()
{
    computeMap(0, QStringLiteral("-150"), QStringLiteral("50"), 101, 2, QStringLiteral("50"),
               QStringLiteral("550"), 100, QStringLiteral("0.9"));
    auto* map = sweep_->findChild<sweep::MapPanel*>();
    const QString report = path(QStringLiteral("large.pdf"));
    QString error;
    QVERIFY2(map->writeReport(report, QStringLiteral("Map"), report::ReportDetails{}, &error),
             qPrintable(error));
    const QString flat = pdf::layoutText(report).simplified();
    QVERIFY2(flat.contains(QStringLiteral(
                 "The appendix is left out: the map has 10,100 cases, more than the 10,000 a "
                 "report lists. \"Export cases as CSV\" writes every one in the batch's columns.")),
             qPrintable(flat));
    for (const pdf::Page& page : pdf::pages(report))
        QCOMPARE(page.size, QSizeF(595, 842));
}

QTEST_MAIN(SweepReportTest)
#include "sweep_report_test.moc"
