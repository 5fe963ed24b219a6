/*
 * Tests the reports that writeReport and writeBalanceReport make, reading each PDF back through
 * poppler's command-line tools: pdfinfo for the page count and paper, pdftotext -layout for the
 * text as placed on the page, and pdftoppm for a rendered page. init builds a fresh WindowFixture
 * for every test. Most tests press three entries and then write the report of the same entries.
 * That report must hold the inputs, every result as the window shows it, the balance's figures,
 * each notice in full, and the iteration's and the balance's answers side by side. Further tests
 * cover the window's picture as the press left it, the balance report on its own, and entries with
 * no answer, which write no file.
 */
#include "window_fixture.h"

#include "app/shown_press.h"
#include "model/wall_figures.h"
#include "report/case_report.h"
#include "text/shown_results.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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

// What a PDF reader's tool prints, or the test fails with its error output.
QString run(const QString& tool, const QStringList& arguments)
{
    // Waits up to a minute. A timeout or a nonzero exit returns an empty string, and the text
    // checks that follow then fail.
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
    // Only blanks may stand between the name and the value. A name "Total heat flow" with value
    // "500.81" and unit "W" matches "  Total heat flow   500.81 W" but not a line where more text
    // follows.
    QString pattern = QStringLiteral("^\\s*") + QRegularExpression::escape(name)
                      + QStringLiteral("\\s+") + QRegularExpression::escape(value);
    if (!unit.isEmpty())
        pattern += QStringLiteral("\\s+") + QRegularExpression::escape(unit);
    // In multiline mode, \s*$ ends the match at the line's end, so a value followed by another
    // column does not match.
    return QRegularExpression(pattern + QStringLiteral("\\s*$"),
                              QRegularExpression::MultilineOption)
        .match(layout)
        .hasMatch();
}

// A line of the text layout that holds the cells, the empty ones left out, blanks between
// them, nothing after.
bool hasRow(const QString& layout, const QStringList& cells)
{
    // The cells are joined by runs of blanks. Empty cells are skipped, so "Convection
    // correlation|turbulent|turbulent|" needs only three cells, with nothing after the second
    // "turbulent".
    QString pattern = QStringLiteral("^\\s*");
    bool first = true;
    for (const QString& cell : cells)
        if (!cell.isEmpty()) {
            // There is no separator before the first cell kept, so it follows the line's leading
            // blanks directly.
            pattern += (first ? QString() : QStringLiteral("\\s+"))
                       + QRegularExpression::escape(cell);
            first = false;
        }
    return QRegularExpression(pattern + QStringLiteral("\\s*$"),
                              QRegularExpression::MultilineOption)
        .match(layout)
        .hasMatch();
}

// Built without a time zone, so it is local time; the tests here check the date and time but no
// offset.
const QDateTime made(QDate(2026, 12, 16), QTime(11, 27));

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageHoldsTheInputsAndEveryShownResult_data();
    void pageHoldsTheInputsAndEveryShownResult();
    void pageHoldsTheBalanceAndTheNotices_data();
    void pageHoldsTheBalanceAndTheNotices();
    void reportOfEditedEntriesIsOfThePress();
    void pictureIsTheWindowAsThePressLeftIt();
    void renderedPageShowsTheBricks();
    void entriesWithoutAnAnswerWriteNoReport();
    void bothAnswersStandSideBySide_data();
    void bothAnswersStandSideBySide();
    void balanceAloneForEntriesTheIterationRefuses();
    void balanceWithoutAnAnswerWritesNoReport();

private:
    void press(const std::array<QString, 3>& entries)
    {
        w_->press(entries[0], entries[1], entries[2]);
    }

    std::unique_ptr<WindowFixture> w_;
    // Points at w_'s window. It is set in init and is valid only until cleanup resets w_.
    QWidget* window_ = nullptr;
    // Each test's PDF goes here; the directory lives as long as the test object.
    QTemporaryDir dir_;
};

void ReportTest::init()
{
    w_ = std::make_unique<WindowFixture>();
    window_ = &w_->window();
    // Tests render the window, so it has to be exposed first; if the wait fails, the test function
    // ends here.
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
    // Blanks around an entry: the report must show the entry trimmed, which is what the check
    // against typed[i].trimmed() expects.
    QTest::newRow("entries typed with blanks and an exponent") << QStringList{" 25 ", "0.9", "1e2"};
}

void ReportTest::pageHoldsTheInputsAndEveryShownResult()
{
    QFETCH(QStringList, entries);
    const std::array<QString, 3> typed{entries[0], entries[1], entries[2]};
    press(typed);
    const QString path = dir_.filePath(QStringLiteral("report.pdf"));
    // A ReportWritten tests true only when writeReport succeeded.
    QVERIFY(report::writeReport(path, *window_, typed, QStringLiteral("9.8.7"), made));

    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // The Pages line must read exactly 2; multiline mode anchors the match to that line on its
    // own.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+2$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
    // With no paper given, the report is on A4, which pdfinfo names in parentheses.
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    const QString layout = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Each entry's name has to stand on a line with the entry as typed, less surrounding blanks,
    // and with no unit.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(hasLine(layout, utf8(entryWords[i].name), typed[i].trimmed(), {}),
                 qPrintable(layout));
    // Every result as the window shows it, in whichever of its places it stands.
    using results::Place;
    // Takes each result's label text from whichever place shows it; where two places show a
    // quantity, the later place's text overwrites the earlier.
    QMap<text::Quantity, QString> shown;
    for (const ResultWords& result : resultWords)
        for (Place place : {Place::Schematic, Place::Column, Place::Sentence})
            if (const QLabel* label = w_->value(result.quantity, place))
                shown[result.quantity] = label->text();
    // Both counts must equal the number of quantities found, so every result field and every
    // result's words have a shown text.
    QCOMPARE(shown.size(), static_cast<int>(text::resultFields.size()));
    QCOMPARE(shown.size(), static_cast<int>(std::size(resultWords)));
    for (const ResultWords& result : resultWords) {
        const QString name = utf8(result.name);
        // The report has to show the label's exact text, so its rounding and signs are the ones
        // the window showed.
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

// After the results: the balance's figures that apply, and every notice in full.
void ReportTest::pageHoldsTheBalanceAndTheNotices_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("figures"); // Q_wall, Ts_balance, Q_balance; empty: none
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<int>("pages");
    QTest::newRow("one notice") << QStringList{"25", "0.9", "100"}
                                << QStringList{"250.9", "60.97", "390.29"}
                                << QStringList{QString::fromUtf8(
                                       "The iteration stopped after 1 pass at 74.91 °C, where "
                                       "the wall conducts 250.9 W and the surface gives off "
                                       "500.81 W; the wall's energy balance closes at 60.97 °C "
                                       "with 390.29 W.")}
                                << 2;
    // With no notices, the test also checks that "The iteration stopped" appears nowhere in the
    // text.
    QTest::newRow("none") << QStringList{"20", "0.8", "40"} << QStringList{"88.9", "31.19", "88.09"}
                          << QStringList{} << 2;
    QTest::newRow("two notices")
        << QStringList{"400", "0.4", "440"} << QStringList{"-302.4", "409.81", "301.92"}
        << QStringList{QString::fromUtf8("The iteration stopped after 3 passes at 470.24 °C, "
                                         "where the wall conducts -302.4 W and the surface gives "
                                         "off 2393.48 W; the wall's energy balance closes at "
                                         "409.81 °C with 301.92 W."),
                       QString::fromUtf8("The surface lies 30.24 K above the inside, outside the "
                                         "range from the air to the inside, within the "
                                         "iteration's tolerance.")}
        << 2;
    // Empty figures mean those lines must be absent; only the heat through the wall is given here.
    QTest::newRow("no balance")
        << QStringList{"-272", "-5", "100"} << QStringList{"1804.9", "", ""}
        << QStringList{QString::fromUtf8("The emissivity -5 lies outside 0 to 1: no real "
                                         "surface has it."),
                       QString::fromUtf8("The wall's energy balance does not close between the "
                                         "air and the inside: these results cannot be checked "
                                         "against it.")}
        << 2;
    // Those the pages have no room for at full size are set smaller, on two pages still.
    QTest::newRow("every notice at once")
        << QStringList{"774.03", "-0.030737698857791585", "151.08"}
        << QStringList{"122.6", "309.53", "-1584.49"}
        << QStringList{QString::fromUtf8("The iteration stopped after 9 passes at 138.82 °C, "
                                         "where the wall conducts 122.6 W and the surface gives "
                                         "off 2072.29 W; the wall's energy balance closes at "
                                         "309.53 °C with -1584.49 W."),
                       QString::fromUtf8("The inside is colder than the air: heat flows into the "
                                         "wall, 1584.49 W at the balance, and the flows shown "
                                         "count outward heat only."),
                       QString::fromUtf8("The emissivity -0.030737698857791585 lies outside 0 to "
                                         "1: no real surface has it."),
                       QString::fromUtf8("The surface lies 12.26 K below the inside, outside the "
                                         "range from the air to the inside, within the "
                                         "iteration's tolerance.")}
        << 2;
}

void ReportTest::pageHoldsTheBalanceAndTheNotices()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, figures);
    QFETCH(QStringList, notices);
    QFETCH(int, pages);
    const std::array<QString, 3> typed{entries[0], entries[1], entries[2]};
    press(typed);
    const QString path = dir_.filePath(QStringLiteral("balance.pdf"));
    QVERIFY(report::writeReport(path, *window_, typed, QStringLiteral("9.8.7"), made));
    const QString layout = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QString names[] = {QString::fromUtf8("Heat conducted through the wall at Ts_out"),
                             QString::fromUtf8(
                                 "Surface temperature at which the wall's energy balance closes"),
                             QString::fromUtf8("Heat through the wall where the balance closes")};
    const QString units[] = {QStringLiteral("W"), QString::fromUtf8("°C"), QStringLiteral("W")};
    // For an empty figure, its name may not appear at all; otherwise the name, value and unit must
    // share a line.
    for (int i = 0; i < 3; ++i)
        if (figures[i].isEmpty())
            QVERIFY2(!layout.contains(names[i]), qPrintable(layout));
        else
            QVERIFY2(hasLine(layout, names[i], figures[i], units[i]),
                     qPrintable(names[i] + u'\n' + layout));
    // Each notice after the results, its words in order across the lines it wraps to; the
    // window's picture holds them too, in its own lines, before the results.
    const QString afterResults = layout.mid(
        layout.indexOf(QStringLiteral("the iteration stopped:")));
    // simplified() joins the wrapped lines with single spaces, so the words of a notice match in
    // order across line breaks.
    const QString flowing = afterResults.simplified();
    for (const QString& notice : notices)
        QVERIFY2(flowing.contains(notice), qPrintable(notice + u'\n' + layout));
    if (notices.isEmpty())
        QVERIFY2(!layout.contains(QStringLiteral("The iteration stopped")), qPrintable(layout));
    // Where the iteration stopped off the balance, the results' heading says whose they are.
    const bool offBalance = !notices.isEmpty() && notices[0].startsWith(u"The iteration stopped");
    QCOMPARE(layout.simplified().contains(
                 QStringLiteral("Results as the iteration stopped, not where the balance closes")),
             offBalance);
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // The row's page count, anchored to its own line.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+%1$").arg(pages),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
}

// Saved with Ctrl+Shift+R after an entry was edited: the page is the press's alone, its
// picture of the window included, and nothing in it says the entries have changed.
void ReportTest::reportOfEditedEntriesIsOfThePress()
{
    // The entries are typed key by key and SOLVE is clicked, as a user would do it, rather than
    // through the fixture's press.
    for (int n = 1; n <= 3; ++n) {
        w_->entry(n)->selectAll();
        QTest::keyClicks(w_->entry(n), QStringList{"25", "0.9", "100"}[n - 1]);
    }
    QTest::mouseClick(w_->ui.solve, Qt::LeftButton);
    w_->entry(1)->setFocus();
    // Appending ".75" edits the first entry after the press without pressing again.
    QTest::keyClicks(w_->entry(1), QStringLiteral(".75"));
    QCOMPARE(w_->entry(1)->text(), QStringLiteral("25.75"));
    // The window now reports that the entries have changed.
    QVERIFY(w_->noticeLine()->text().startsWith(QStringLiteral("The entries have changed")));

    // The file dialog the action opens, answered with the path.
    const QString path = dir_.filePath(QStringLiteral("edited.pdf"));
    bool answered = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer.stop();
            // Active, as a shown dialog comes to be, with the focus away from the file's name:
            // selectFile() leaves a name with the focus alone.
            QApplication::setActiveWindow(dialog);
            dialog->findChild<QLineEdit*>(QStringLiteral("reportTitle"))->setFocus();
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // as its Save button does
            answered = true;
        }
    });
    // Polls every 20 ms for the modal dialog that the key click below opens; keyClick returns only
    // after that dialog closes.
    answer.start(20);
    QTest::keyClick(w_->entry(1), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // Stops the timer in case no dialog came up.
    answer.stop();
    QVERIFY(answered);

    const QString layout = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The table's inputs and results.
    QVERIFY2(hasLine(layout, utf8(entryWords[0].name), QStringLiteral("25"), {}),
             qPrintable(layout));
    // The results are those of the press on 25, not of the edited 25.75.
    QVERIFY2(hasLine(layout, QStringLiteral("Outside surface temperature Ts_out"),
                     QStringLiteral("74.91"), QString::fromUtf8("°C")),
             qPrintable(layout));
    QVERIFY2(hasLine(layout, QStringLiteral("Total heat flow"), QStringLiteral("500.81"),
                     QStringLiteral("W")),
             qPrintable(layout));
    // The picture: the ambient entry beside its caption as the press read it, and the press's
    // notice on the notice line, as well as after the results.
    QVERIFY2(layout.contains(
                 QRegularExpression(QStringLiteral("^\\s*")
                                        + QRegularExpression::escape(utf8(entryWords[0].caption))
                                        + QStringLiteral("\\s+25\\s*$"),
                                    QRegularExpression::MultilineOption)),
             qPrintable(layout));
    // The notice appears twice: once on the notice line in the window's picture and once after the
    // results.
    QCOMPARE(layout.count(QStringLiteral("The iteration stopped after 1 pass at 74.91 °C")), 2);
    // Nothing of the edit, anywhere on the page.
    QVERIFY2(!layout.contains(QStringLiteral("25.75")), qPrintable(layout));
    QVERIFY2(!layout.contains(QStringLiteral("The entries have changed")), qPrintable(layout));

    // The window goes on showing the edit and what the line says of it.
    QCOMPARE(w_->entry(1)->text(), QStringLiteral("25.75"));
    // Writing the report must not have changed the edit or the notice line.
    QVERIFY(w_->noticeLine()->text().startsWith(QStringLiteral("The entries have changed")));
}

// The picture the report draws of the window after an edit is the one the window showed
// before it, pixel for pixel.
void ReportTest::pictureIsTheWindowAsThePressLeftIt()
{
    press({QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100")});
    // Each on black, so that whatever is left undrawn shows.
    const auto drawnBy = [this](const std::function<void(QPainter&)>& draw) {
        // RGB32 filled with black, so any pixel a drawing leaves alone stays black and shows up as
        // a difference.
        QImage image(window_->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        draw(painter);
        return image;
    };
    const auto window = [this](QPainter& painter) { window_->render(&painter); };
    const auto picture = [this](QPainter& painter) { w_->ui.shownPress->drawPicture(painter); };
    const QImage before = drawnBy(window);
    // Before any edit, the picture has to equal the window's own render pixel for pixel.
    QCOMPARE(drawnBy(picture), before);
    // An edited entry, and a refused paste's line below the entries.
    QTest::keyClicks(w_->entry(3), QStringLiteral("0"));
    w_->entry(2)->selectAll();
    // A 1001-character paste into the second entry is expected to be refused and to bring up the
    // status line checked next.
    w_->entry(2)->insert(QString(1001, u'9'));
    QVERIFY(w_->statusLine());
    // The window now looks different, yet the picture must still be the window as the press left
    // it.
    QVERIFY(drawnBy(window) != before);
    QCOMPARE(drawnBy(picture), before);
}

void ReportTest::renderedPageShowsTheBricks()
{
    press({QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100")});
    const QString path = dir_.filePath(QStringLiteral("bricks.pdf"));
    QVERIFY(
        report::writeReport(path, *window_,
                            {QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100")},
                            QStringLiteral("9.8.7"), made));
    constexpr int dpi = 144;
    const QString prefix = dir_.filePath(QStringLiteral("page"));
    // With -singlefile and no page range, pdftoppm renders only the first page and writes it to
    // prefix.png with no page number.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), path, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // At 144 dpi, 595 × 842 points come to 1190 × 1684 pixels.
    QCOMPARE(page.size(), QSize(595 * dpi / 72, 842 * dpi / 72)); // A4 as whole points

    // The lower part of the brick picture, clear of the captions, arrows and total on it.
    const QRect bricks(155, 295, 190, 100);
    // The area where the report places the window, in points, for a window of this size.
    const QRectF area = report::reportWindowArea(window_->size());
    // Window pixels to page pixels: the area's width over the window's width, times dpi / 72 to
    // turn points into pixels.
    const double scale = area.width() / window_->width() * dpi / 72;
    // Rounding the corner up and the size down, less one pixel, keeps the box within the scaled
    // bricks.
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
    // A QRect's width and height count exactly the pixels the loops visit, so dividing by this
    // product gives the mean.
    const double count = double(onPage.width()) * onPage.height();
    // The same expected bricks colour, within 10 per channel.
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
    // No press has been made here. Entries with no answer must make writeReport fail and leave no
    // file behind.
    QVERIFY(
        !report::writeReport(path, *window_,
                             {QStringLiteral("0"), QStringLiteral("0.9"), QStringLiteral("100")},
                             QStringLiteral("9.8.7"), made));
    QVERIFY(!QFile::exists(path));
}

// The classic wall's report, as the window saves it, ends with the iteration's results beside
// the balance's, and the balance's notices but the one the check already gives.
void ReportTest::bothAnswersStandSideBySide_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<QStringList>>("rows"); // name, the iteration's, the balance's, unit
    QTest::addColumn<QStringList>("notices");     // the balance's, after the table
    const auto row = [](const char* cells) { return QString::fromUtf8(cells).split(u'|'); };
    // Each row gives the name, the iteration's value, the balance's value and the unit. The
    // correlation row's unit is empty, and hasRow skips it.
    QTest::newRow("the classic wall")
        << QStringList{"25", "0.9", "100"}
        << QList<QStringList>{row("Outside surface temperature Ts_out|74.91|60.97|°C"),
                              row("Total heat flow|500.81|390.29|W"),
                              row("Conductive heat flow|1.5|1.08|W"),
                              row("Convective heat flow|193.85|156.81|W"),
                              row("Radiative heat flow|305.46|232.4|W"),
                              row("Convection coefficient h_nc|3.88|4.36|W/m²K"),
                              row("Radiation coefficient h_rad|6.12|6.46|W/m²K"),
                              row("Convection correlation|turbulent|turbulent|")}
        << QStringList{QStringLiteral("No notice applies to the answer where the balance closes.")};
    // Only the total is checked here: zero as the iteration stopped, negative where the balance
    // closes.
    QTest::newRow("heat into the wall")
        << QStringList{"25", "0.9", "10"} << QList<QStringList>{row("Total heat flow|0.0|-67.35|W")}
        << QStringList{QStringLiteral("Heat flows into the wall: 67.35 W at the balance, so the "
                                      "total and the flows are negative.")};
    // No rows are checked here, only the balance's notice about its second closing.
    QTest::newRow("an unreal emissivity, closing twice")
        << QStringList{"-272", "-5", "100"} << QList<QStringList>{}
        << QStringList{QString::fromUtf8("The balance also closes at 53.74 °C; the answer is the "
                                         "stable one a surface starting at the air's "
                                         "temperature settles at.")};
}

void ReportTest::bothAnswersStandSideBySide()
{
    QFETCH(QStringList, entries);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, notices);
    const std::array<QString, 3> typed{entries[0], entries[1], entries[2]};
    press(typed);
    const QString path = dir_.filePath(QStringLiteral("both.pdf"));
    QVERIFY(report::writeReport(path, *window_, typed, QStringLiteral("9.8.7"), made));
    const QString layout = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The side-by-side section has to come after the check. A missing heading gives -1, which is
    // never greater, so that case fails here too.
    const qsizetype at = layout.indexOf(
        QStringLiteral("As the iteration stopped and where the balance closes"));
    QVERIFY2(at > layout.indexOf(QStringLiteral("Check")), qPrintable(layout));
    const QString section = layout.mid(at);
    // The two column headings must stand together on a line of their own.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\s*As the iteration stopped\\s+Where the "
                                               "balance closes\\s*$"),
                                QRegularExpression::MultilineOption)
                 .match(section)
                 .hasMatch(),
             qPrintable(section));
    for (const QStringList& r : rows)
        QVERIFY2(hasRow(section, r), qPrintable(r.join(u'|') + u'\n' + section));
    const QString flowing = section.simplified();
    // Each of the balance's notices must be in the section, its words matched across wrapped
    // lines.
    for (const QString& notice : notices)
        QVERIFY2(flowing.contains(notice), qPrintable(notice + u'\n' + section));
    // The emissivity's notice stands in the check alone.
    QVERIFY2(!flowing.contains(QStringLiteral("The emissivity")), qPrintable(section));
}

// Entries the iteration gives no answer: the report of the balance alone says so, with no
// iteration and no window, and names every other place the balance closes.
void ReportTest::balanceAloneForEntriesTheIterationRefuses()
{
    const QString path = dir_.filePath(QStringLiteral("alone.pdf"));
    // The balance report is written from the entries, default WallFigures and the window's title
    // alone, with no press and no picture.
    const report::ReportWritten written = report::writeBalanceReport(path,
                                                                     {QStringLiteral("-10"),
                                                                      QStringLiteral("0.9"),
                                                                      QStringLiteral("6.9")},
                                                                     {}, window_->windowTitle(),
                                                                     QStringLiteral("9.8.7"), made);
    QVERIFY2(written, qPrintable(written.error));
    // A figurePage of 0 means no page holds a picture of the window.
    QCOMPARE(written.figurePage, 0);
    const QString layout = run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QString flowing = layout.simplified();
    // The iteration's refusal and every other temperature where the balance closes have to appear,
    // each searched across line breaks.
    for (const QString& said :
         {QStringLiteral("The iteration gives these entries no answer: No convection correlation "
                         "applies"),
          QString::fromUtf8("The balance also closes at -0.06 °C and -0.04 °C; the answer is the "
                            "stable one a surface starting at the air's temperature settles "
                            "at.")})
        QVERIFY2(flowing.contains(said), qPrintable(said + u'\n' + layout));
    QVERIFY2(hasLine(layout, QStringLiteral("Outside surface temperature Ts_out"),
                     QStringLiteral("-0.12"), QString::fromUtf8("°C")),
             qPrintable(layout));
    // Nothing of the iteration or the window: no last pass, no SOLVE from the window's text, no
    // figure caption, no starred figures.
    for (const QString& absent : {QStringLiteral("The last pass"), QStringLiteral("SOLVE"),
                                  QStringLiteral("Figure 1."), QStringLiteral(" * ")})
        QVERIFY2(!layout.contains(absent), qPrintable(absent + u'\n' + layout));
    QVERIFY2(!flowing.contains(QStringLiteral("Figures marked *")), qPrintable(layout));
}

void ReportTest::balanceWithoutAnAnswerWritesNoReport()
{
    const QString path = dir_.filePath(QStringLiteral("none.pdf"));
    model::WallFigures figures;
    // A surroundings temperature that the expected error says lies at or below 0 K.
    figures.T_surr = -300;
    const report::ReportWritten written = report::writeBalanceReport(
        path, {QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100")}, figures,
        window_->windowTitle(), QStringLiteral("9.8.7"), made);
    QVERIFY(!written);
    // The error is "No report written: " followed by the reason the balance refuses.
    QCOMPARE(written.error,
             QString::fromUtf8("No report written: The temperature of the surroundings it "
                               "radiates to T_surr lies at or below 0 K: give a temperature "
                               "above it."));
    // A refused balance writes no file.
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(ReportTest)
#include "report_test.moc"
