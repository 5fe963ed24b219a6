/*
 * Tests the PDF that report::writeReport makes by reading it back through the pdf_tools helpers:
 * its text as laid out on the page, its words with their boxes, its fonts and its rendered pages.
 * Most tests first run a press through WindowFixture and then write a report of the same entries.
 * The checks cover the title block, the constants, the last pass's figures, the correlation and
 * the check, embedded fonts, and fitting A4 and US Letter inside the margins. Other tests cover
 * the save dialog's fields and failed writes. init builds a fresh window for each test and cleanup
 * destroys it. answerDialog uses a timer to answer the modal save dialog that an action opens.
 */
#include "pdf_tools.h"
#include "window_fixture.h"

#include "app/shown_press.h"
#include "model/solve_case.h"
#include "model/wall.h"
#include "report/case_report.h"
#include "text/balance_check.h"
#include "text/report_text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QtTest>

#include <array>
#include <functional>
#include <memory>

namespace {

// Takes the view's data together with its size, because a string_view need not end in a null.
QString utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Formats through model::formatShown, so the expected text uses the same formatting as the report
// rather than restating it.
QString shown(model::ShownNumber x)
{
    return QString::fromStdString(model::formatShown(x));
}

// A line of the text that starts with `name` and has `value` after it, then `unit` if given.
bool lineWith(const QString& layout, const QString& name, const QString& value,
              const QString& unit = {})
{
    // The pattern is the start of a line, optional blanks, the name, then any text between blanks
    // before the value. A name "Film temperature" with value "62.5" therefore matches "  Film
    // temperature      62.5 °C" whatever the column spacing.
    QString pattern = QStringLiteral("^\\s*") + QRegularExpression::escape(name)
                      + QStringLiteral("\\s.*\\s") + QRegularExpression::escape(value);
    if (!unit.isEmpty())
        pattern += QStringLiteral("\\s+") + QRegularExpression::escape(unit);
    // Requiring a blank or the line's end after the match keeps "62.5" from matching "62.55". The
    // greedy .* lets the value be any later word on the line, not only the first.
    return QRegularExpression(pattern + QStringLiteral("(\\s|$)"),
                              QRegularExpression::MultilineOption)
        .match(layout)
        .hasMatch();
}

// Made at 11:27 in Paris in winter.
const QDateTime made(QDate(2026, 12, 16), QTime(11, 27), QTimeZone("Europe/Paris"));

// Entries in the order press and writeReport take them.
const std::array<QString, 3> typical{QStringLiteral("25"), QStringLiteral("0.9"),
                                     QStringLiteral("100")};
// Four notices: the longest check there is.
const std::array<QString, 3> everyNotice{QStringLiteral("774.03"),
                                         QStringLiteral("-0.030737698857791585"),
                                         QStringLiteral("151.08")};

// The lower part of the brick picture in the window, clear of the captions, arrows and
// total on it, and its mean colour.
const QRectF bricks(155, 295, 190, 100);
// Expected mean red, green and blue over the bricks box; fitsItsPaper allows each channel to be
// off by 10.
constexpr int brickColour[3] = {149, 89, 77};

} // namespace

class ReportSheetTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void statesHowTheResultsWereFound_data();
    void statesHowTheResultsWereFound();
    void everyFontIsEmbedded();
    void fitsItsPaper_data();
    void fitsItsPaper();
    void refusedThenSolvedIsOfTheSolve();
    void failedWriteSaysWhyAndLeavesTheFile();

private:
    // Returns the entries it pressed, so a test can write the report from exactly the strings the
    // press took.
    std::array<QString, 3> press(const std::array<QString, 3>& entries)
    {
        w_->press(entries[0], entries[1], entries[2]);
        return entries;
    }
    // Each file goes in one temporary directory that lives as long as the test object and is
    // shared by every test function.
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The dialog the action opens, answered as `fill` says once it is up; false if none came.
    bool answerDialog(const std::function<void(QFileDialog&)>& fill,
                      const std::function<void()>& open);

    // Recreated by init before each test function and destroyed by cleanup, so no press carries
    // over into the next test.
    std::unique_ptr<WindowFixture> w_;
    QTemporaryDir dir_;
};

void ReportSheetTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    // Tests render the window, so it has to be exposed first; if the wait fails, the test function
    // ends here.
    QVERIFY(QTest::qWaitForWindowExposed(&w_->window()));
}

void ReportSheetTest::cleanup()
{
    w_.reset();
}

bool ReportSheetTest::answerDialog(const std::function<void(QFileDialog&)>& fill,
                                   const std::function<void()>& open)
{
    bool answered = false;
    QTimer answer;
    // The modal dialog blocks inside open(). Only a timer firing in the dialog's own event loop
    // can reach it, so every 20 ms the timer looks for an active modal QFileDialog.
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // The timer is stopped before fill runs, so a later tick cannot answer the same dialog
            // twice while fill is working or the dialog is closing.
            answer.stop();
            fill(*dialog);
            answered = true;
        }
    });
    answer.start(20);
    // Returns once the dialog has closed, or straight away if the action opened none; answered
    // tells the two apart.
    open();
    // Stops the timer in case no dialog came up while open() ran.
    answer.stop();
    return answered;
}

// Every constant, the pass count and the last pass's figures, the correlation by name, and
// the title block with its zone, whichever pass and correlation the case ends on.
void ReportSheetTest::statesHowTheResultsWereFound_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("passes");
    QTest::addColumn<QString>("correlation");
    // Each row states the pass count and the correlation its entries are expected to end on, and
    // both are checked against the report's text.
    QTest::newRow("one turbulent pass")
        << QStringList{"25", "0.9", "100"} << 1 << QStringLiteral("turbulent");
    QTest::newRow("two passes") << QStringList{"20", "0.8", "40"} << 2
                                << QStringLiteral("turbulent");
    QTest::newRow("no correlation in the last pass")
        << QStringList{"25", "0.9", "25"} << 2 << QStringLiteral("none");
    QTest::newRow("laminar") << QStringList{"0.0002", "0.9", "20"} << 1
                             << QStringLiteral("laminar");
}

void ReportSheetTest::statesHowTheResultsWereFound()
{
    QFETCH(QStringList, entries);
    QFETCH(int, passes);
    QFETCH(QString, correlation);
    // The report is written from the same strings the press took.
    const std::array<QString, 3> typed = press({entries[0], entries[1], entries[2]});
    report::ReportDetails details;
    details.title = QStringLiteral("North wall, W-12");
    details.author = QStringLiteral("R. Reviewer");
    const QString file = path(QStringLiteral("working.pdf"));
    // The painter callback draws the window's picture through shownPress, and details supply the
    // title and author shown in the title block.
    const report::ReportWritten written = report::writeReport(
        file, w_->window(), typed, QStringLiteral("9.8.7"), made,
        [this](QPainter& p) { w_->ui.shownPress->drawPicture(p); }, details);
    QVERIFY2(written, qPrintable(written.error));
    const QString layout = pdf::layoutText(file);

    QVERIFY2(layout.contains(QStringLiteral("Calculation report")), qPrintable(layout));
    // made is a winter time in the Europe/Paris zone, so the stamp has to show the +01:00 offset
    // and the zone's abbreviation.
    QVERIFY2(layout.contains(QStringLiteral(
                 "Report made with wallheat 9.8.7 on 2026-12-16 11:27 UTC+01:00 (CET)")),
             qPrintable(layout));
    QVERIFY2(layout.contains(QStringLiteral("Title: North wall, W-12")), qPrintable(layout));
    QVERIFY2(layout.contains(QStringLiteral("Author: R. Reviewer")), qPrintable(layout));

    // Every data row has to appear as name, value and, if the row has one, unit on one line.
    for (const text::report::DataRow& row : text::report::dataRows)
        QVERIFY2(lineWith(layout, utf8(row.name), utf8(row.text), utf8(row.unit)),
                 qPrintable(utf8(row.name) + u'\n' + layout));
    // The method's own numbers: the correlations with their ranges, the test and the damping.
    for (const char* figure :
         {"0.59", "0.1 Ra", "10⁴ < Ra < 10⁹", "10⁹ < Ra < 10¹³", "< 0.05", "by one half", "2 t"})
        QVERIFY2(layout.contains(QString::fromUtf8(figure)), figure);

    // Solves the entries again to get the figures the report should print. solution and flows are
    // dereferenced below, so every row's entries must solve.
    const model::SolvedCase solved = model::solveCase(typed[0].toStdString(),
                                                      typed[1].toStdString(),
                                                      typed[2].toStdString());
    const model::WallSolution& s = *solved.solution;
    // stoppedSentence gives the wording for the row's pass count, which ties the data column to
    // the report.
    QVERIFY2(layout.contains(QString::fromStdString(text::report::stoppedSentence(passes))),
             qPrintable(layout));
    // Temperatures and coefficients use the shown format; the Grashof, Rayleigh and Nusselt
    // numbers are written as powers of ten.
    const std::pair<const char*, QString> figures[] = {
        {"Assumed surface temperature", shown(s.last.T2assumed)},
        {"Film temperature", shown(s.last.Tf)},
        {"Grashof number", QString::fromStdString(text::report::powerOfTenText(s.last.Gr))},
        {"Rayleigh number", QString::fromStdString(text::report::powerOfTenText(s.last.Ra))},
        {"Nusselt number", QString::fromStdString(text::report::powerOfTenText(s.Nu))},
        {"Natural-convection coefficient", shown(s.hnc)},
        {"Radiation coefficient", shown(s.hrad)},
        {"Calculated surface temperature, before rounding", shown(s.last.T2cal)},
        {"Calculated surface temperature, rounded to 2 places", shown(s.T2cal)},
    };
    for (const auto& [name, value] : figures)
        QVERIFY2(lineWith(layout, QString::fromUtf8(name), value),
                 qPrintable(QString::fromUtf8(name) + u' ' + value + u'\n' + layout));
    // The last pass's change is searched anywhere in the text, not on a named line.
    QVERIFY2(layout.contains(shown(s.last.change)), qPrintable(layout));
    // Correlation applied has to start a line and be followed, after blanks, by the expected
    // correlation's name.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\s*Correlation applied\\s+") + correlation,
                                QRegularExpression::MultilineOption)
                 .match(layout)
                 .hasMatch(),
             qPrintable(layout));
    // The check: the heat through the wall beside the total, and where the balance closes.
    QVERIFY2(lineWith(layout, utf8(text::report::checkTotalName),
                      QString::fromStdString(
                          text::shownText(text::Quantity::Q_total, s, *solved.flows)),
                      QStringLiteral("W")),
             qPrintable(layout));
    // Each check field's value is the text shownCheckText writes for the solved case, with the
    // field's unit.
    for (const text::CheckField& field : text::checkFields)
        QVERIFY2(lineWith(layout, utf8(field.name),
                          QString::fromStdString(text::shownCheckText(field.quantity, solved)),
                          utf8(field.unit)),
                 qPrintable(utf8(field.name) + u'\n' + layout));
    // The page count writeReport returns and the count pdfinfo reads must both be two.
    QCOMPARE(written.pages, 2);
    // The run of blanks matches how pdfinfo aligns its values.
    QVERIFY(
        pdf::run(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("Pages:           2")));
}

void ReportSheetTest::everyFontIsEmbedded()
{
    // These entries raise every notice, which makes the longest check, so the report draws all the
    // text it can.
    const std::array<QString, 3> typed = press(everyNotice);
    const QString file = path(QStringLiteral("fonts.pdf"));
    QVERIFY(report::writeReport(file, w_->window(), typed, QStringLiteral("9.8.7"), made));
    const auto fonts = pdf::fonts(file);
    // The report's own face, the formulas' and the window's, each as text in a font.
    QStringList names;
    // pdf::fonts reads pdffonts' emb column, and a font that is not embedded fails the test with
    // its name.
    for (const auto& [name, embedded] : fonts) {
        QVERIFY2(embedded, qPrintable(name));
        names << name;
    }
    // Each of these faces has to appear under exactly this name in pdffonts' list.
    for (const char* face : {"DejaVuSans", "DejaVuSerif-Italic", "NimbusRoman-Bold"})
        QVERIFY2(names.contains(QLatin1String(face)), qPrintable(names.join(u' ')));
}

// On A4 and on US Letter: two pages, every word and every mark inside the margins, and the
// window's bricks where the report says it drew them.
void ReportSheetTest::fitsItsPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QStringList>("entries");
    // The sizes are each paper in whole points, as pdftotext reports them, and each paper is tried
    // with both the typical and the longest press.
    for (const auto& [name, paper, size] :
         {std::tuple{"A4", report::Paper::A4, QSizeF(595, 842)},
          std::tuple{"US Letter", report::Paper::Letter, QSizeF(612, 792)}}) {
        QTest::addRow("%s, the typical press", name)
            << static_cast<int>(paper) << size << QStringList(typical.begin(), typical.end());
        QTest::addRow("%s, every notice", name)
            << static_cast<int>(paper) << size
            << QStringList(everyNotice.begin(), everyNotice.end());
    }
}

void ReportSheetTest::fitsItsPaper()
{
    QFETCH(int, paper);
    QFETCH(QSizeF, size);
    QFETCH(QStringList, entries);
    const std::array<QString, 3> typed = press({entries[0], entries[1], entries[2]});
    report::ReportDetails details;
    details.paper = static_cast<report::Paper>(paper);
    // A title that wraps onto a second line, so the title block's wrapping is held to the margins
    // as well.
    details.title = QStringLiteral("A title long enough to take the whole of a line and then "
                                   "some more of the next one, as titles of notes can");
    details.author = QStringLiteral("An author");
    const QString file = path(QStringLiteral("paper.pdf"));
    // Unlike statesHowTheResultsWereFound, no picture callback is passed here.
    const report::ReportWritten written = report::writeReport(file, w_->window(), typed,
                                                              QStringLiteral("9.8.7"), made, {},
                                                              details);
    QVERIFY2(written, qPrintable(written.error));

    // pdftotext -bbox has to find exactly two pages of words.
    const QList<pdf::Page> pages = pdf::pages(file);
    QCOMPARE(pages.size(), 2);
    // 15 mm in points: 15 / 25.4 × 72 ≈ 42.52.
    constexpr double margin = 15 / 25.4 * 72;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QCOMPARE(pages[p].size, size);
        // The allowed area is the page shrunk by the margin less one point on each side, so a word
        // may reach a point into the margin. On A4 that runs from x ≈ 41.52 to 553.48.
        const QRectF inside = QRectF(QPointF(0, 0), size)
                                  .adjusted(margin - 1, margin - 1, 1 - margin, 1 - margin);
        for (const pdf::Word& word : pages[p].words)
            QVERIFY2(inside.contains(word.box),
                     qPrintable(QStringLiteral("page %1: \"%2\" at %3, %4 to %5, %6")
                                    .arg(p + 1)
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.top())
                                    .arg(word.box.right())
                                    .arg(word.box.bottom())));
        // At 50 dpi a point is about 0.69 pixels, which is coarse but quick to render.
        constexpr int dpi = 50;
        const QImage image = pdf::render(file, int(p) + 1, dpi, path(QStringLiteral("page")));
        QVERIFY(!image.isNull());
        // Marks are counted in a band two points narrower than the margin: floor(40.52 × 50 / 72)
        // = 28 pixels on each side at this resolution.
        QCOMPARE(pdf::markedInMargin(image, margin - 2, dpi), 0);
    }

    // The bricks' colour where the report put the window.
    QCOMPARE(written.figurePage, 1);
    // At 144 dpi each point is two pixels.
    constexpr int dpi = 144;
    const QImage first = pdf::render(file, 1, dpi, path(QStringLiteral("first")));
    // k converts window pixels to points: the figure's width on the page divided by the window's
    // width.
    const double k = written.figure.width() / w_->window().width();
    // The bricks box is given in window pixels. Scaling it by k and offsetting it by the figure's
    // top-left gives points on page one.
    const QRectF onPage(written.figure.topLeft() + bricks.topLeft() * k, bricks.size() * k);
    // meanColour shrinks the box by a pixel on each side before averaging, to stay clear of its
    // edges.
    const QColor mean = pdf::meanColour(first, onPage, dpi);
    const int got[3] = {mean.red(), mean.green(), mean.blue()};
    for (int c = 0; c < 3; ++c)
        QVERIFY2(qAbs(got[c] - brickColour[c]) <= 10,
                 qPrintable(QStringLiteral("channel %1 averages %2, want %3 +- 10")
                                .arg(c)
                                .arg(got[c])
                                .arg(brickColour[c])));
}

// A refused press, then one that solves, saved through the dialog with Ctrl+Shift+R: the report
// is of the press that solved and of nothing the refused one said; what was typed in the dialog
// is in it, and the dialog offers it again for the next report.
void ReportSheetTest::refusedThenSolvedIsOfTheSolve()
{
    // A press that is refused first; with no answer, saving must be disabled.
    press({QStringLiteral("0"), QStringLiteral("0.9"), QStringLiteral("100")});
    QVERIFY(!w_->ui.saveReport->isEnabled());
    const model::SolvedCase refused = model::solveCase("0", "0.9", "100");
    // The refusal's own line is kept to show that the later report contains none of it.
    const QString refusal = QString::fromStdString(text::failureLine(refused));
    // A press that solves next, so the action that opens the dialog can run.
    press(typical);

    const QString file = path(QStringLiteral("dialog.pdf"));
    QVERIFY(answerDialog(
        [&](QFileDialog& dialog) {
            // The save dialog carries its own title, author and paper fields, found by their
            // object names.
            auto* title = dialog.findChild<QLineEdit*>(QStringLiteral("reportTitle"));
            auto* author = dialog.findChild<QLineEdit*>(QStringLiteral("reportAuthor"));
            auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("reportPaper"));
            QVERIFY(title && author && paper);
            QTest::keyClicks(title, QStringLiteral("Wall W-7"));
            QTest::keyClicks(author, QStringLiteral("A. Engineer"));
            paper->setFocus();
            // End selects the combo's last entry. The paper check below expects that entry to give
            // US Letter's 612 × 792 points.
            QTest::keyClick(paper, Qt::Key_End); // the last paper: US Letter
            // With the focus away from the file's name, which selectFile() leaves alone then.
            dialog.selectFile(file);
            static_cast<QDialog&>(dialog).accept(); // as its Save button does
        },
        [this] {
            // Ctrl+Shift+R with the focus in the first entry opens the save dialog, and keyClick
            // returns only after the dialog closes.
            QTest::keyClick(w_->entry(1), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        }));
    const QString layout = pdf::layoutText(file);
    QVERIFY2(layout.contains(QStringLiteral("Title: Wall W-7")), qPrintable(layout));
    QVERIFY2(layout.contains(QStringLiteral("Author: A. Engineer")), qPrintable(layout));
    QVERIFY2(lineWith(layout, QStringLiteral("Outside surface temperature Ts_out"),
                      QStringLiteral("74.91"), QString::fromUtf8("°C")),
             qPrintable(layout));
    // simplified() collapses the layout's wrapping and spacing, so the refusal can be searched for
    // as one run of words.
    QVERIFY2(!layout.simplified().contains(refusal.simplified()), qPrintable(layout));
    const QString info = pdf::run(QStringLiteral("pdfinfo"), {file});
    QVERIFY2(info.contains(QStringLiteral("Pages:           2")), qPrintable(info));
    // pdfinfo names the paper from its size in points.
    QVERIFY2(info.contains(QStringLiteral("612 x 792 pts (letter)")), qPrintable(info));

    // The next dialog starts with what this one was given; cancelled, it writes nothing.
    QStringList offered;
    // This time the dialog is opened by triggering the action directly; its fields are only read,
    // and then it is cancelled.
    QVERIFY(answerDialog(
        [&offered](QFileDialog& dialog) {
            offered << dialog.findChild<QLineEdit*>(QStringLiteral("reportTitle"))->text()
                    << dialog.findChild<QLineEdit*>(QStringLiteral("reportAuthor"))->text()
                    << dialog.findChild<QComboBox*>(QStringLiteral("reportPaper"))->currentText();
            dialog.selectFile(QStringLiteral("never.pdf"));
            dialog.reject();
        },
        [this] { w_->ui.saveReport->trigger(); }));
    // The second dialog has to offer the first one's title, author and paper again.
    QCOMPARE(offered, (QStringList{"Wall W-7", "A. Engineer", "US Letter"}));
    // After rejecting, nothing may have been written under the name it was given.
    QVERIFY(!QFile::exists(path(QStringLiteral("never.pdf"))));
}

// A folder that is not there: the reason, with the path; a case without an answer leaves a file
// of that name as it was.
void ReportSheetTest::failedWriteSaysWhyAndLeavesTheFile()
{
    const std::array<QString, 3> typed = press(typical);
    // The path is inside a folder that does not exist, so the write has to fail.
    const QString missing = path(QStringLiteral("no such folder/report.pdf"));
    const report::ReportWritten written = report::writeReport(missing, w_->window(), typed,
                                                              QStringLiteral("9.8.7"), made);
    QVERIFY(!written);
    // The error names the path, then ": " and the reason.
    QVERIFY2(written.error.startsWith(QStringLiteral("Could not write the report ") + missing
                                      + QStringLiteral(": ")),
             qPrintable(written.error));
    QVERIFY(!QFile::exists(missing));

    // A file with known bytes, to show that entries without an answer leave it untouched.
    const QString kept = path(QStringLiteral("kept.pdf"));
    QFile before(kept);
    QVERIFY(before.open(QIODevice::WriteOnly));
    before.write("an earlier report");
    before.close();
    // The same entries that refusedThenSolvedIsOfTheSolve presses to get a refusal.
    const report::ReportWritten none = report::writeReport(kept, w_->window(),
                                                           {QStringLiteral("0"),
                                                            QStringLiteral("0.9"),
                                                            QStringLiteral("100")},
                                                           QStringLiteral("9.8.7"), made);
    QVERIFY(!none);
    QVERIFY2(none.error.startsWith(QStringLiteral("No report written: ")), qPrintable(none.error));
    QFile after(kept);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The file still holds exactly the bytes written before.
    QCOMPARE(after.readAll(), QByteArray("an earlier report"));
}

QTEST_MAIN(ReportSheetTest)
#include "report_sheet_test.moc"
