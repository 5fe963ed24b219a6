/*
 * Qt Test cases drive a sweep::MapPanel, a grid of computed cases across two inputs with the third
 * held fixed, through its widgets and check what it paints, writes and reports. init builds and
 * shows a fresh panel before each test and cleanup destroys it, so no map carries over between
 * tests. computeMap sets the panel's controls by object name, clicks mapCompute and polls until
 * computing() is false. The tests then read grid() cells, the MapView's scale, ticks and legend,
 * the labels mapLine, mapPointLine and mapFailures, and the files writeCsv and writePng produce.
 * One test reaches the map through the main window's sweep window by keys alone, and another swaps
 * the thread starter so that every compute fails.
 */
#include "window_fixture.h"

#include "model/shown_number.h"
#include "rows/case_row.h"
#include "studies/chunks.h"
#include "studies/grid.h"
#include "sweep/cause_patterns.h"
#include "sweep/map_panel.h"
#include "sweep/map_view.h"
#include "sweep/sweep_panel.h"
#include "sweep/sweep_window.h"
#include "text/map_lines.h"
#include "text/shown_results.h"
#include "text/sweep_lines.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>
#include <system_error>
#include <thread>

namespace {

constexpr const char* across = "ambient";
constexpr const char* up = "inside";

} // namespace

// QtTest runs each private slot as a test function, calling init before it and cleanup after it; a
// slot with a _data twin runs once per row that the twin adds.
class MapTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportedRowsAreTheBatchsInGridOrder_data();
    void exportedRowsAreTheBatchsInGridOrder();
    void eachCaseInItsColourEachCauseInItsPattern();
    void colourScaleJustHoldsItsValues();
    void pointerReadsACaseAndAClickOpensIt();
    void longComputeShowsProgressCancelKeepsTheMap();
    void mapSaysWhenItsInputsAreNotTheControls();
    void mainWindowsMapByKeysAlone();
    void narrowRangePaintsAndSaysItCannotBeTicked_data();
    void narrowRangePaintsAndSaysItCannotBeTicked();
    void computeThatCannotStartAThreadSaysSo();

private:
    // Sets the map's controls and computes, waiting for the map.
    void computeMap(int acrossInput, const char* acrossFrom, const char* acrossTo, int columns,
                    int upInput, const char* upFrom, const char* upTo, int rows, const char* fixed)
    {
        // Each control is looked up by its object name, so a renamed control makes findChild
        // return null and the call on it fails here, not in the test that called computeMap.
        QWidget* panel = map_.get();
        panel->findChild<QComboBox*>(QStringLiteral("mapAcross"))->setCurrentIndex(acrossInput);
        panel->findChild<QComboBox*>(QStringLiteral("mapUp"))->setCurrentIndex(upInput);
        panel->findChild<QLineEdit*>(QStringLiteral("mapAcrossFrom"))
            ->setText(QLatin1String(acrossFrom));
        panel->findChild<QLineEdit*>(QStringLiteral("mapAcrossTo"))
            ->setText(QLatin1String(acrossTo));
        panel->findChild<QLineEdit*>(QStringLiteral("mapUpFrom"))->setText(QLatin1String(upFrom));
        panel->findChild<QLineEdit*>(QStringLiteral("mapUpTo"))->setText(QLatin1String(upTo));
        panel->findChild<QSpinBox*>(QStringLiteral("mapAcrossSteps"))->setValue(columns);
        panel->findChild<QSpinBox*>(QStringLiteral("mapUpSteps"))->setValue(rows);
        panel->findChild<QLineEdit*>(QStringLiteral("mapFixed"))->setText(QLatin1String(fixed));
        // The button is clicked rather than compute() called, so the path a user takes is the one
        // that gets exercised.
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("mapCompute")),
                          Qt::LeftButton);
        // The compute finishes off the GUI thread, so QTRY polls and processes events until
        // computing() turns false, for up to 120 s.
        QTRY_VERIFY_WITH_TIMEOUT(!map_->computing(), 120'000);
    }

    // The small map the tests share: ambient -25, 0 and 25 across, inside 100 and 200 up, at
    // emissivity 0.9; the cases at -25 °C and 0 °C have no convection correlation.
    void computeSmallMap() { computeMap(0, "-25", "25", 3, 2, "100", "200", 2, "0.9"); }

    // The same point serves mouse events on the view and pixel reads from the PNG, because the
    // test checks that the written picture has the view's size.
    QPoint centre(int cell) const { return map_->view()->cellRect(cell).center().toPoint(); }

    // Owned here; cleanup resets it, and a test that needs no panel of its own resets it at the
    // start.
    std::unique_ptr<sweep::MapPanel> map_;
};

void MapTest::init()
{
    map_ = std::make_unique<sweep::MapPanel>();
    // The cell rectangles that centre() and the ink search use come from this size.
    map_->resize(900, 700);
    map_->show();
    // Until the window is exposed, grabs, mouse moves and clicks may not reach a painted view.
    QVERIFY(QTest::qWaitForWindowExposed(map_.get()));
}

void MapTest::cleanup()
{
    map_.reset();
}

void MapTest::exportedRowsAreTheBatchsInGridOrder_data()
{
    QTest::addColumn<int>("acrossInput");
    QTest::addColumn<QString>("acrossFrom");
    QTest::addColumn<QString>("acrossTo");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("upInput");
    QTest::addColumn<QString>("upFrom");
    QTest::addColumn<QString>("upTo");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("fixed");
    // 9 columns by 6 rows gives 54 cells; ambient runs from -150 to 50 with inside 50 to 550 and
    // emissivity fixed at 0.9.
    QTest::newRow("ambient across, inside up, through the band without a correlation")
        << 0 << "-150"
        << "50" << 9 << 2 << "50"
        << "550" << 6 << "0.9";
    // Index 1 across is emissivity, 0 to 1 in 5 steps; index 0 up is ambient, falling from 500 to
    // -50 in 12 steps; the fixed inside is 550.
    QTest::newRow("emissivity across, ambient falling up, four causes") << 1 << "0"
                                                                        << "1" << 5 << 0 << "500"
                                                                        << "-50" << 12 << "550";
}

void MapTest::exportedRowsAreTheBatchsInGridOrder()
{
    QFETCH(int, acrossInput);
    QFETCH(QString, acrossFrom);
    QFETCH(QString, acrossTo);
    QFETCH(int, columns);
    QFETCH(int, upInput);
    QFETCH(QString, upFrom);
    QFETCH(QString, upTo);
    QFETCH(int, rows);
    QFETCH(QString, fixed);
    computeMap(acrossInput, qPrintable(acrossFrom), qPrintable(acrossTo), columns, upInput,
               qPrintable(upFrom), qPrintable(upTo), rows, qPrintable(fixed));
    // One cell per pair of steps, so the first row must give 9 × 6 = 54 cells.
    QCOMPARE(static_cast<int>(map_->grid().cells.size()), columns * rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.csv"));
    QVERIFY(map_->writeCsv(path));
    // Indexed by the same number as the combo boxes, so this order (0 ambient, 1 emissivity, 2
    // inside) has to match the order of the combo's items.
    const char* names[] = {"ambient", "emissivity", "inside"};
    QProcess reader;
    // The verdict rests with the external Python script named by WALLHEAT_MAP_ROWS, which receives
    // the program, the CSV and both axes as typed; this test only demands an exit code of 0.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(WALLHEAT_MAP_ROWS), QStringLiteral(WALLHEAT_PROGRAM), path,
                  QLatin1String(names[acrossInput]), acrossFrom, acrossTo, QString::number(columns),
                  QLatin1String(names[upInput]), upFrom, upTo, QString::number(rows)});
    // If the script has not finished within 300 s, waitForFinished returns false and the test
    // fails.
    QVERIFY(reader.waitForFinished(300'000));
    // Both streams go into the failure message, so whatever the script printed is shown when it
    // exits nonzero.
    const QString said = QString::fromUtf8(reader.readAllStandardOutput()
                                           + reader.readAllStandardError());
    QVERIFY2(reader.exitCode() == 0, qPrintable(said));
}

void MapTest::eachCaseInItsColourEachCauseInItsPattern()
{
    // This is the first grid of the CSV test, chosen because it crosses cases that have no
    // correlation and so shows both colours and cause patterns.
    computeMap(0, "-150", "50", 9, 2, "50", "550", 6, "0.9");
    const studies::Grid& grid = map_->grid();
    sweep::MapView* view = map_->view();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.png"));
    // For each cell, a solved cell's centre pixel must equal colourOf its value exactly, and an
    // unsolved cell's may show either the gap background or its cause brush's colour, since a
    // pattern's centre can land on either one.
    const auto check = [&](int figure) {
        QVERIFY(map_->writePng(path));
        const QImage picture(path);
        QCOMPARE(picture.size(), view->size());
        // Starting at the opposite infinities lets the first solved value set both low and high.
        double low = HUGE_VAL, high = -HUGE_VAL;
        // A std::set keeps each cause once and in sorted order, so the legend must name them in
        // that same order with no repeats.
        std::set<model::AbortReason> causes;
        for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i) {
            const QColor pixel = picture.pixelColor(centre(i));
            if (!grid.solved(i)) {
                causes.insert(*grid.reason(i));
                QVERIFY2(pixel == sweep::gapBackground()
                             || pixel == sweep::causeBrush(*grid.reason(i)).color(),
                         qPrintable(QStringLiteral("cell %1: %2").arg(i).arg(pixel.name())));
                continue;
            }
            // Only solved cells get here, and the dereference assumes figureValue has a value for
            // every solved cell.
            const double value = *studies::figureValue(grid, i, figure);
            low = std::min(low, value);
            high = std::max(high, value);
            QCOMPARE(pixel, view->colourOf(value));
        }
        // The colour bar holds every value; the legend names each cause there is, once.
        QVERIFY(view->scaleLow() <= low && high <= view->scaleHigh());
        QVERIFY(view->scaleLow() < view->scaleHigh());
        // The bar labels both ends, and no two labels touch.
        const double span = view->scaleHigh() - view->scaleLow();
        // Three bar lengths are tried; neighbouring ticks scaled to pixels must lie at least 15 px
        // apart, so on a span of 120 over 120 px, ticks must differ by at least 15.
        for (const double pixels : {120.0, 300.0, 700.0}) {
            const std::vector<double> labelled = view->barTicks(pixels, 15).values;
            QVERIFY(labelled.size() >= 2);
            QCOMPARE(labelled.front(), view->scaleLow());
            QCOMPARE(labelled.back(), view->scaleHigh());
            for (std::size_t k = 1; k < labelled.size(); ++k)
                QVERIFY((labelled[k] - labelled[k - 1]) / span * pixels >= 15);
        }
        QCOMPARE(view->legendCauses(),
                 std::vector<model::AbortReason>(causes.begin(), causes.end()));
        QVERIFY(!causes.empty());
    };
    // The mapFigure combo index is the figure number, so Quantity values and passesFigure share
    // one numbering.
    check(static_cast<int>(text::Quantity::Ts_out));
    // Another figure is drawn from the same cases: nothing is solved again.
    map_->findChild<QComboBox*>(QStringLiteral("mapFigure"))
        ->setCurrentIndex(studies::passesFigure);
    // computing() is already false right after the figure changes, with no wait, which shows the
    // new figure is drawn from the cells already in the grid.
    QVERIFY(!map_->computing());
    check(studies::passesFigure);
    map_->findChild<QComboBox*>(QStringLiteral("mapFigure"))
        ->setCurrentIndex(static_cast<int>(text::Quantity::share_rad));
    check(static_cast<int>(text::Quantity::share_rad));
}

void MapTest::colourScaleJustHoldsItsValues()
{
    // Ts_out runs from 3.06 to 112 °C here: the scale runs 0 to 120, as an axis would hold
    // it, not 0 to 150.
    computeMap(0, "10", "50", 3, 2, "0", "120", 2, "0.9");
    // The ends are compared exactly, so a scale padded to any other round number fails.
    const sweep::MapView* view = map_->view();
    QCOMPARE(view->scaleLow(), 0.0);
    QCOMPARE(view->scaleHigh(), 120.0);
}

void MapTest::pointerReadsACaseAndAClickOpensIt()
{
    // It stays three empty strings until the open-case callback fires.
    std::array<QString, 3> opened;
    map_->setOpenCase([&opened](const std::array<QString, 3>& fields) { opened = fields; });
    computeSmallMap();
    auto* line = map_->findChild<QLabel*>(QStringLiteral("mapPointLine"));
    // Of 3 × 2 cells, the columns at -25 and 0 have no correlation in both rows: 2 × 2 = 4
    // failures.
    QCOMPARE(map_->findChild<QLabel*>(QStringLiteral("mapFailures"))->text(),
             QStringLiteral("4 of 6 cases have no answer: 4 no convection correlation"));
    // Cell 2 is ambient 25 across, inside 100 up: the window's own typical case.
    QTest::mouseMove(map_->view(), centre(2));
    // Cells are numbered along a row and then up: cell = row × 3 + column, so cell 2 is row 0,
    // column 2, and cell 4 is row 1, column 1 (ambient 0, inside 200). QTRY waits for the move
    // event to update the readout.
    QTRY_COMPARE(line->text(),
                 QString::fromUtf8("ambient = 25.0, emissivity = 0.9, inside = 100.0: Ts_out = "
                                   "74.91 °C, Q_total = 500.81 W, Q_cond = 1.5 W, Q_conv = 193.85 "
                                   "W, Q_rad = 305.46 W, share_cond = 0.003, share_conv = 0.3871, "
                                   "share_rad = 0.6099, h_nc = 3.88 W/m²K, h_rad = 6.12 W/m²K, "
                                   "passes = 1"));
    QCOMPARE(map_->view()->current(), 2);
    // A case without an answer says why, as the batch does.
    QTest::mouseMove(map_->view(), centre(4));
    QTRY_VERIFY2(line->text().startsWith(
                     QStringLiteral("ambient = 0.0, emissivity = 0.9, inside = 200.0: No "
                                    "convection correlation applies")),
                 qPrintable(line->text()));
    QTest::mouseClick(map_->view(), Qt::LeftButton, {}, centre(2));
    // The callback receives ambient, emissivity and inside in that order, with ambient and inside
    // written to one decimal.
    QCOMPARE(opened, (std::array<QString, 3>{"25.0", "0.9", "100.0"}));
    // After a click the readout gives way to a sentence that points to SOLVE in the main window.
    QCOMPARE(line->text(), QStringLiteral("The main window's entries now hold ambient 25.0, "
                                          "emissivity 0.9, inside 100.0; press SOLVE there to "
                                          "see the case."));
}

void MapTest::longComputeShowsProgressCancelKeepsTheMap()
{
    computeSmallMap();
    // The first, finished map, which the cancel below must leave in place.
    QCOMPARE(map_->grid().cells.size(), std::size_t(6));
    // Emissivity across and ambient about 250 °C up at 550 °C inside: many cases do not settle.
    map_->findChild<QComboBox*>(QStringLiteral("mapAcross"))->setCurrentIndex(1);
    map_->findChild<QComboBox*>(QStringLiteral("mapUp"))->setCurrentIndex(0);
    map_->findChild<QLineEdit*>(QStringLiteral("mapUpFrom"))->setText(QStringLiteral("240"));
    map_->findChild<QLineEdit*>(QStringLiteral("mapUpTo"))->setText(QStringLiteral("260"));
    map_->findChild<QLineEdit*>(QStringLiteral("mapFixed"))->setText(QStringLiteral("550"));
    // Both counts are set to the maximum; the progress text expects 250,000 cases, which is 500 ×
    // 500, matching the 2-to-500 range the refusal message gives.
    for (const char* name : {"mapAcrossSteps", "mapUpSteps"})
        map_->findChild<QSpinBox*>(QLatin1String(name))->setValue(studies::maxSteps);
    // Called directly, and not awaited: the progress bar and Cancel only show while the compute is
    // still running.
    map_->compute();
    auto* progress = map_->findChild<QProgressBar*>(QStringLiteral("mapProgress"));
    auto* cancel = map_->findChild<QPushButton*>(QStringLiteral("mapCancel"));
    QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible() && cancel->isVisible(), 10'000);
    QVERIFY(progress->text().contains(QStringLiteral("of 250,000 cases")));
    // Right after the click, with no wait, computing() is false, the bar is hidden, and the grid
    // still holds the previous 6 cells.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!map_->computing());
    QVERIFY(!progress->isVisible());
    QCOMPARE(map_->grid().cells.size(), std::size_t(6));
    const QString line = map_->findChild<QLabel*>(QStringLiteral("mapLine"))->text();
    QVERIFY2(line.startsWith(QStringLiteral("Compute cancelled after "))
                 && line.endsWith(QStringLiteral(" of 250,000 cases; the map is still for "
                                                 "emissivity 0.9, ambient from -25 to 25 across, "
                                                 "inside from 100 to 200 up.")),
             qPrintable(line));
    // The window is destroyed while it computes: it stops and joins its threads first.
    map_->compute();
    // The compute is left running; cleanup's reset destroys the panel while it works.
    QVERIFY(map_->computing());
}

void MapTest::mapSaysWhenItsInputsAreNotTheControls()
{
    computeSmallMap();
    auto* line = map_->findChild<QLabel*>(QStringLiteral("mapLine"));
    auto* compute = map_->findChild<QPushButton*>(QStringLiteral("mapCompute"));
    // The line is hidden whenever the controls match the inputs the map was computed from.
    QVERIFY(!line->isVisible());
    // The name joins figure, across input and range, up input and range, and the fixed input; the
    // double dash in ambient--25 comes from the minus sign of -25.
    QCOMPARE(map_->suggestedFileName(QStringLiteral("csv")),
             QStringLiteral("map-Ts_out-ambient--25-25-inside-100-200-emissivity-0.9.csv"));
    const QString stale = QStringLiteral("The map is for emissivity 0.9, ambient from -25 to 25 "
                                         "across, inside from 100 to 200 up; press Compute for "
                                         "the inputs as they stand.");
    // Each edit to 7 shows the stale sentence and makes Compute the default button; putting the
    // old text back hides it again, so the state follows a comparison with the map's inputs and
    // not a flag that stays set once anything is edited.
    for (const char* name : {"mapAcrossFrom", "mapAcrossTo", "mapUpFrom", "mapUpTo", "mapFixed"}) {
        auto* edit = map_->findChild<QLineEdit*>(QLatin1String(name));
        const QString was = edit->text();
        edit->setText(QStringLiteral("7"));
        QVERIFY2(line->isVisible() && line->text() == stale, name);
        QVERIFY2(compute->isDefault(), name);
        edit->setText(was);
        QVERIFY2(!line->isVisible() && !compute->isDefault(), name);
    }
    // The main window's entries arrive changed: the map stays, said to be for the old ones.
    map_->setInputs(QStringLiteral("25"), QStringLiteral("0.5"), QStringLiteral("100"));
    QCOMPARE(line->text(), stale);
    // The grid keeps the old fixed value until the next compute replaces it.
    QCOMPARE(map_->grid().fixed, std::string("0.9"));
    map_->compute();
    QTRY_VERIFY_WITH_TIMEOUT(!map_->computing(), 60'000);
    QVERIFY(!line->isVisible());
    QCOMPARE(map_->grid().fixed, std::string("0.5"));
}

void MapTest::mainWindowsMapByKeysAlone()
{
    // The test's own panel is released; this test works only with the sweep window the main window
    // opens.
    map_.reset();
    WindowFixture w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window()));
    w.entry(1)->setText(QStringLiteral("25"));
    w.entry(2)->setText(QStringLiteral("0.9"));
    w.entry(3)->setText(QStringLiteral("100"));
    // Ctrl+Shift+S in an entry opens the child named sweepWindow.
    QTest::keyClick(w.entry(1), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    auto* sweep = w.window().findChild<QWidget*>(QStringLiteral("sweepWindow"));
    QVERIFY(sweep);
    QVERIFY(QTest::qWaitForWindowExposed(sweep));
    sweep->activateWindow();
    QTRY_VERIFY(sweep->isActiveWindow());
    auto* modes = sweep->findChild<QTabWidget*>(QStringLiteral("modes"));
    // Ctrl+Tab from a field of the sweep: the map.
    auto* from = sweep->findChild<QLineEdit*>(QStringLiteral("from"));
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Tab, Qt::ControlModifier);
    // Tab index 1 of modes is the map.
    QTRY_COMPARE(modes->currentIndex(), 1);

    // Every control of the map is a Tab stop that shows its focus.
    auto* first = sweep->findChild<QComboBox*>(QStringLiteral("mapAcross"));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    // Focus leaves by Tab and comes back by Shift+Tab, so the walk starts from focus reached by
    // the keyboard and not by setFocus.
    QTest::keyClick(first, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QStringList visited;
    QWidget* at = QApplication::focusWidget();
    // At most 30 presses; the walk ends when Tab comes back to the first control. Each widget is
    // grabbed while focused and again after it loses focus, and the two pictures must differ.
    for (int press = 0; press < 30; ++press) {
        const QImage focused = at->grab().toImage();
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next && next != at);
        if (!at->objectName().isEmpty()) // the tab bar's own focus is Qt's
            QVERIFY2(at->grab().toImage() != focused, qPrintable(at->objectName()));
        visited << at->objectName();
        at = next;
        if (at == first)
            break;
    }
    // All twelve named controls, the view "map" included, must have been reached by Tab.
    for (const char* name :
         {"mapAcross", "mapAcrossFrom", "mapAcrossTo", "mapAcrossSteps", "mapUp", "mapUpFrom",
          "mapUpTo", "mapUpSteps", "mapFixed", "mapFigure", "mapCompute", "map"})
        QVERIFY2(visited.contains(QLatin1String(name)), qPrintable(visited.join(u' ')));

    // The small map, typed; a count the box cannot take is refused, not cut to fit.
    const std::pair<const char*, const char*> typed[] = {{"mapAcrossFrom", "-25"},
                                                         {"mapAcrossTo", "25"},
                                                         {"mapAcrossSteps", "3"},
                                                         {"mapUpFrom", "100"},
                                                         {"mapUpTo", "200"},
                                                         {"mapUpSteps", "600"}};
    // Ctrl+A selects what the field holds, so the typed text replaces it; 600 is above the 500
    // that the refusal message allows.
    for (const auto& [name, text] : typed) {
        auto* field = sweep->findChild<QWidget*>(QLatin1String(name));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QLatin1String(text));
    }
    auto* upSteps = sweep->findChild<QSpinBox*>(QStringLiteral("mapUpSteps"));
    // Return with a refused count only puts up the refusal and computes nothing.
    QTest::keyClick(upSteps, Qt::Key_Return);
    auto* line = sweep->findChild<QLabel*>(QStringLiteral("mapLine"));
    QCOMPARE(line->text(),
             QStringLiteral("Steps up must be a whole number from 2 to 500; 600 is refused."));
    QTest::keyClick(upSteps, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(upSteps, QStringLiteral("2"));
    // Return in a field computes the map, not the sweep.
    QTest::keyClick(upSteps, Qt::Key_Return);
    auto* exportCsv = sweep->findChild<QPushButton*>(QStringLiteral("mapExportCsv"));
    QTRY_VERIFY_WITH_TIMEOUT(exportCsv->isEnabled(), 60'000);
    QVERIFY(!sweep->findChild<QPushButton*>(QStringLiteral("exportCsv"))->isEnabled());

    // The arrows pick a case, from the middle; Return opens it in the main window's entries.
    auto* view = sweep->findChild<QWidget*>(QStringLiteral("map"));
    auto* readout = sweep->findChild<QLabel*>(QStringLiteral("mapPointLine"));
    view->setFocus();
    // With no cell chosen yet, the first arrow picks the middle cell, cell 4. Right then moves to
    // cell 5 (ambient 25, inside 200), and Down to cell 2 (ambient 25, inside 100), so down goes
    // toward the smaller inside.
    QTest::keyClick(view, Qt::Key_Right); // the middle: ambient 0, inside 200
    QVERIFY2(readout->text().startsWith(QStringLiteral("ambient = 0.0, emissivity = 0.9, "
                                                       "inside = 200.0: No convection")),
             qPrintable(readout->text()));
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down);
    QVERIFY2(readout->text().startsWith(QString::fromUtf8(
                 "ambient = 25.0, emissivity = 0.9, inside = 100.0: Ts_out = 74.91 °C")),
             qPrintable(readout->text()));
    // Return writes the case into the main window's entries, formatted as the click callback
    // formats it.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(w.entry(1)->text(), QStringLiteral("25.0"));
    QCOMPARE(w.entry(2)->text(), QStringLiteral("0.9"));
    QCOMPARE(w.entry(3)->text(), QStringLiteral("100.0"));
    // Escape closes the window from the map as from the sweep.
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!sweep->isVisible());
}

// Ranges a double barely tells apart: the map paints, its axes say they cannot be ticked.
void MapTest::narrowRangePaintsAndSaysItCannotBeTicked_data()
{
    QTest::addColumn<QString>("acrossFrom");
    QTest::addColumn<QString>("acrossTo");
    QTest::addColumn<QString>("upFrom");
    QTest::addColumn<QString>("upTo");
    // Doubles near 5e15 are 1 apart, so the two ends differ by the smallest step there is.
    QTest::newRow("ambient from 5e15 to a unit more") << "5e15"
                                                      << "5.000000000000001e15"
                                                      << "100"
                                                      << "200";
    // 1e20 is exact, and the next double above it is 16384 larger, which prints as
    // 1.0000000000000002e20.
    QTest::newRow("inside from 1e20 to the next double") << "-25"
                                                         << "25"
                                                         << "1e20"
                                                         << "1.0000000000000002e20";
}

void MapTest::narrowRangePaintsAndSaysItCannotBeTicked()
{
    QFETCH(QString, acrossFrom);
    QFETCH(QString, acrossTo);
    QFETCH(QString, upFrom);
    QFETCH(QString, upTo);
    // A grid of 4 × 3 gives 12 cells, spanning cell 0 to cell 11.
    computeMap(0, qPrintable(acrossFrom), qPrintable(acrossTo), 4, 2, qPrintable(upFrom),
               qPrintable(upTo), 3, "0.9");
    QCOMPARE(static_cast<int>(map_->grid().cells.size()), 12);
    // Painted, into a picture and on screen, rather than ticked until memory runs out.
    const QImage picture = map_->view()->grab().toImage();
    QCOMPARE(picture.size(), map_->view()->size());
    // A synchronous repaint, so painting on screen must also finish and not only the grab into an
    // image.
    map_->view()->repaint();
    // The sentence stands where the ticks' labels would: it is the only text that wide there.
    const QRect plot = map_->view()->cellRect(0).united(map_->view()->cellRect(11)).toRect();
    const QFontMetrics fm(map_->view()->font());
    const int width = fm.horizontalAdvance(QString::fromUtf8(text::tooNarrowToTickSentence()));
    // Only the first data row's across range starts with 5.
    const bool acrossNarrow = acrossFrom.startsWith(u'5');
    // Across labels sit 6 px below the plot and are one text line high; up labels sit left of the
    // plot, from x = 0 to 6 px short of it.
    const QRect where = acrossNarrow
                            ? QRect(plot.left(), plot.bottom() + 6, plot.width(), fm.height())
                            : QRect(0, plot.top(), plot.left() - 6, plot.height());
    // The bounds start crossed, so if no pixel darker than gray 128 is found, inkRight stays below
    // inkLeft and both checks fail.
    int inkLeft = where.right(), inkRight = where.left();
    for (int y = where.top(); y <= where.bottom(); ++y)
        for (int x = where.left(); x <= where.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    // The ink must span more than 80 % of the sentence's width: for a 300 px sentence, more than
    // 240 px.
    if (acrossNarrow)
        QVERIFY2(inkRight - inkLeft > width * 8 / 10,
                 qPrintable(QStringLiteral("ink from %1 to %2 for a sentence %3 wide")
                                .arg(inkLeft)
                                .arg(inkRight)
                                .arg(width)));
    else
        QVERIFY2(inkRight > inkLeft, "nothing beside the up axis");
}

// A compute whose threads cannot start ends with a line that says so, and no map or plot.
void MapTest::computeThatCannotStartAThreadSaysSo()
{
    // Stands in for a thread start, throwing the error a std::thread start raises when resources
    // are short.
    const auto failing = [](std::function<void()>) -> std::jthread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    // setStartThread returns the starter it replaces, which is put back before the later
    // computeSmallMap must succeed.
    const studies::StartThread before = studies::setStartThread(failing);
    // computeSmallMap still returns, because computing() turns false even though no thread
    // started.
    computeSmallMap();
    // A sweep window with its own sweep panel is run under the same failing starter and must
    // report the same sentence.
    sweep::SweepWindow sweep;
    sweep.setInputs(QStringLiteral("25"), QStringLiteral("0.9"), QStringLiteral("100"));
    sweep.sweep()->compute();
    QTRY_VERIFY(!sweep.sweep()->computing());
    studies::setStartThread(before);
    QCOMPARE(map_->findChild<QLabel*>(QStringLiteral("mapFailures"))->text(),
             QString::fromUtf8(text::noThreadSentence()));
    QVERIFY(map_->grid().cells.empty());
    QVERIFY(!map_->findChild<QPushButton*>(QStringLiteral("mapExportCsv"))->isEnabled());
    QCOMPARE(sweep.findChild<QLabel*>(QStringLiteral("failures"))->text(),
             QString::fromUtf8(text::noThreadSentence()));
    QVERIFY(sweep.sweep()->rows().empty());
    // With the starter restored, the same panel computes 6 cells again, so a failed start leaves
    // nothing that blocks the next compute.
    computeSmallMap();
    QCOMPARE(map_->grid().cells.size(), std::size_t(6));
}

// QTEST_MAIN supplies main and the application object, and the included .moc holds the meta-object
// code for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(MapTest)
#include "map_test.moc"
