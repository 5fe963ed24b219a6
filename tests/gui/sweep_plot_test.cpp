/*
 * Checks the sweep's chart after computing through the window's widgets: colours and pens of the
 * curves, legend toggling, axis ranges and tick steps, the hover readout and marker, zoom and pan,
 * shaded gaps where points have no answer, and the log axis for flows. Each slot sets the inputs,
 * calls compute() and settle(), and then reads the series through the fixture's seriesOf and
 * chart(). Where a test maps data to pixels it first calls processEvents so the chart's layout is
 * done. Several slots grab the view's image and test pixel colours.
 */
#include "sweep_fixture.h"

// The sweep's plot: its curves, legend, axes and gaps, the pointer's readout, and zooming.
class SweepPlotTest : public QObject, public SweepFixture {
    Q_OBJECT

private slots:
    // A fresh window before each slot and closed after it.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
    void balanceLinesAreDashedInTheirResultsColours();
    void everyQuantityHasTheColourOfItsWayOfLosingHeat();
    void legendEntryHidesAndShowsItsCurve();
    void hoveringShowsTheNearestPointsValues();
    void axesStandOnRoundNumbersThatJustHoldTheData();
    void pointerMarksTheNearestPointOfAnyCurve();
    void plotZoomsAndPansByKeysDragAndWheel();
    void gapsAreShadedAndNamedUnderThePointer();
    void aPointBetweenGapsIsDrawn();
    void logAxisDrawsEachFlowAtItsScale();
    void ticksFollowTheSizeAndTheZoom();
};

// With 2 points emissivity takes only the ends 0 and 1. Each balance curve must match its result's
// colour, and the total must be wider than conduction.
void SweepPlotTest::balanceLinesAreDashedInTheirResultsColours()
{
    // The enum's value is used as the combo box index, so its order must match the box's items.
    sweep_->findChild<QComboBox*>(QStringLiteral("varied"))
        ->setCurrentIndex(static_cast<int>(Varied::Emissivity));
    sweep_->findChild<QLineEdit*>(QStringLiteral("from"))->setText(QStringLiteral("0"));
    sweep_->findChild<QLineEdit*>(QStringLiteral("to"))->setText(QStringLiteral("1"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(2);
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->sweep()->compute();
    settle();
    // Where the balance closes at emissivity 0 and 1, and the heat through the wall there.
    const auto pointsOf = [this](const char* column) {
        QStringList points;
        for (const QPointF& p : seriesOf(QLatin1String(column)).value(0)->points())
            points << pointText(p.x(), p.y());
        return points;
    };
    QCOMPARE(pointsOf("Ts_balance"), (QStringList{"0.0 75.43", "1.0 59.9"}));
    QCOMPARE(pointsOf("Q_balance"), (QStringList{"0.0 245.71", "1.0 400.99"}));
    QCOMPARE(seriesOf(QStringLiteral("Ts_balance")).value(0)->pen().color(),
             seriesOf(QStringLiteral("Ts_out")).value(0)->pen().color());
    QCOMPARE(seriesOf(QStringLiteral("Q_balance")).value(0)->pen().color(),
             seriesOf(QStringLiteral("Q_total")).value(0)->pen().color());
    // The total stands apart from conduction, the curve nearest it in colour, by its width.
    QVERIFY(seriesOf(QStringLiteral("Q_total")).value(0)->pen().widthF()
            > seriesOf(QStringLiteral("Q_cond")).value(0)->pen().widthF());
}

// Ambient from -150 to 30 in 37 points, a step of 5. The same inputs give a run without an answer
// in gapsAreShadedAndNamedUnderThePointer, so Ts_out is drawn as two series, one each side of it.
void SweepPlotTest::legendEntryHidesAndShowsItsCurve()
{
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
    // Emitting a marker's clicked signal runs the chart's handler as a mouse click would. Only
    // visible markers with that label are clicked.
    const auto click = [this](const QString& label) {
        for (QLegendMarker* marker : chart()->legend()->markers())
            if (marker->isVisible() && marker->label() == label)
                emit marker->clicked();
    };
    QCOMPARE(visible(QStringLiteral("Ts_out")), (QList<bool>{true, true}));
    click(QStringLiteral("Ts_out (°C)"));
    QCOMPARE(visible(QStringLiteral("Ts_out")), (QList<bool>{false, false}));
    // Hiding Ts_out leaves its balance curve shown: each legend entry acts on its own column.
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
    const double allFlows = flow->max() - flow->min();
    for (const char* label : {"Q_total (W)", "Q_conv (W)", "Q_rad (W)"})
        click(QLatin1String(label));
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (QLineSeries* series : seriesOf(text::Quantity::Q_cond))
        for (const QPointF& p : series->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    QVERIFY(flow->min() <= low && flow->max() >= high);
    // Once the larger flows are hidden, the axis spans less than twice conduction's own spread and
    // less than a tenth of the span it had with every flow shown.
    QVERIFY2(flow->max() - flow->min() < 2 * (high - low)
                 && flow->max() - flow->min() < allFlows / 10,
             qPrintable(QStringLiteral("%1 to %2 for %3 to %4")
                            .arg(flow->min())
                            .arg(flow->max())
                            .arg(low)
                            .arg(high)));
}

void SweepPlotTest::hoveringShowsTheNearestPointsValues()
{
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

// For each axis, the tick step must be 1, 2 or 5 times a power of ten, with both ends on multiples
// of it, holding the data and less than one step beyond it.
void SweepPlotTest::axesStandOnRoundNumbersThatJustHoldTheData()
{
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
        // For example, 0 to 1 with 6 ticks gives a step of 0.2.
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        // The 1e-9 stops a log10 that comes out just under a whole number, such as for a step of
        // 1000, from dropping a decade. For a step of 0.2, log10 is -0.699, the power is 0.1 and
        // the mantissa is 2.
        const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        const double mantissa = step / power;
        QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9
                     || std::abs(mantissa - 5) < 1e-9,
                 qPrintable(name + u' ' + QString::number(step)));
        // Both ends on multiples of the step, holding the data, neither a step beyond it.
        for (const double end : {axis->min(), axis->max()})
            QVERIFY2(std::abs(end / step - std::round(end / step)) < 1e-6,
                     qPrintable(name + u' ' + QString::number(end)));
        QVERIFY2(axis->min() <= low && low - axis->min() < step, qPrintable(name));
        QVERIFY2(axis->max() >= high && axis->max() - high < step, qPrintable(name));
        // Grid lines are drawn for every axis but flow.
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
    // Flow tick labels are written with a thousands separator, and none in exponent form.
    QVERIFY(drawing.contains(">10,000<") || drawing.contains(">9,000<"));
    QVERIFY(!drawing.contains("e+0"));
}

// Moving the pointer near a point of any curve shows that case's readout and puts the marker on
// the point in the curve's colour.
void SweepPlotTest::pointerMarksTheNearestPointOfAnyCurve()
{
    sweep_->setInputs(QStringLiteral("25"), QString(), QStringLiteral("100"));
    sweep_->findChild<QSpinBox*>(QStringLiteral("points"))->setValue(11);
    sweep_->sweep()->compute();
    settle();
    QApplication::processEvents(); // the chart's layout
    auto* view = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
    auto* line = sweep_->findChild<QLabel*>(QStringLiteral("pointLine"));
    // Takes the last ellipse item in the scene as the marker.
    QGraphicsEllipseItem* mark = nullptr;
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
    // Index 9 of 11 points is emissivity 0.9 and index 10 is 1.0. The readout near a balance curve
    // also lists Q_balance.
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
        // Data, then chart position, then scene, then view pixel, offset by (-2, -1) so the
        // pointer is off the point itself.
        const QPointF at = chart()->mapToPosition(series->points().value(c.index), series);
        const QPoint pixel = view->mapFromScene(chart()->mapToScene(at)) + QPoint(-2, -1);
        QTest::mouseMove(view->viewport(), pixel);
        // The hover is handled through events, so the label is polled until it changes.
        QTRY_COMPARE(line->text(), c.line);
        QVERIFY(mark->isVisible());
        // The marker must sit within half a pixel of the point's chart position.
        QVERIFY2(QLineF(mark->pos(), at).length() < 0.5, c.column);
        QCOMPARE(mark->pen().color(), series->pen().color());
    }
}

void SweepPlotTest::plotZoomsAndPansByKeysDragAndWheel()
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
    // Plus zooms about the middle, keeping the centre at 0.5. Right then pans, and Home returns to
    // 0 to 1.
    QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY2(span() < 0.9, qPrintable(QString::number(span())));
    QVERIFY(std::abs((x->min() + x->max()) / 2 - 0.5) < 1e-6);
    const double left = x->min();
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(x->min() > left);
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
    // The drag runs from 0.2 to 0.4 across and 40 units down through a midpoint, and must zoom x
    // to about 0.2 to 0.4.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pixel(0.2, y + 20));
    QTest::mouseMove(view->viewport(), pixel(0.3, y));
    QTest::mouseMove(view->viewport(), pixel(0.4, y - 20));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pixel(0.4, y - 20));
    QVERIFY2(std::abs(x->min() - 0.2) < 0.01 && std::abs(x->max() - 0.4) < 0.01,
             qPrintable(QStringLiteral("%1 to %2").arg(x->min()).arg(x->max())));
    // The 0 key also restores the full span of 1.
    QTest::keyClick(view, Qt::Key_0);
    QCOMPARE(span(), 1.0);

    // The wheel zooms in about the pointer, and out again.
    const QPoint at = pixel(0.5, y);
    for (const int delta : {120, -120}) {
        // An angle delta of 120 is one wheel notch. A positive delta must zoom in, and the
        // negative one that follows must bring the span back to 1.
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QVERIFY2(delta > 0 ? span() < 0.9 : std::abs(span() - 1.0) < 1e-6,
                 qPrintable(QString::number(span())));
    }
}

void SweepPlotTest::gapsAreShadedAndNamedUnderThePointer()
{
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
    // Steps of 5 from -135 to 0 make (0 + 135) / 5 + 1 = 28 points.
    const QString sentence = QStringLiteral(
        "No answer from ambient -135.0 to 0.0 (28 points): no convection correlation.");
    QCOMPARE(bands[0]->toolTip(), sentence);
    // The band reaches halfway to the solved points beside it, across the plot's height.
    QLineSeries* before = seriesOf(text::Quantity::Ts_out).value(0);
    const auto at = [&](double x) { return chart()->mapToPosition(QPointF(x, 0), before).x(); };
    const QRectF band = bands[0]->rect();
    // The neighbouring solved points are -140 and -135 on one side and 0 and 5 on the other, so
    // the band runs from -137.5 to 2.5.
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
    // The pixel 3 px right of the pointer, inside the band, must be the grey dddddd.
    QCOMPARE(picture.pixelColor(pixel + QPoint(3, 0)), QColor(0xdd, 0xdd, 0xdd));
}

// Ambient -50, 125 and 300. The radiation curve has one solved point, with no neighbour to join a
// line to, and at least 4 of the 81 pixels around it must be strongly blue.
void SweepPlotTest::aPointBetweenGapsIsDrawn()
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
    QCOMPARE(radiation->count(), 1);
    const QPoint centre = view->mapFromScene(
        chart()->mapToScene(chart()->mapToPosition(radiation->at(0), radiation)));
    int blue = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const QColor c = picture.pixelColor(centre + QPoint(dx, dy));
            blue += c.blue() > 150 && c.red() < 120 && c.green() < 120;
        }
    QVERIFY2(blue >= 4, qPrintable(QString::number(blue)));
}

void SweepPlotTest::logAxisDrawsEachFlowAtItsScale()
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
    QVERIFY2(conductionHeight() < 0.02 * chart()->plotArea().height(),
             qPrintable(QString::number(conductionHeight())));
    // From the keyboard: the box takes Space.
    auto* log = sweep_->findChild<QCheckBox*>(QStringLiteral("logFlows"));
    log->setFocus();
    QTest::keyClick(log, Qt::Key_Space);
    QVERIFY(log->isChecked());
    QApplication::processEvents();
    QLogValueAxis* axis = nullptr;
    // Keeps the last visible right-aligned axis; qobject_cast yields null unless it is a log axis.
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
    // 10 of 11 points, since radiation at emissivity 0 is 0 and cannot go on a log axis.
    QCOMPARE(seriesOf(text::Quantity::Q_rad).value(0)->count(), 10);
    QCOMPARE(failures->text(), QStringLiteral("All 11 points have an answer. On the log axis 1 "
                                              "flow value at or below 0 W is not drawn."));
    // Powers of ten that hold every flow, and conduction (about 1.5 W) well clear of the foot.
    QCOMPARE(axis->min(), 0.1);
    QCOMPARE(axis->max(), 1000.0);
    // Each decade is labelled: ink beside the axis at the height of every power of ten.
    {
        auto* view = sweep_->findChild<QChartView*>(QStringLiteral("plot"));
        const QImage picture = view->grab().toImage();
        QLineSeries* conduction = seriesOf(text::Quantity::Q_cond).value(0);
        const QRectF area = chart()->plotArea();
        // Checks 0.1, 1, 10, 100 and 1000, then stops at 10,000. Ink is any pixel darker than
        // mid-grey from 8 to 39 px right of the plot, within 4 px of the tick's height.
        for (double power = 0.1; power < 2000; power *= 10) {
            const QPointF at = view->mapFromScene(
                chart()->mapToPosition(QPointF(0, power), conduction));
            int ink = 0;
            for (int x = int(area.right()) + 8; x < int(area.right()) + 40; ++x)
                for (int y = int(at.y()) - 4; y <= int(at.y()) + 4; ++y)
                    ink += qGray(picture.pixel(x, y)) < 128;
            QVERIFY2(ink > 0, qPrintable(QString::number(power)));
        }
    }
    QVERIFY2(conductionHeight() > 0.2 * chart()->plotArea().height(),
             qPrintable(QString::number(conductionHeight())));
    // Space again unchecks the box, which drops the log sentence and every log axis.
    QTest::keyClick(log, Qt::Key_Space);
    QApplication::processEvents();
    QCOMPARE(failures->text(), QStringLiteral("All 11 points have an answer."));
    for (QAbstractAxis* a : chart()->axes())
        QVERIFY(!qobject_cast<QLogValueAxis*>(a));
}

// Tick steps stay round and spaced by at least 80 px across and 40 px up. Widening the window
// gives more x ticks, and the rule still holds after zooming and panning.
void SweepPlotTest::ticksFollowTheSizeAndTheZoom()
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
        // A dynamic axis gives its interval directly. A fixed one gives it as range / (ticks - 1).
        const double step = axis->tickType() == QValueAxis::TicksDynamic
                                ? axis->tickInterval()
                                : (axis->max() - axis->min()) / (axis->tickCount() - 1);
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        // QVERIFY returns void on failure, so it sits in a lambda called on the spot. The outer
        // lambda must return a count.
        [&] {
            QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9
                         || std::abs(mantissa - 5) < 1e-9,
                     qPrintable(QStringLiteral("%1 step %2").arg(QLatin1String(name)).arg(step)));
            // Dynamic ticks anchored at 0 fall on multiples of the step.
            QVERIFY(axis->tickType() == QValueAxis::TicksFixed || axis->tickAnchor() == 0);
        }();
        const QRectF area = chart()->plotArea();
        const double pixels = axis->orientation() == Qt::Horizontal ? area.width() : area.height();
        // The number of intervals shown. Each must be at least the minimum apart, with 1% allowed.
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
    sweep_->resize(640, 820);
    // Resizing reaches the chart's layout later, so the width is polled.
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
    // Three zooms and a pan, after which the ticks must still be round.
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(view, Qt::Key_Plus);
    QTest::keyClick(view, Qt::Key_Right);
    ticks("x", 80);
    ticks("temperature", 40);
}

// Each share and heat transfer coefficient takes the colour of its own way of losing heat: red
// conduction, green convection, blue radiation.
void SweepPlotTest::everyQuantityHasTheColourOfItsWayOfLosingHeat()
{
    using text::Quantity;
    const QColor brown(0x5c, 0x33, 0x17);
    const std::pair<Quantity, QColor> colours[] = {
        {Quantity::Ts_out, Qt::black},
        {Quantity::Q_total, brown},
        {Quantity::Q_cond, Qt::red},
        {Quantity::Q_conv, QColor("green")},
        {Quantity::Q_rad, Qt::blue},
        {Quantity::share_cond, Qt::red},
        {Quantity::share_conv, QColor("green")},
        {Quantity::share_rad, Qt::blue},
        {Quantity::h_nc, QColor("green")},
        {Quantity::h_rad, Qt::blue},
    };
    for (const auto& [q, colour] : colours)
        QCOMPARE(sweep::curveColour(q), colour);
}

// Supplies main with a QApplication. The .moc include is needed for the Q_OBJECT class in this
// .cpp.
QTEST_MAIN(SweepPlotTest)
#include "sweep_plot_test.moc"
