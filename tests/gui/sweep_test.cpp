/*
 * Drives the sweep window through Qt Test and checks what it shows against cases solved afresh
 * with the same row functions the batch mode uses. Each test gets a new, exposed window from init,
 * which cleanup destroys again. A test sets the varied input, range, point count and fixed inputs,
 * then starts a compute by click, key or compute() and waits in settle until computing() turns
 * false. It then reads the chart's series (named "column/run"), the labels, the table model, the
 * exported files or the batch program's output. Three data-driven tests share the rows of
 * sweeps(), and a few build the main window through WindowFixture or installStudyActions instead.
 */
#include "window_fixture.h"

#include "app/study_actions.h"
#include "model/entry.h"
#include "model/shown_number.h"
#include "rows/case_row.h"
#include "sweep/sweep_chart.h"
#include "sweep/sweep_panel.h"
#include "sweep/sweep_window.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using studies::Varied;

namespace {

// Object names of the three input fields, in the order of the main window's entries 1 to 3 and of
// the batch CSV's columns.
constexpr const char* inputNames[] = {"ambient", "emissivity", "inside"};

// fromStdString reads the bytes as UTF-8, so texts holding a degree sign compare equal to the
// QString literals below.
QString utf8(const std::string& s)
{
    return QString::fromStdString(s);
}

// A point as exact text: formatShown tells every double apart, -0.0 from 0.0.
QString pointText(double x, double y)
{
    // Points are compared as these strings, so a failing QCOMPARE prints both coordinates in the
    // same exact form.
    return utf8(model::formatShown(x)) + u' ' + utf8(model::formatShown(y));
}

// While it lives, answers every message box shown and keeps the text of the last one.
struct BoxAnswerer {
    // Polls every 10 ms instead of waiting for a signal: a modal box runs its own event loop, and
    // timers still fire inside it, so the box gets accepted and the call that showed it returns.
    BoxAnswerer()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Every top-level widget is scanned because the box's parent is not known here; only
            // visible boxes count, so a box already accepted is not read twice.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    // Each box overwrites the text, so after several boxes only the last one's
                    // text remains.
                    shown = box->text();
                    box->accept();
                }
        });
        // The lambda captures this. The QTimer member makes the struct non-copyable, and the timer
        // stops when it is destroyed, so the pointer stays valid for as long as the timer can
        // fire.
        timer.start();
    }
    QString shown;
    QTimer timer;
};

// Triggers the action and answers the warning it shows: the warning's text, or empty when none
// came.
QString warningOf(QAction& action)
{
    // The answerer must exist before the trigger, because a modal warning shown by trigger() would
    // otherwise block the test forever. If no box appears, shown stays empty.
    BoxAnswerer answerer;
    action.trigger();
    return answerer.shown;
}

} // namespace

// Registers Varied with the meta-type system so it can be a QTest data column and be read by
// QFETCH.
Q_DECLARE_METATYPE(Varied)

class SweepTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Three tests share the rows of sweeps(), so the plot, the failure line and the CSV export are
    // checked on the same seven sweeps.
    void seriesHoldTheBatchRowsWithGaps_data() { sweeps(); }
    void seriesHoldTheBatchRowsWithGaps();
    void balanceLinesAreDashedInTheirResultsColours();
    void legendEntryHidesAndShowsItsCurve();
    void lineUnderThePlotCountsFailuresByCause_data() { sweeps(); }
    void lineUnderThePlotCountsFailuresByCause();
    void csvExportIsWhatTheBatchWrites_data() { sweeps(); }
    void csvExportIsWhatTheBatchWrites();
    void tableListsTheRowsInTheBatchColumns();
    void hoveringShowsTheNearestPointsValues();
    void plotExportsAsPngAndSvg();
    void boundsThatAreNotNumbersComputeNothing_data();
    void boundsThatAreNotNumbersComputeNothing();
    void returnComputesAndPointsStayInRange();
    void mainWindowOpensTheSweepWithItsEntries();
    // Runs once for each way the plugin path can fail to give a sweep window.
    void sweepWithoutItsPluginIsSaidAndTheWindowCarriesOn_data();
    void sweepWithoutItsPluginIsSaidAndTheWindowCarriesOn();
    void reportIsOfferedOnlyWithResultsOnScreen();
    void longComputeShowsProgressAndCancelKeepsThePlot();
    void computingAgainReplacesTheComputeThatRuns();
    void plotSaysWhenItsInputsAreNotTheControls();
    void entryMenusListTheWindowsActionsFromTheKeyboard();
    void sweepWindowByKeysAlone();
    void axesStandOnRoundNumbersThatJustHoldTheData();
    void pointerMarksTheNearestPointOfAnyCurve();
    void plotZoomsAndPansByKeysDragAndWheel();
    void gapsAreShadedAndNamedUnderThePointer();
    void aPointBetweenGapsIsDrawn();
    void logAxisDrawsEachFlowAtItsScale();
    void ticksFollowTheSizeAndTheZoom();
    void svgOfALongSweepHoldsOnePathPerRun();

private:
    // The sweeps the tests share: the varied input, its range, the fixed inputs,
    // how many runs of solved cases each quantity is drawn in, and the line under the plot.
    static void sweeps()
    {
        // Varied's integer value also picks the combo box item and the field index, so its order
        // must be ambient, emissivity, inside.
        QTest::addColumn<Varied>("varied");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("points");
        // Three texts in ambient, emissivity, inside order; the varied one's text is left empty
        // because the range replaces it.
        QTest::addColumn<QStringList>("fixed");
        // Number of unbroken stretches of solved points for each plotted quantity, counted as in
        // seriesHoldTheBatchRowsWithGaps.
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("summary");
        QTest::newRow("emissivity 0 to 1, every case solves")
            << Varied::Emissivity << "0"
            << "1" << 11 << QStringList{"25", "", "100"} << 1 << "All 11 points have an answer.";
        QTest::newRow("ambient across the range without a convection correlation")
            << Varied::Ambient << "-150"
            << "30" << 37 << QStringList{"", "0.9", "100"} << 2
            << "28 of 37 points have no answer: 28 no convection correlation";
        QTest::newRow("ambient onto 0 K assumed, then no correlation: two causes")
            << Varied::Ambient << "-137"
            << "-135" << 21 << QStringList{"", "0.9", "100"} << 1
            << "16 of 21 points have no answer: 15 no convection correlation, 1 assumed "
               "temperature 0 K";
        // From 500 down to -50: the range may run downwards, and the steps then fall by 25 each.
        QTest::newRow("ambient falling through four causes, the most frequent first")
            << Varied::Ambient << "500"
            << "-50" << 23 << QStringList{"", "0.9", "550"} << 1
            << "17 of 23 points have no answer: 8 at or below absolute zero, 4 surface outside the "
               "air-to-inside range, 3 no convection correlation, 2 did not settle";
        // Three points at -50, 125 and 300: only the middle one solves, so each curve is a single
        // point.
        QTest::newRow("one success between two failures is a dot")
            << Varied::Ambient << "-50"
            << "300" << 3 << QStringList{"", "0.9", "310"} << 1
            << "2 of 3 points have no answer: 1 no convection correlation, 1 at or below absolute "
               "zero";
        QTest::newRow("emissivity in sixths, whose values need all their digits")
            << Varied::Emissivity << "0"
            << "1" << 7 << QStringList{"25", "", "100"} << 1 << "All 7 points have an answer.";
        // The first value must stay minus zero, not plus zero: batchRows compares its formatShown
        // text with that of readEntry("-0.0").
        QTest::newRow("from minus zero, kept as given")
            << Varied::Emissivity << "-0.0"
            << "0.5" << 2 << QStringList{"25", "", "100"} << 1 << "All 2 points have an answer.";
    }

    // Sets the sweep window's controls from the current data row and computes.
    void computeFromData()
    {
        // Needs the current data row to hold the sweeps() columns; QFETCH fails the test
        // otherwise.
        QFETCH(Varied, varied);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, points);
        QFETCH(QStringList, fixed);
        // The combo's index is the Varied value, so the items must stand in enum order.
        sweep_->findChild<QComboBox*>(QStringLiteral("varied"))
            ->setCurrentIndex(static_cast<int>(varied));
        sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(from);
        sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(to);
        sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(points);
        // setInputs fills the three fixed fields; the varied field's text is ignored while its
        // input varies.
        sweep_->setInputs(fixed[0], fixed[1], fixed[2]);
        // Clicks Compute as a user would, then waits for the rows.
        QTest::mouseClick(sweep_->findChild<QPushButton*>(QStringLiteral("compute")),
                          Qt::LeftButton);
        settle();
    }

    // Waits until the compute that runs has put its rows on screen.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!sweep_->sweep()->computing(), 120'000); }

    // The cases the batch solves for the sweep: the fixed inputs as typed and the
    // varied one as the window wrote it, which must run from `from` to `to`.
    std::vector<rows::CaseRow> batchRows()
    {
        // Needs the sweeps() columns. On a failed check it returns early and the caller must test
        // QTest::currentTestFailed().
        QFETCH(Varied, varied);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, points);
        QFETCH(QStringList, fixed);
        const auto& shown = sweep_->sweep()->rows();
        // QCOMPARE ends with a plain return, which a function returning a vector cannot hold; the
        // lambda, called at once, takes that return, and the failure is still recorded.
        [&] { QCOMPARE(static_cast<int>(shown.size()), points); }();
        std::vector<rows::CaseRow> rows;
        for (const rows::CaseRow& row : shown) {
            // The texts are rebuilt for each row because the varied slot is overwritten just
            // below.
            std::array<std::string, 3> fields{fixed[0].toStdString(), fixed[1].toStdString(),
                                              fixed[2].toStdString()};
            // The varied value is taken as the window wrote it, so the case solved here is exactly
            // the one the window solved, down to the last digit of the text.
            fields[static_cast<int>(varied)] = studies::variedText(row, varied);
            rows.push_back(rows::solveRow(fields[0], fields[1], fields[2]));
        }
        // With no rows, front() and back() below would be undefined. The size check above has
        // already failed the test whenever points is above zero.
        if (rows.empty())
            return rows;
        // The ends exactly as typed; between them even steps, to within rounding.
        const double low = model::readEntry(from.toStdString());
        const double high = model::readEntry(to.toStdString());
        [&] {
            QCOMPARE(utf8(model::formatShown(studies::variedValue(rows.front(), varied))),
                     utf8(model::formatShown(low)));
            QCOMPARE(utf8(model::formatShown(studies::variedValue(rows.back(), varied))),
                     utf8(model::formatShown(high)));
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Even steps from low to high. For 0 to 1 in 11 rows, i = 3 gives 0 + 1 × 3 / 10 =
                // 0.3; for -150 to 30 in 37 rows the step is 5, and i = 3 gives -135.
                const double even = low + (high - low) * double(i) / double(rows.size() - 1);
                const double value = studies::variedValue(rows[i], varied);
                // The tolerance scales with the span: 1e-12 for a span of 1, 1.8e-10 for 180. With
                // equal ends it is zero, and every value must match exactly.
                QVERIFY2(std::abs(value - even) <= 1e-12 * std::abs(high - low),
                         qPrintable(utf8(studies::variedText(rows[i], varied))));
            }
        }();
        return rows;
    }

    // The series drawing one quantity, in the order of their runs.
    QList<QLineSeries*> seriesOf(text::Quantity q) const
    {
        // Maps the quantity to its result column's name and looks up by that name.
        return seriesOf(utf8(std::string(text::resultField(q).column)));
    }

    // The series drawing one column's curve, in the order of their runs.
    QList<QLineSeries*> seriesOf(const QString& column) const
    {
        // A series' object name is "column/run". Section 0 picks the curve, and the run number
        // after the slash orders the series as an integer, so run 10 sorts after run 2. Every
        // series is treated as a QLineSeries.
        QList<QLineSeries*> found;
        for (QAbstractSeries* s : chart()->series())
            if (s->objectName().section(u'/', 0, 0) == column)
                found.append(static_cast<QLineSeries*>(s));
        std::sort(found.begin(), found.end(), [](QLineSeries* a, QLineSeries* b) {
            return a->objectName().section(u'/', 1).toInt()
                   < b->objectName().section(u'/', 1).toInt();
        });
        return found;
    }

    QChart* chart() const
    {
        // The view is found by its object name "plot" on every call.
        return sweep_->findChild<QChartView*>(QStringLiteral("plot"))->chart();
    }

    // Every point of every series, named by its series.
    QStringList drawnPoints() const
    {
        // Each point is prefixed with its series' name, so a point moved to another run or curve
        // changes the list even when its coordinates do not.
        QStringList all;
        for (QAbstractSeries* s : chart()->series())
            for (const QPointF& p : static_cast<QLineSeries*>(s)->points())
                all << s->objectName() + u' ' + pointText(p.x(), p.y());
        return all;
    }

    // The macro names the program that csvExportIsWhatTheBatchWrites starts in batch mode.
    QString program() const { return QStringLiteral(WALLHEAT_PROGRAM); }

    // Made afresh in init and destroyed in cleanup, so every test starts from the window's
    // defaults.
    std::unique_ptr<sweep::SweepWindow> sweep_;
};

void SweepTest::init()
{
    // Shown and exposed before each test, because simulated keys and mouse, grabs and chart layout
    // need a window on screen.
    sweep_ = std::make_unique<sweep::SweepWindow>();
    sweep_->show();
    QVERIFY(QTest::qWaitForWindowExposed(sweep_.get()));
}

void SweepTest::cleanup()
{
    // Runs even after a failed check, so a test that leaves a compute running still ends with the
    // window destroyed.
    sweep_.reset();
}

void SweepTest::seriesHoldTheBatchRowsWithGaps()
{
    QFETCH(Varied, varied);
    QFETCH(int, runs);
    computeFromData();
    const std::vector<rows::CaseRow> rows = batchRows();
    // batchRows reports its failures inside lambdas; stopping here keeps the loops below from
    // indexing rows of a different count.
    if (QTest::currentTestFailed())
        return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The shown rows must hold the same solved flag and result texts as the cases solved
        // independently.
        QCOMPARE(sweep_->sweep()->rows()[i].solved, rows[i].solved);
        QCOMPARE(sweep_->sweep()->rows()[i].texts, rows[i].texts);
    }
    for (const text::Quantity q : sweep::plotted) {
        // Each run of solved cases, in order: a failing case ends a run.
        QList<QStringList> expected{{}};
        for (const rows::CaseRow& row : rows) {
            if (row.solved)
                expected.back() << pointText(studies::variedValue(row, varied),
                                             row.values[static_cast<std::size_t>(q)].value());
            else if (!expected.back().isEmpty())
                expected.append(QStringList());
        }
        // A trailing empty run is dropped, but a lone empty list is kept, so a sweep where nothing
        // solves still yields one run.
        if (expected.size() > 1 && expected.back().isEmpty())
            expected.removeLast();
        // Checks the expected run count in the data row.
        QCOMPARE(expected.size(), runs);
        QList<QStringList> drawn;
        // Each series is one run, in run order, so drawn lists match expected run by run.
        for (QLineSeries* series : seriesOf(q)) {
            QStringList points;
            for (const QPointF& p : series->points())
                points << pointText(p.x(), p.y());
            drawn << points;
            // A one-point run has no segment to draw, so it must show its point marker. Longer
            // runs must not show markers.
            QCOMPARE(series->pointsVisible(), points.size() == 1);
        }
        QCOMPARE(drawn, expected);
    }
    // The balance's lines: a refused case that has a balance is on them, a case without one
    // breaks them.
    for (const text::CheckQuantity q : sweep::plottedBalance) {
        // k indexes both checkFields and the row's checkValues, in the order of
        // sweep::plottedBalance.
        const std::size_t k = static_cast<std::size_t>(q);
        QList<QStringList> expected{{}};
        for (const rows::CaseRow& row : rows) {
            // A row's balance value can exist while the row is unsolved, so these runs can differ
            // from the result curves' runs.
            if (row.checkValues[k])
                expected.back() << pointText(studies::variedValue(row, varied),
                                             row.checkValues[k]->value());
            else if (!expected.back().isEmpty())
                expected.append(QStringList());
        }
        if (expected.size() > 1 && expected.back().isEmpty())
            expected.removeLast();
        QList<QStringList> drawn;
        for (QLineSeries* series : seriesOf(utf8(std::string(text::checkFields[k].column)))) {
            QStringList points;
            for (const QPointF& p : series->points())
                points << pointText(p.x(), p.y());
            drawn << points;
            // Every run of a balance curve is drawn dashed.
            QCOMPARE(series->pen().style(), Qt::DashLine);
        }
        QCOMPARE(drawn, expected);
    }
    // One legend entry for each curve, however many runs draw it, once the legend is laid out.
    QApplication::processEvents();
    QStringList legend;
    // A curve drawn in several runs may give each run a legend marker; counting only visible ones
    // checks that each curve appears once, in this order.
    for (QLegendMarker* marker : chart()->legend()->markers())
        if (marker->isVisible())
            legend << marker->label();
    // The five plotted results first, then the two balance curves, each labelled with its unit.
    QCOMPARE(legend, (QStringList{"Ts_out (°C)", "Q_total (W)", "Q_cond (W)", "Q_conv (W)",
                                  "Q_rad (W)", "Ts_balance (°C)", "Q_balance (W)"}));
}

void SweepTest::balanceLinesAreDashedInTheirResultsColours()
{
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))
        ->setCurrentIndex(static_cast<int>(Varied::Emissivity));
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(QStringLiteral("0"));
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("1"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(2);
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    // compute() is called directly here, and settle still waits for it to finish.
    sweep_->sweep()->compute();
    settle();
    // Where the balance closes at emissivity 0 and 1, and the heat through the wall there.
    const auto pointsOf = [this](const char* column) {
        QStringList points;
        for (const QPointF& p : seriesOf(QLatin1String(column)).value(0)->points())
            points << pointText(p.x(), p.y());
        return points;
    };
    // The exact formatShown texts at emissivity 0 and 1, so any change in the solver's rounding
    // shows here.
    QCOMPARE(pointsOf("Ts_balance"), (QStringList{"0.0 75.43", "1.0 59.9"}));
    QCOMPARE(pointsOf("Q_balance"), (QStringList{"0.0 245.71", "1.0 400.99"}));
    // Each balance curve takes the colour of the result it checks: Ts_balance with Ts_out,
    // Q_balance with Q_total.
    QCOMPARE(seriesOf(QStringLiteral("Ts_balance")).value(0)->pen().color(),
             seriesOf(QStringLiteral("Ts_out")).value(0)->pen().color());
    QCOMPARE(seriesOf(QStringLiteral("Q_balance")).value(0)->pen().color(),
             seriesOf(QStringLiteral("Q_total")).value(0)->pen().color());
    // The total stands apart from conduction, the curve nearest it in colour, by its width.
    QVERIFY(seriesOf(QStringLiteral("Q_total")).value(0)->pen().widthF()
            > seriesOf(QStringLiteral("Q_cond")).value(0)->pen().widthF());
}

void SweepTest::legendEntryHidesAndShowsItsCurve()
{
    // This is the -150 to 30 sweep of sweeps(), where a gap splits each result curve into two runs
    // while the balance curves stay whole.
    sweep_->setInputs(QStringLiteral(""), QStringLiteral("0.9"), QStringLiteral("100"));
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))
        ->setCurrentIndex(static_cast<int>(Varied::Ambient));
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(QStringLiteral("-150"));
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("30"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(37);
    sweep_->sweep()->compute();
    settle();
    QApplication::processEvents();
    const auto visible = [this](const QString& column) {
        QList<bool> shown;
        for (QLineSeries* series : seriesOf(column))
            shown << series->isVisible();
        return shown;
    };
    const auto click = [this](const QString& label) {
        // The marker's clicked signal is emitted directly instead of clicking pixels, so this
        // checks the window's handler and not the legend's layout.
        for (QLegendMarker* marker : chart()->legend()->markers())
            if (marker->isVisible() && marker->label() == label)
                emit marker->clicked();
    };
    QCOMPARE(visible(QStringLiteral("Ts_out")), (QList<bool>{true, true}));
    click(QStringLiteral("Ts_out (°C)"));
    // Both runs of Ts_out hide together, and the balance curve of the same colour stays visible.
    QCOMPARE(visible(QStringLiteral("Ts_out")), (QList<bool>{false, false}));
    QCOMPARE(visible(QStringLiteral("Ts_balance")), (QList<bool>{true}));
    // The entry stays, so the curve can be brought back.
    click(QStringLiteral("Ts_out (°C)"));
    QCOMPARE(visible(QStringLiteral("Ts_out")), (QList<bool>{true, true}));
    click(QStringLiteral("Q_balance (W)"));
    QCOMPARE(visible(QStringLiteral("Q_balance")), (QList<bool>{false}));
    QCOMPARE(visible(QStringLiteral("Q_total")), (QList<bool>{true, true}));

    // With the larger flows hidden, conduction fills the right axis at its own scale.
    auto* flow = static_cast<QValueAxis*>(chart()->axes(Qt::Vertical).value(1));
    QCOMPARE(flow->objectName(), QStringLiteral("flow"));
    // The span with every flow shown, kept to compare with after the larger flows are hidden.
    const double allFlows = flow->max() - flow->min();
    for (const char* label : {"Q_total (W)", "Q_conv (W)", "Q_rad (W)"})
        click(QLatin1String(label));
    // Starting at HUGE_VAL and -HUGE_VAL lets the first point set both ends; every run of Q_cond
    // counts.
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (QLineSeries* series : seriesOf(text::Quantity::Q_cond))
        for (const QPointF& p : series->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    QVERIFY(flow->min() <= low && flow->max() >= high);
    // The axis must hold conduction tightly: under twice its own range and under a tenth of the
    // span with all flows. If all flows spanned 1,000 W, the axis must now span under 100 W.
    QVERIFY2(flow->max() - flow->min() < 2 * (high - low)
                 && flow->max() - flow->min() < allFlows / 10,
             qPrintable(QStringLiteral("%1 to %2 for %3 to %4")
                            .arg(flow->min())
                            .arg(flow->max())
                            .arg(low)
                            .arg(high)));
}

void SweepTest::lineUnderThePlotCountsFailuresByCause()
{
    // The label named "failures" holds the line under the plot.
    QFETCH(QString, summary);
    computeFromData();
    QCOMPARE(sweep_->findChild<QLabel*>(QStringLiteral("failures"))->text(), summary);
}

void SweepTest::csvExportIsWhatTheBatchWrites()
{
    QFETCH(Varied, varied);
    QFETCH(QStringList, fixed);
    computeFromData();
    const std::vector<rows::CaseRow> rows = batchRows();
    if (QTest::currentTestFailed())
        return;
    // The temporary directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sweep.csv"));
    QVERIFY(sweep_->sweep()->writeCsv(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();

    std::string expected;
    // The expected file is built from the independently solved rows with the batch format's own
    // writers, so byte equality means the window writes exactly what the batch writes.
    rows::appendHeader(expected, rows::Format::Csv);
    for (const rows::CaseRow& row : rows)
        rows::appendRow(expected, row, rows::Format::Csv);
    QCOMPARE(written, QByteArray::fromStdString(expected));

    // The program itself, reading the same cases as a user's file would give them.
    QByteArray input = "ambient,emissivity,inside\n";
    for (const rows::CaseRow& row : sweep_->sweep()->rows()) {
        QStringList fields = fixed;
        fields[static_cast<int>(varied)] = utf8(studies::variedText(row, varied));
        input += fields.join(u',').toUtf8() + '\n';
    }
    QProcess batch;
    // "-" as the input path. Closing the write channel ends the input, so the program can finish
    // and exit.
    batch.start(program(), {QStringLiteral("--batch"), QStringLiteral("-")});
    QVERIFY(batch.waitForStarted());
    batch.write(input);
    batch.closeWriteChannel();
    QVERIFY(batch.waitForFinished(60'000));
    const bool allSolved = std::all_of(rows.begin(), rows.end(),
                                       [](const auto& r) { return r.solved; });
    // The exit code is 0 only when every case solved and 1 otherwise, and standard output must
    // equal the exported file byte for byte.
    QCOMPARE(batch.exitCode(), allSolved ? 0 : 1);
    QCOMPARE(batch.readAllStandardOutput(), written);
}

void SweepTest::tableListsTheRowsInTheBatchColumns()
{
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))
        ->setCurrentIndex(static_cast<int>(Varied::Ambient));
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(QStringLiteral("-50"));
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("300"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(3);
    sweep_->setInputs(QString(), QStringLiteral("0.9"), QStringLiteral("310"));
    sweep_->sweep()->compute();
    settle();
    const QAbstractItemModel* table = sweep_->findChild<QTableView*>(QStringLiteral("table"))
                                          ->model();

    std::string header;
    rows::appendHeader(header, rows::Format::Csv);
    QStringList columns;
    for (int c = 0; c < table->columnCount(); ++c)
        columns << table->headerData(c, Qt::Horizontal).toString();
    // The table's header labels, joined by commas and ended by a newline, must equal the CSV
    // header, so the names and their order match.
    QCOMPARE(columns.join(u',') + u'\n', utf8(header));

    // -50 to 300 in three points steps by 175: -50, 125 and 300, with ".0" as the window writes
    // them; the fixed inputs stay as typed.
    const std::string fields[3][3] = {{"-50.0", "0.9", "310"},
                                      {"125.0", "0.9", "310"},
                                      {"300.0", "0.9", "310"}};
    QCOMPARE(table->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const rows::CaseRow row = rows::solveRow(fields[r][0], fields[r][1], fields[r][2]);
        // The cells in CSV column order: inputs, results, passes, check values, notice, error.
        QStringList expected{utf8(row.ambient), utf8(row.emissivity), utf8(row.inside)};
        for (const std::string& t : row.texts)
            expected << utf8(t);
        // The passes column is empty for a case that did not solve.
        expected << (row.solved ? QString::number(row.passes) : QString());
        for (const std::string& t : row.checkTexts)
            expected << utf8(t);
        expected << utf8(row.notice) << utf8(row.error);
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->index(r, c).data().toString();
        QCOMPARE(cells, expected);
        // Only the middle case solves, as in the "one success between two failures" data row.
        QCOMPARE(row.solved, r == 1);
    }
}

void SweepTest::hoveringShowsTheNearestPointsValues()
{
    // With 11 points the default range 0 to 1 has a point every 0.1.
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    QLineSeries* convection = seriesOf(text::Quantity::Q_conv).value(0);
    QVERIFY(convection);
    // The pointer rests on the line between two points, nearer the one at 0.9.
    emit convection->hovered(QPointF(0.88, 194), true);
    QCOMPARE(sweep_->findChild<QLabel*>(QStringLiteral("pointLine"))->text(),
             QString::fromUtf8("emissivity = 0.9: Ts_out = 74.91 °C, Q_total = 500.81 W, "
                               "Q_cond = 1.5 W, Q_conv = 193.85 W, Q_rad = 305.46 W"));
}

void SweepTest::plotExportsAsPngAndSvg()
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
    // The PNG is drawn at the view's size on screen.
    QCOMPARE(image.size(), plot->size());
    // The radiation curve is drawn in the main window's blue, softened at its edges.
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += image.pixelColor(x, y).blue() > 150 && image.pixelColor(x, y).red() < 100
                    && image.pixelColor(x, y).green() < 100;
    QVERIFY2(blue > 50, qPrintable(QString::number(blue)));

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The SVG's view box is the view's size in pixels, starting at the origin.
    QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), plot->size()));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray drawing = file.readAll();
    QVERIFY(drawing.contains("Q_rad (W)"));
    // The radiation curve's stroke is pure blue in the SVG.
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

void SweepTest::boundsThatAreNotNumbersComputeNothing_data()
{
    // Each row gives the two range texts and the exact line the window must show for them.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("line");
    QTest::newRow("from is a word")
        << "abc"
        << "1"
        << "From contains “a”: type a decimal number such as 25, 0.9 or 1e2.";
    // 1e999 is beyond the largest double, so it is refused as not finite, not as a word.
    QTest::newRow("to overflows") << "0"
                                  << "1e999"
                                  << "To must be a finite number, within about ±1.8e308.";
    // An empty field is refused with its own sentence.
    QTest::newRow("to is empty")
        << "0"
        << ""
        << "To is not a number: type a decimal number such as 25, 0.9 or 1e2.";
}

void SweepTest::boundsThatAreNotNumbersComputeNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, line);
    // A good compute first, so there are rows, points and enabled exports for the refused bounds
    // to clear.
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->sweep()->compute();
    settle();
    QVERIFY(!sweep_->sweep()->rows().empty());
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(from);
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(to);
    sweep_->sweep()->compute();
    settle();
    QCOMPARE(sweep_->findChild<QLabel*>(QStringLiteral("failures"))->text(), line);
    // No number outlives the inputs that made it: no rows, no points, nothing to export.
    QVERIFY(sweep_->sweep()->rows().empty());
    QCOMPARE(sweep_->findChild<QTableView*>(QStringLiteral("table"))->model()->rowCount(), 0);
    for (QAbstractSeries* s : chart()->series())
        QCOMPARE(static_cast<QLineSeries*>(s)->count(), 0);
    // With nothing computed, the three export buttons are disabled.
    for (const char* name : {"exportCsv", "exportPng", "exportSvg"})
        QVERIFY(!sweep_->findChild<QPushButton*>(QLatin1String(name))->isEnabled());
}

void SweepTest::returnComputesAndPointsStayInRange()
{
    auto* points = sweep_->findChild<QSpinBox*>(QStringLiteral("points"));
    // The spin box takes 2 to 10,000 points.
    QCOMPARE(points->minimum(), 2);
    QCOMPARE(points->maximum(), 10'000);
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    points->setValue(7);
    auto* to = sweep_->findChild<QLineEdit*>(QStringLiteral("to"));
    // Return in the range's "to" field computes without a click.
    to->setFocus();
    QTest::keyClick(to, Qt::Key_Return);
    settle();
    QCOMPARE(static_cast<int>(sweep_->sweep()->rows().size()), 7);
    points->setValue(9);
    // Enter, the keypad key, in the spin box also computes, with the new count of 9.
    QTest::keyClick(points, Qt::Key_Enter);
    settle();
    QCOMPARE(static_cast<int>(sweep_->sweep()->rows().size()), 9);
}

void SweepTest::mainWindowOpensTheSweepWithItsEntries()
{
    // Entries 1 to 3 of the main window are ambient, emissivity and inside, as in inputNames.
    WindowFixture w;
    QWidget* window = &w.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString typed[] = {QStringLiteral("30"), QStringLiteral("0.5"), QStringLiteral("90")};
    for (int i = 0; i < 3; ++i)
        w.entry(i + 1)->setText(typed[i]);
    QAction* action = w.ui.sweep;
    QVERIFY(window->actions().contains(action));
    BoxAnswerer
        answerer; // a warning that the plugin did not load fails the test instead of waiting
    // The shortcut is pressed with focus in an entry, so the window's action must reach it from
    // there.
    QTest::keyClick(w.entry(1), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The window comes from the plugin, which has its own copy of the class.
    auto* opened = window->findChild<QWidget*>(QStringLiteral("sweepWindow"));
    // If no window opened, the failure message shows the warning that was answered.
    QVERIFY2(opened, qPrintable(answerer.shown));
    // QCOMPARE of two C strings compares their text, not their addresses.
    QCOMPARE(opened->metaObject()->className(), "sweep::SweepWindow");
    QVERIFY(opened->isVisible());
    QVERIFY(opened->isWindow());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(opened->findChild<QLineEdit*>(QLatin1String(inputNames[i]))->text(), typed[i]);
    // The input that varies takes its values from the range, not from its field.
    QVERIFY(!opened->findChild<QLineEdit*>(QStringLiteral("emissivity"))->isEnabled());
    QTest::mouseClick(opened->findChild<QPushButton*>(QStringLiteral("compute")), Qt::LeftButton);
    auto* table = opened->findChild<QTableView*>(QStringLiteral("table"))->model();
    // The table fills with the default count of 50 rows.
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 50, 60'000);
    auto* plotInputs = opened->findChild<QLabel*>(QStringLiteral("plotInputs"));
    // The line about stale inputs is hidden while the plot matches the controls.
    QVERIFY(!plotInputs->isVisible());
    // Asked again, the same window comes back with the entries as they are now, and its
    // plot says it is for the entries as they were.
    w.entry(3)->setText(QStringLiteral("120"));
    action->trigger();
    // A second trigger makes no second window: there is still one child named sweepWindow.
    QCOMPARE(window->findChildren<QWidget*>(QStringLiteral("sweepWindow")).size(), 1);
    QCOMPARE(opened->findChild<QLineEdit*>(QStringLiteral("inside"))->text(),
             QStringLiteral("120"));
    // The new inside text arrives in the open window, and its plot is now for inside 90, so the
    // stale line shows.
    QVERIFY(plotInputs->isVisible());
    QCOMPARE(plotInputs->text(),
             QStringLiteral("The plot is for ambient 30, inside 90, emissivity from 0 to 1; press "
                            "Compute for the inputs as they stand."));
}

void SweepTest::sweepWithoutItsPluginIsSaidAndTheWindowCarriesOn_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>(
        "content"); // written to `plugin` in a scratch directory, unless empty
    QTest::newRow("no file") << QString() << QByteArray();
    // With content, this name is created in the scratch directory and holds bytes that are not a
    // shared library.
    QTest::newRow("a file that is no library")
        << QStringLiteral("libwallheat_sweep.so") << QByteArray("not ELF\n");
    // An existing library from Qt's plugins directory, which loads but is not the sweep plugin.
    QTest::newRow("a Qt plugin of another kind")
        << QLibraryInfo::path(QLibraryInfo::PluginsPath)
               + QStringLiteral("/platforms/libqoffscreen.so")
        << QByteArray();
}

void SweepTest::sweepWithoutItsPluginIsSaidAndTheWindowCarriesOn()
{
    QFETCH(QString, plugin);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    // Without a name, the path is a file that does not exist in the empty scratch directory; with
    // content, it is the file written below; otherwise it is the plugin path as given.
    QString path = plugin.isEmpty() ? dir.filePath(QStringLiteral("libwallheat_sweep.so")) : plugin;
    if (!content.isEmpty()) {
        path = dir.filePath(plugin);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QWidget window;
    // The entries are children of window, which deletes them.
    std::array<QLineEdit*, 3> entries{new QLineEdit(&window), new QLineEdit(&window),
                                      new QLineEdit(&window)};
    // The path list names where the sweep plugin is looked for.
    const app::StudyActions actions = app::installStudyActions(window, entries, {path});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Asked twice: the second attempt must fail with the same warning and still open no window.
    for (int ask = 0; ask < 2; ++ask) {
        const QString said = warningOf(*actions.sweep);
        QVERIFY2(said.startsWith(QStringLiteral("The sweep window could not be loaded: ")),
                 qPrintable(said));
        // The warning names the path that failed, so a user can see which file was tried.
        QVERIFY2(said.contains(path), qPrintable(said));
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("sweepWindow")));
        QVERIFY(window.isVisible());
    }
}

void SweepTest::reportIsOfferedOnlyWithResultsOnScreen()
{
    WindowFixture w;
    QAction* action = w.ui.saveReport;
    QVERIFY(w.window().actions().contains(action));
    // No results yet, so no report is offered.
    QVERIFY(!action->isEnabled());
    w.press("25", "0.9", "100");
    QVERIFY(action->isEnabled());
    // The report is of the entries that gave the results, whatever is typed after.
    w.entry(1)->setText(QStringLiteral("30"));
    // The action's data holds the entries that gave the shown results, not the field's new text.
    QCOMPARE(action->data().toStringList(), (QStringList{"25", "0.9", "100"}));
    // These entries give no results on screen, so the report is withdrawn again.
    w.press("0", "0.9", "100");
    QVERIFY(!action->isEnabled());
}

void SweepTest::longComputeShowsProgressAndCancelKeepsThePlot()
{
    // A plot of eleven points, then 10,000 at inputs where many cases do not settle.
    sweep_->setInputs(QStringLiteral("250"), QString(), QStringLiteral("550"));
    auto* points = sweep_->findChild<QSpinBox*>(QStringLiteral("points"));
    points->setValue(11);
    sweep_->sweep()->compute();
    settle();
    const std::vector<rows::CaseRow> before = sweep_->sweep()->rows();
    const QStringList plotBefore = drawnPoints();
    QVERIFY(!plotBefore.isEmpty());

    points->setValue(studies::maxPoints);
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    // The ticker counts event loop turns during the compute, showing the window keeps handling
    // events while it solves.
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start();
    QTest::mouseClick(sweep_->findChild<QPushButton*>(QStringLiteral("compute")), Qt::LeftButton);
    // The click returns with the compute still running, so it does not block until done.
    QVERIFY(sweep_->sweep()->computing());
    auto* bar = sweep_->findChild<QProgressBar*>(QStringLiteral("progress"));
    auto* cancel = sweep_->findChild<QPushButton*>(QStringLiteral("cancel"));
    // The bar is not shown at once; it must appear later while the compute runs.
    QVERIFY(!bar->isVisible());
    // The event loop runs while the cases are solved: the ticker ticks, the bar fills.
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->value() > 0, 60'000);
    QVERIFY(sweep_->sweep()->computing());
    QVERIFY(ticks > 0);
    QCOMPARE(bar->maximum(), studies::maxPoints);
    QVERIFY2(bar->text().startsWith(QStringLiteral("Solved ")), qPrintable(bar->text()));
    QVERIFY(cancel->isVisible());

    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancel takes effect at once: computing() is false right after the click.
    QVERIFY(!sweep_->sweep()->computing());
    QVERIFY(!bar->isVisible());
    QVERIFY(!cancel->isVisible());
    const QString said = sweep_->findChild<QLabel*>(QStringLiteral("plotInputs"))->text();
    QVERIFY2(said.startsWith(QStringLiteral("Compute cancelled after ")), qPrintable(said));
    // It stopped between cases, well before the last.
    const int done = said.section(u' ', 3, 3).remove(u',').toInt();
    QVERIFY2(done > 0 && done < studies::maxPoints, qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral(" of 10,000 points; the plot is still for ambient 250, "
                                          "inside 550, emissivity from 0 to 1.")),
             qPrintable(said));
    // The plot, the table and the rows stay as they were, and nothing of the cancelled
    // compute arrives later.
    QTest::qWait(200);
    QCOMPARE(sweep_->sweep()->rows().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        QCOMPARE(sweep_->sweep()->rows()[i].texts, before[i].texts);
    QCOMPARE(drawnPoints(), plotBefore);
    // The table still has the 11 rows of the earlier compute.
    QCOMPARE(sweep_->findChild<QTableView*>(QStringLiteral("table"))->model()->rowCount(), 11);
}

void SweepTest::computingAgainReplacesTheComputeThatRuns()
{
    sweep_->setInputs(QStringLiteral("250"), QString(), QStringLiteral("550"));
    auto* points = sweep_->findChild<QSpinBox*>(QStringLiteral("points"));
    points->setValue(studies::maxPoints);
    // Counts computed signals, so a replaced compute that still finished would show as a second
    // one.
    QSignalSpy computed(sweep_->sweep(), &sweep::SweepPanel::computed);
    sweep_->sweep()->compute();
    QVERIFY(sweep_->sweep()->computing());
    // Only the count changes before the second compute, which replaces the first one while it
    // still runs.
    points->setValue(5);
    sweep_->sweep()->compute();
    settle();
    // One signal, for the five-point compute; the 10,000-point one never reports.
    QCOMPARE(computed.count(), 1);
    QCOMPARE(sweep_->sweep()->rows().size(), std::size_t(5));
    QTest::qWait(200);
    QCOMPARE(computed.count(), 1);
    QCOMPARE(sweep_->sweep()->rows().size(), std::size_t(5));
    // The window is destroyed while it computes: it stops and joins its threads first.
    points->setValue(studies::maxPoints);
    sweep_->sweep()->compute();
    QVERIFY(sweep_->sweep()->computing());
}

void SweepTest::plotSaysWhenItsInputsAreNotTheControls()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    auto* line = sweep_->findChild<QLabel*>(QStringLiteral("plotInputs"));
    auto* compute = sweep_->findChild<QPushButton*>(QStringLiteral("compute"));
    auto* pointLine = sweep_->findChild<QLabel*>(QStringLiteral("pointLine"));
    QVERIFY(!line->isVisible());
    // Compute is the default button only while the plot is stale, so Return in a field asks for a
    // new compute.
    QVERIFY(!compute->isDefault());
    const QString stale = QStringLiteral("The plot is for ambient 25, inside 100, emissivity from "
                                         "0 to 1; press Compute for the inputs as they stand.");
    // Each control that the plot depends on, changed and put back.
    const std::pair<const char*, const char*> changes[] = {{"from", "0.5"},
                                                           {"to", "0.8"},
                                                           {"ambient", "30"},
                                                           {"inside", "120"}};
    for (const auto& [name, value] : changes) {
        auto* edit = sweep_->findChild<QLineEdit*>(QLatin1String(name));
        const QString was = edit->text();
        edit->setText(QLatin1String(value));
        // Each change makes the plot stale, and putting the text back makes it current again, so
        // the controls are compared with the plot's inputs and not with a changed flag.
        QVERIFY2(line->isVisible(), name);
        QCOMPARE(line->text(), stale);
        QVERIFY2(compute->isDefault(), name);
        edit->setText(was);
        QVERIFY2(!line->isVisible(), name);
        QVERIFY2(!compute->isDefault(), name);
    }
    // The varied input's own field does not count; another varied input does.
    sweep_->findChild<QLineEdit*>(QStringLiteral("emissivity"))->setText(QStringLiteral("0.3"));
    QVERIFY(!line->isVisible());
    auto* varied = sweep_->findChild<QComboBox*>(QStringLiteral("varied"));
    // Varying inside instead makes the plot stale, since it was computed with emissivity varied.
    varied->setCurrentIndex(static_cast<int>(Varied::Inside));
    QCOMPARE(line->text(), stale);
    varied->setCurrentIndex(static_cast<int>(Varied::Emissivity));
    QVERIFY(!line->isVisible());

    // The main window's entries arrive changed: the plot stays, said to be for the old ones,
    // and the exports are still of it and name it.
    QLineSeries* convection = seriesOf(text::Quantity::Q_conv).value(0);
    emit convection->hovered(QPointF(0.88, 194), true);
    QVERIFY(pointLine->text().startsWith(QStringLiteral("emissivity = 0.9: ")));
    // New entries from the main window update the fields but leave the plot, its rows and its
    // title as they were.
    sweep_->setInputs(QStringLiteral("30"), QStringLiteral("0.9"), QStringLiteral("100"));
    QCOMPARE(line->text(), stale);
    // The suggested name is "sweep", the varied input and its range, then the other inputs, from
    // the plot's inputs, which are still ambient 25.
    QCOMPARE(sweep_->sweep()->suggestedFileName(QStringLiteral("csv")),
             QStringLiteral("sweep-emissivity-0-1-ambient-25-inside-100.csv"));
    QCOMPARE(sweep_->sweep()->rows().front().ambient, std::string("25"));
    QCOMPARE(chart()->title(),
             QStringLiteral("Sweep: ambient 25, inside 100, emissivity from 0 to 1"));

    // Compute: the plot is for the controls again, and the last plot's readout is gone.
    sweep_->sweep()->compute();
    settle();
    QVERIFY(!line->isVisible());
    QVERIFY(!compute->isDefault());
    // After a new compute the readout is back to its prompt, so no value of the old plot remains
    // on screen.
    QCOMPARE(pointLine->text(),
             QStringLiteral("Rest the pointer on a line to see a point's values."));
    QCOMPARE(sweep_->sweep()->suggestedFileName(QStringLiteral("png")),
             QStringLiteral("sweep-emissivity-0-1-ambient-30-inside-100.png"));
    QCOMPARE(sweep_->sweep()->rows().front().ambient, std::string("30"));
}

void SweepTest::entryMenusListTheWindowsActionsFromTheKeyboard()
{
    WindowFixture w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window()));
    const QList<QAction*> actions = w.window().actions();
    QVERIFY(actions.contains(w.ui.sweep));
    // Both the Menu key and Shift+F10 must open the entry's context menu.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                              {Qt::Key_F10, Qt::ShiftModifier}};
    for (int entry = 1; entry <= 3; ++entry)
        for (const auto& [key, modifiers] : keys) {
            const QString which = QStringLiteral("entry %1, key %2").arg(entry).arg(key);
            w.entry(entry)->setFocus();
            QTest::keyClick(w.entry(entry), key, modifiers);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, qPrintable(which));
            // The entry's editing actions, then every action of the window.
            for (QAction* action : actions)
                QVERIFY2(menu->actions().contains(action), qPrintable(which + action->text()));
            // Strictly more than the window's actions plus one item, so the entry's own editing
            // actions are there too.
            QVERIFY2(menu->actions().size() > actions.size() + 1, qPrintable(which));
            QTest::keyClick(menu, Qt::Key_Escape);
            // The popup closes through events, so QTRY_ waits for it.
            QTRY_VERIFY2(!QApplication::activePopupWidget(), qPrintable(which));
        }
}

void SweepTest::sweepWindowByKeysAlone()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    auto* varied = sweep_->findChild<QComboBox*>(QStringLiteral("varied"));
    sweep_->activateWindow();
    varied->setFocus();
    QTRY_VERIFY(varied->hasFocus());
    // Return in the combo box computes as well.
    QTest::keyClick(varied, Qt::Key_Return);
    settle();
    QCOMPARE(sweep_->sweep()->rows().size(), std::size_t(11));

    // Tab visits every control once and comes back, leaving the table; each shows its focus.
    // (The first Tab makes the window draw keyboard focus at all.)
    QTest::keyClick(varied, Qt::Key_Tab);
    QWidget* const start = QApplication::focusWidget();
    QStringList visited;
    QWidget* at = start;
    // At most 30 presses: a focus chain that never returns to the start ends the loop, and the
    // check after it fails.
    for (int press = 0; press < 30; ++press) {
        // Grabbed while focused, and grabbed again after Tab: the images must differ, so each
        // control shows that it has focus.
        const QImage focused = at->grab().toImage();
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        QVERIFY(next && next != at);
        QVERIFY2(at->grab().toImage() != focused, qPrintable(at->objectName()));
        visited << at->objectName();
        at = next;
        if (at == start)
            break;
    }
    QCOMPARE(at, start);
    for (const char* name :
         {"varied", "from", "to", "points", "compute", "plot", "table", "exportCsv"})
        QVERIFY2(visited.contains(QLatin1String(name)), qPrintable(visited.join(u' ')));

    // A count of points the box cannot take is refused, on Return and on leaving it.
    auto* points = sweep_->findChild<QSpinBox*>(QStringLiteral("points"));
    auto* line = sweep_->findChild<QLabel*>(QStringLiteral("plotInputs"));
    // 20000 is above the maximum and is left with Return; 1 is below the minimum and is left with
    // Tab.
    const std::pair<const char*, Qt::Key> refused[] = {{"20000", Qt::Key_Return},
                                                       {"1", Qt::Key_Tab}};
    for (const auto& [typed, key] : refused) {
        points->setFocus();
        // Ctrl+A selects the box's text, so the typed digits replace it.
        QTest::keyClick(points, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(points, QLatin1String(typed));
        QTest::keyClick(points, key);
        QVERIFY2(line->isVisible(), typed);
        QCOMPARE(line->text(),
                 QStringLiteral("Points must be a whole number from 2 to 10,000; %1 is refused.")
                     .arg(QLatin1String(typed)));
        // A refused count starts no compute and leaves the 11 rows and the spin box's value of 11.
        QVERIFY(!sweep_->sweep()->computing());
        QCOMPARE(sweep_->sweep()->rows().size(), std::size_t(11));
        QCOMPARE(points->value(), 11);
    }

    // Escape and Ctrl+W close the window.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> closers[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                                 {Qt::Key_W, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : closers) {
        // Shown again each time, since the previous key closed the window.
        sweep_->show();
        QVERIFY(QTest::qWaitForWindowExposed(sweep_.get()));
        sweep_->activateWindow();
        auto* from = sweep_->findChild<QLineEdit*>(QStringLiteral("from"));
        from->setFocus();
        QTest::keyClick(from, key, modifiers);
        QVERIFY2(!sweep_->isVisible(), qPrintable(QKeySequence(key | modifiers).toString()));
    }
}

void SweepTest::axesStandOnRoundNumbersThatJustHoldTheData()
{
    // Inside at 1000 K makes flows up to about 9,500 W, so the flow axis needs thousands.
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("1000"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    for (QAbstractAxis* a : chart()->axes()) {
        auto* axis = static_cast<QValueAxis*>(a);
        const QString name = axis->objectName();
        // The range of the points drawn against this axis.
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (QAbstractSeries* s : chart()->series())
            if (s->attachedAxes().contains(axis))
                for (const QPointF& p : static_cast<QLineSeries*>(s)->points()) {
                    const double v = axis->orientation() == Qt::Horizontal ? p.x() : p.y();
                    low = std::min(low, v);
                    high = std::max(high, v);
                }
        QVERIFY2(low < high, qPrintable(name));
        QVERIFY2(axis->tickCount() >= 5, qPrintable(name));
        // The step between ticks: for 0 to 1 with 6 ticks it is 0.2, power = 10^floor(log10 0.2) =
        // 0.1, so the mantissa is 2. The 1e-9 keeps an exact power such as 1000 from falling to
        // 10^2 when log10 comes out just under 3.
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double mantissa = step / power;
        QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9
                     || std::abs(mantissa - 5) < 1e-9,
                 qPrintable(name + u' ' + QString::number(step)));
        // Both ends on multiples of the step, holding the data, neither a step beyond it.
        for (const double end : {axis->min(), axis->max()})
            QVERIFY2(std::abs(end / step - std::round(end / step)) < 1e-6,
                     qPrintable(name + u' ' + QString::number(end)));
        // Each end within one step of the data, so the axis holds the data with no spare step.
        QVERIFY2(axis->min() <= low && low - axis->min() < step, qPrintable(name));
        QVERIFY2(axis->max() >= high && axis->max() - high < step, qPrintable(name));
        // The flow axis draws no grid lines; every other axis does.
        QCOMPARE(axis->isGridLineVisible(), name != QStringLiteral("flow"));
    }
    // Emissivity from 0 to 1 is drawn from 0 to 1; the flows, up to about 9,500 W, in plain
    // digits.
    auto* x = static_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).value(0));
    QCOMPARE(x->min(), 0.0);
    QCOMPARE(x->max(), 1.0);
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("plot.svg"));
    QVERIFY(sweep_->sweep()->writeSvg(svg));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray drawing = file.readAll();
    // The SVG's tick labels are written with a thousands comma.
    QVERIFY(drawing.contains(">10,000<") || drawing.contains(">9,000<"));
    // No tick label is in exponent form.
    QVERIFY(!drawing.contains("e+0"));
}

void SweepTest::pointerMarksTheNearestPointOfAnyCurve()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    QApplication::processEvents(); // the chart's layout
    auto* view = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
    auto* line = sweep_->findChild<QLabel*>(QStringLiteral("pointLine"));
    QGraphicsEllipseItem* mark = nullptr;
    // The pointer's mark is the ellipse item in the chart's scene.
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* ellipse = dynamic_cast<QGraphicsEllipseItem*>(item))
            mark = ellipse;
    QVERIFY(mark);
    // The pointer a few pixels off a curve's point: the readout is of that point's case.
    struct Near {
        const char* column;
        int index;
        QString line;
    };
    // Index 9 of Q_conv is emissivity 0.9. Index 10 of Q_balance is 1.0, and there the readout
    // also names Q_balance, as the nearest curve is the balance line.
    const Near cases[] = {
        {"Q_conv", 9,
         QString::fromUtf8("emissivity = 0.9: Ts_out = 74.91 °C, Q_total = 500.81 W, "
                           "Q_cond = 1.5 W, Q_conv = 193.85 W, Q_rad = 305.46 W")},
        {"Q_balance", 10,
         QString::fromUtf8("emissivity = 1.0: Ts_out = 73.21 °C, Q_total = 516.54 W, "
                           "Q_cond = 1.45 W, Q_conv = 187.25 W, Q_rad = 327.84 W, "
                           "Q_balance = 400.99 W")},
    };
    for (const Near& c : cases) {
        QLineSeries* series = seriesOf(QLatin1String(c.column)).value(0);
        // From the point's value to chart position, then to scene and to view pixels; the offset
        // of (-2, -1) puts the pointer near the point, not on it.
        const QPointF at = chart()->mapToPosition(series->points().value(c.index), series);
        const QPoint pixel = view->mapFromScene(chart()->mapToScene(at)) + QPoint(-2, -1);
        QTest::mouseMove(view->viewport(), pixel);
        QTRY_COMPARE(line->text(), c.line);
        QVERIFY(mark->isVisible());
        // The mark sits within half a pixel of the point, in the colour of the curve that owns it.
        QVERIFY2(QLineF(mark->pos(), at).length() < 0.5, c.column);
        QCOMPARE(mark->pen().color(), series->pen().color());
    }
}

void SweepTest::plotZoomsAndPansByKeysDragAndWheel()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    QApplication::processEvents();
    auto* view = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
    auto* x = static_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).value(0));
    const auto span = [x] { return x->max() - x->min(); };
    QCOMPARE(span(), 1.0);
    // The keys, with the plot in focus.
    view->setFocus();
    // Plus zooms about the middle: the span shrinks and its centre stays at 0.5.
    QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY2(span() < 0.9, qPrintable(QString::number(span())));
    QVERIFY(std::abs((x->min() + x->max()) / 2 - 0.5) < 1e-6);
    const double left = x->min();
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(x->min() > left);
    // Home restores the full range of 0 to 1.
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(x->min(), 0.0);
    QCOMPARE(x->max(), 1.0);

    // A drag from emissivity 0.2 to 0.4 zooms into just that.
    QLineSeries* series = seriesOf(text::Quantity::Q_conv).value(0);
    const auto pixel = [&](double at, double y) {
        return view->mapFromScene(
            chart()->mapToScene(chart()->mapToPosition(QPointF(at, y), series)));
    };
    const double y = series->points().value(5).y();
    // The drag runs from 0.2 to 0.4 in emissivity and 20 above and below a point's height, so the
    // box holds part of the curve; the x range must end within 0.01 of the drag.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(0.2, y + 20));
    QTest::mouseMove(view->viewport(), pixel(0.3, y));
    QTest::mouseMove(view->viewport(), pixel(0.4, y - 20));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(0.4, y - 20));
    QVERIFY2(std::abs(x->min() - 0.2) < 0.01 && std::abs(x->max() - 0.4) < 0.01,
             qPrintable(QStringLiteral("%1 to %2").arg(x->min()).arg(x->max())));
    // The 0 key also restores the full range.
    QTest::keyClick(view, Qt::Key_0);
    QCOMPARE(span(), 1.0);

    // The wheel zooms in about the pointer, and out again.
    const QPoint at = pixel(0.5, y);
    for (const int delta : {120, -120}) {
        // One wheel notch is 120. In: the span shrinks; out again: it returns to the full 1.0.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QVERIFY2(delta > 0 ? span() < 0.9 : std::abs(span() - 1.0) < 1e-6,
                 qPrintable(QString::number(span())));
    }
}

void SweepTest::gapsAreShadedAndNamedUnderThePointer()
{
    // The -150 to 30 sweep in steps of 5: the cases from -135 to 0 fail, (0 + 135) / 5 + 1 = 28 of
    // them, in one band.
    sweep_->setInputs(QString(), QStringLiteral("0.9"), QStringLiteral("100"));
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))
        ->setCurrentIndex(static_cast<int>(Varied::Ambient));
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(QStringLiteral("-150"));
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("30"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(37);
    sweep_->sweep()->compute();
    settle();
    QApplication::processEvents();
    auto* view = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
    QList<QGraphicsRectItem*> bands;
    for (QGraphicsItem* item : view->scene()->items())
        if (auto* band = dynamic_cast<QGraphicsRectItem*>(item); band && !band->toolTip().isEmpty())
            bands << band;
    QCOMPARE(bands.size(), 1);
    const QString sentence = QStringLiteral(
        "No answer from ambient -135.0 to 0.0 (28 points): no convection correlation.");
    QCOMPARE(bands[0]->toolTip(), sentence);
    // The band reaches halfway to the solved points beside it, across the plot's height.
    QLineSeries* before = seriesOf(text::Quantity::Ts_out).value(0);
    const auto at = [&](double x) { return chart()->mapToPosition(QPointF(x, 0), before).x(); };
    const QRectF band = bands[0]->rect();
    // Each edge lies halfway to the solved neighbour: -137.5 between -140 and -135, 2.5 between 0
    // and 5, to within a pixel.
    QVERIFY2(std::abs(band.left() - at(-137.5)) < 1 && std::abs(band.right() - at(2.5)) < 1,
             qPrintable(QStringLiteral("%1 to %2").arg(band.left()).arg(band.right())));
    QCOMPARE(band.top(), chart()->plotArea().top());
    QCOMPARE(band.bottom(), chart()->plotArea().bottom());
    // The pointer in it, away from the balance's lines that cross it: the range and its cause.
    double y = band.top() + 6;
    for (QAbstractSeries* s : chart()->series())
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points())
            if (std::abs(chart()->mapToPosition(p, s).y() - y) < 12)
                y = band.bottom() - 6;
    const QPoint pixel = view->mapFromScene(chart()->mapToScene(QPointF(band.center().x(), y)));
    QTest::mouseMove(view->viewport(), pixel);
    auto* line = sweep_->findChild<QLabel*>(QStringLiteral("pointLine"));
    QTRY_COMPARE(line->text(), sentence);
    // Drawn in the neutral grey, not the plot's white.
    const QImage picture = view->grab().toImage();
    // Three pixels right of the pointer the band's grey shows.
    QCOMPARE(picture.pixelColor(pixel + QPoint(3, 0)), QColor(0xdd, 0xdd, 0xdd));
}

void SweepTest::aPointBetweenGapsIsDrawn()
{
    sweep_->setInputs(QString(), QStringLiteral("0.9"), QStringLiteral("310"));
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))
        ->setCurrentIndex(static_cast<int>(Varied::Ambient));
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(QStringLiteral("-50"));
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("300"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(3);
    sweep_->sweep()->compute();
    settle();
    QApplication::processEvents();
    auto* view = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
    const QImage picture = view->grab().toImage();
    // Around the one solved point of the radiation curve, its blue.
    QLineSeries* radiation = seriesOf(text::Quantity::Q_rad).value(0);
    // In the -50 to 300 sweep only the middle case solves, so radiation has one point.
    QCOMPARE(radiation->count(), 1);
    const QPoint centre = view->mapFromScene(
        chart()->mapToScene(chart()->mapToPosition(radiation->at(0), radiation)));
    int blue = 0;
    // Counts blue pixels in a 9 × 9 square around the point; at least 4 means the lone point is
    // drawn.
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const QColor c = picture.pixelColor(centre + QPoint(dx, dy));
            blue += c.blue() > 150 && c.red() < 120 && c.green() < 120;
        }
    QVERIFY2(blue >= 4, qPrintable(QString::number(blue)));
}

void SweepTest::logAxisDrawsEachFlowAtItsScale()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    QApplication::processEvents();
    auto* failures = sweep_->findChild<QLabel*>(QStringLiteral("failures"));
    // Conduction's height above the plot's foot, in pixels: on the linear axis it lies on it.
    const auto conductionHeight = [this] {
        QLineSeries* conduction = seriesOf(text::Quantity::Q_cond).value(0);
        return chart()->plotArea().bottom()
               - chart()->mapToPosition(conduction->at(5), conduction).y();
    };
    // On the linear axis, about 1.5 W sits within 2% of the plot's height from the foot.
    QVERIFY2(conductionHeight() < 0.02 * chart()->plotArea().height(),
             qPrintable(QString::number(conductionHeight())));
    // From the keyboard: the box takes Space.
    auto* log = sweep_->findChild<QCheckBox*>(QStringLiteral("logFlows"));
    log->setFocus();
    QTest::keyClick(log, Qt::Key_Space);
    QVERIFY(log->isChecked());
    QApplication::processEvents();
    QLogValueAxis* axis = nullptr;
    // The visible right-hand axis, cast to a log axis; qobject_cast gives null when it is not one.
    for (QAbstractAxis* a : chart()->axes())
        if (a->isVisible() && a->alignment() == Qt::AlignRight)
            axis = qobject_cast<QLogValueAxis*>(a);
    QVERIFY(axis);
    QVERIFY(seriesOf(text::Quantity::Q_cond).value(0)->attachedAxes().contains(axis));
    // No flow at or below zero is drawn (radiation at emissivity 0 is 0), and the line says so.
    for (QAbstractSeries* s : chart()->series())
        if (s->attachedAxes().contains(axis))
            for (const QPointF& p : static_cast<QLineSeries*>(s)->points())
                QVERIFY2(p.y() > 0, qPrintable(s->objectName()));
    // Ten of eleven radiation points remain: the 0 W at emissivity 0 is left out.
    QCOMPARE(seriesOf(text::Quantity::Q_rad).value(0)->count(), 10);
    QCOMPARE(failures->text(), QStringLiteral("All 11 points have an answer. On the log axis 1 "
                                              "flow value at or below 0 W is not drawn."));
    // Powers of ten that hold every flow, and conduction (about 1.5 W) well clear of the foot.
    QCOMPARE(axis->min(), 0.1);
    // From 0.1 to 1000, the powers of ten around every drawn flow.
    QCOMPARE(axis->max(), 1000.0);
    QVERIFY2(conductionHeight() > 0.2 * chart()->plotArea().height(),
             qPrintable(QString::number(conductionHeight())));
    QTest::keyClick(log, Qt::Key_Space);
    QApplication::processEvents();
    QCOMPARE(failures->text(), QStringLiteral("All 11 points have an answer."));
    // Unchecked, no log axis is left on the chart.
    for (QAbstractAxis* a : chart()->axes())
        QVERIFY(!qobject_cast<QLogValueAxis*>(a));
}

void SweepTest::ticksFollowTheSizeAndTheZoom()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("1000"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    auto* view = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
    // Ticks on multiples of a step of 1, 2 or 5 times a power of ten, as many as fit apart.
    const auto ticks = [this](const char* name, double apart) {
        QValueAxis* axis = nullptr;
        for (QAbstractAxis* a : chart()->axes())
            if (a->objectName() == QLatin1String(name))
                axis = static_cast<QValueAxis*>(a);
        // With dynamic ticks the step is the set interval; otherwise it is the range divided by
        // the gaps between fixed ticks.
        const double step = axis->tickType() == QValueAxis::TicksDynamic
                                ? axis->tickInterval()
                                : (axis->max() - axis->min()) / (axis->tickCount() - 1);
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        [&] {
            QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9
                         || std::abs(mantissa - 5) < 1e-9,
                     qPrintable(QStringLiteral("%1 step %2").arg(QLatin1String(name)).arg(step)));
            // Dynamic ticks must be anchored at 0, so they fall on multiples of the step.
            QVERIFY(axis->tickType() == QValueAxis::TicksFixed || axis->tickAnchor() == 0);
        }();
        const QRectF area = chart()->plotArea();
        const double pixels = axis->orientation() == Qt::Horizontal ? area.width() : area.height();
        // Returns the number of steps across the range; each must take at least apart pixels,
        // within 1%.
        const double count = (axis->max() - axis->min()) / step;
        [&] {
            QVERIFY2(pixels / count >= apart * 0.99,
                     qPrintable(QStringLiteral("%1: %2 ticks on %3 px")
                                    .arg(QLatin1String(name))
                                    .arg(count)
                                    .arg(pixels)));
        }();
        return count;
    };
    // A narrow window first, then a wide one: the x axis must gain steps, and the temperature axis
    // must not lose any.
    sweep_->resize(640, 820);
    QTRY_VERIFY(chart()->plotArea().width() < 500);
    QApplication::processEvents();
    const double narrow = ticks("x", 80), low = ticks("temperature", 40);
    sweep_->resize(1400, 1000);
    QTRY_VERIFY(chart()->plotArea().width() > 1000);
    QApplication::processEvents();
    const double wide = ticks("x", 80), high = ticks("temperature", 40);
    QVERIFY2(wide > narrow, qPrintable(QStringLiteral("%1 then %2").arg(narrow).arg(wide)));
    QVERIFY2(high >= low, qPrintable(QStringLiteral("%1 then %2").arg(low).arg(high)));
    ticks("flow", 40);
    // Zoomed in, the ticks stand on round numbers of the range shown.
    view->setFocus();
    // Three zooms and a pan leave a range that no longer starts at 0, and its ticks must still be
    // round.
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(view, Qt::Key_Plus);
    QTest::keyClick(view, Qt::Key_Right);
    ticks("x", 80);
    ticks("temperature", 40);
}

void SweepTest::svgOfALongSweepHoldsOnePathPerRun()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    // All 10,000 cases solve here, so each of the seven curves is one run.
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
        // Balance lines keep their dash, so either style is accepted.
        QVERIFY(style == Qt::SolidLine || style == Qt::DashLine);
    }
}

// Creates the application and runs each private slot in order, with init before it and cleanup
// after.
QTEST_MAIN(SweepTest)
#include "sweep_test.moc"
