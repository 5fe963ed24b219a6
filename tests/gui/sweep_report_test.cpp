#include "pdf_tools.h"

#include "cli/case_row.h"
#include "study/report_sheet.h"
#include "study/sweep_window.h"
#include "text/failures.h"
#include "text/shown_results.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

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

private:
    // Computes a sweep of the ambient temperature with the other two inputs fixed.
    void sweepAmbient(const QString& from, const QString& to, int points);
    QString path(const QString& name) const { return dir_.filePath(name); }

    std::unique_ptr<study::SweepWindow> sweep_;
    QTemporaryDir dir_;
    QString report10k_; // the 10,000-point report, made once
};

void SweepReportTest::init()
{
    sweep_ = std::make_unique<study::SweepWindow>();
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
    QTRY_VERIFY_WITH_TIMEOUT(!sweep_->computing(), 300'000);
    QCOMPARE(static_cast<int>(sweep_->rows().size()), points);
}

// 10,000 points, a third of them without an answer and many with a notice: every row in the
// appendix, its header on every page, read back from the PDF by a script and compared field
// by field with what `wallheat --batch` writes for the same cases.
void SweepReportTest::appendixHoldsEveryRowAsTheBatchWritesIt()
{
    sweepAmbient(QStringLiteral("-20"), QStringLiteral("45"), 10'000);
    const QString report = path(QStringLiteral("sweep.pdf"));
    QString error;
    QVERIFY2(sweep_->writeReport(report, study::ReportDetails{}, &error), qPrintable(error));

    QByteArray cases;
    for (const cli::CaseRow& row : sweep_->rows())
        cases += QByteArray::fromStdString(row.ambient + ',' + row.emissivity + ',' + row.inside
                                           + '\n');
    QProcess batch;
    batch.start(QStringLiteral(WALLHEAT_PROGRAM), {QStringLiteral("--batch"), QStringLiteral("-")});
    batch.write(cases);
    batch.closeWriteChannel();
    QVERIFY(batch.waitForFinished(120'000));
    const QString rows = path(QStringLiteral("batch.csv"));
    QFile out(rows);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(batch.readAllStandardOutput());
    out.close();

    QProcess compare;
    compare.start(QStringLiteral("python3"),
                  {QStringLiteral(WALLHEAT_SOURCE_DIR "/appendix_matches_batch.py"), report, rows});
    QVERIFY(compare.waitForFinished(300'000));
    const QString said = QString::fromUtf8(compare.readAllStandardOutput()
                                           + compare.readAllStandardError());
    QVERIFY2(compare.exitCode() == 0, qPrintable(said));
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
    QVERIFY(sweep_->writeReport(report, study::ReportDetails{}));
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
    const std::vector<cli::CaseRow>& rows = sweep_->rows();
    const auto q = static_cast<std::size_t>(text::Quantity::Ts_out);
    const cli::CaseRow* least = nullptr;
    const cli::CaseRow* most = nullptr;
    int failed = 0;
    for (const cli::CaseRow& row : rows) {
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

// Ctrl+Shift+R in the sweep window, through the dialog, on US Letter: the title in the report,
// and nothing off its pages across or down.
void SweepReportTest::savedThroughItsDialogOnLetter()
{
    sweepAmbient(QStringLiteral("250"), QStringLiteral("260"), 40);
    const QString report = path(QStringLiteral("letter.pdf"));
    bool answered = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            auto* title = dialog->findChild<QLineEdit*>(QStringLiteral("reportTitle"));
            // Away from the file's name, which selectFile() leaves alone while it has the focus.
            title->setFocus();
            QTest::keyClicks(title, QStringLiteral("Hot air"));
            dialog->findChild<QComboBox*>(QStringLiteral("reportPaper"))->setCurrentIndex(1);
            dialog->selectFile(report);
            static_cast<QDialog*>(dialog)->accept();
            answered = true;
        }
    });
    answer.start(20);
    QTest::keyClick(sweep_.get(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    answer.stop();
    QVERIFY(answered);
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

QTEST_MAIN(SweepReportTest)
#include "sweep_report_test.moc"
