#include "sweep/sweep_chart.h"

#include "rows/balance_row.h"
#include "rows/case_row.h"
#include "studies/ticks.h"
#include "text/names.h"

#include <QChart>
#include <QColor>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QLogValueAxis>
#include <QPen>
#include <QPointF>
#include <QValueAxis>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace sweep {

namespace {

using text::Quantity;

// "Q_conv (W)": the batch column and the unit.
QString curveName(std::string_view column, std::string_view unit)
{
    return QString::fromUtf8(column) + QStringLiteral(" (") + QString::fromUtf8(unit) + u')';
}

// One curve of the plot: a result of the solved cases, or a figure of the balance.
struct Curve {
    std::string_view column;
    QString name;
    QColor colour;
    bool dashed;
    bool temperature; // on the left axis; the flows are on the right
    std::function<std::optional<double>(std::size_t row)> value;
};

// The solid curves of the results, each row's value of `q` from `value`.
void addResults(std::vector<Curve>& all,
                const std::function<std::optional<double>(std::size_t, std::size_t)>& value)
{
    for (const Quantity q : plotted) {
        const text::ResultField& field = text::resultField(q);
        const std::size_t k = static_cast<std::size_t>(q);
        all.push_back({field.column, curveName(field.column, field.unit), curveColour(q), false,
                       q == Quantity::Ts_out, [k, value](std::size_t i) { return value(i, k); }});
    }
}

std::vector<Curve> curves(const std::vector<rows::CaseRow>& rows)
{
    std::vector<Curve> all;
    addResults(all, [&rows](std::size_t i, std::size_t k) {
        const rows::CaseRow& row = rows[i];
        return row.solved ? std::optional(row.values[k].value()) : std::nullopt;
    });
    for (const text::CheckQuantity q : plottedBalance) {
        const text::CheckField& field = text::checkFields[static_cast<std::size_t>(q)];
        const bool temperature = q == text::CheckQuantity::Ts_balance;
        const std::size_t k = static_cast<std::size_t>(q);
        all.push_back({field.column, curveName(field.column, field.unit),
                       curveColour(temperature ? Quantity::Ts_out : Quantity::Q_total), true,
                       temperature, [k, &rows](std::size_t i) {
                           const auto& v = rows[i].checkValues[k];
                           return v ? std::optional(v->value()) : std::nullopt;
                       }});
    }
    return all;
}

// At the balance the results are the balance answer's, and there is no second answer to dash.
std::vector<Curve> curves(const std::vector<rows::BalanceRow>& rows)
{
    std::vector<Curve> all;
    addResults(all, [&rows](std::size_t i, std::size_t k) {
        const rows::BalanceRow& row = rows[i];
        return row.answered ? std::optional(row.values[k].value()) : std::nullopt;
    });
    return all;
}

QAbstractAxis* anyAxis(const QChart& chart, const char* name)
{
    for (QAbstractAxis* a : chart.axes())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

QValueAxis* axis(const QChart& chart, const char* name)
{
    return static_cast<QValueAxis*>(anyAxis(chart, name));
}

// The log axis of the flows; null while they are on the linear one.
QLogValueAxis* logAxis(const QChart& chart)
{
    return static_cast<QLogValueAxis*>(anyAxis(chart, "flowLog"));
}

// Puts the log axis on the chart, or takes it off: an axis on the chart is one it draws.
QLogValueAxis* useLogAxis(QChart& chart, bool use)
{
    QLogValueAxis* log = logAxis(chart);
    if (!use && log) {
        chart.removeAxis(log);
        delete log;
        return nullptr;
    }
    if (!use || log)
        return log;
    log = new QLogValueAxis(&chart);
    log->setObjectName(QStringLiteral("flowLog"));
    log->setTitleText(QStringLiteral("heat flow (W), log scale"));
    log->setBase(10);
    log->setMinorTickCount(8);
    // One grid across the plot, the left axis' (as on the linear axis).
    log->setGridLineVisible(false);
    log->setMinorGridLineVisible(false);
    chart.addAxis(log, Qt::AlignRight);
    return log;
}

// The pixels an axis spans, and how far apart its ticks stand at least: labels across are
// wider than labels up.
double axisPixels(const QChart& chart, const QAbstractAxis& a)
{
    const QRectF area = chart.plotArea().isEmpty() ? QRectF(QPointF(), chart.size())
                                                   : chart.plotArea();
    return a.orientation() == Qt::Horizontal ? area.width() : area.height();
}

int tickApart(const QAbstractAxis& a)
{
    return a.orientation() == Qt::Horizontal ? 80 : 40;
}

// Ticks on the multiples of a round step, as many as the axis' length in pixels allows, for the
// range it shows now: after a fit, a zoom, a pan or a resize alike. Labels are written with the
// step's decimals.
void retick(const QChart& chart, QValueAxis& a)
{
    const double span = a.max() - a.min();
    if (!(span > 0))
        return;
    const int most = studies::tickIntervals(axisPixels(chart, a), tickApart(a));
    const double step = studies::roundStep(span, most);
    a.setTickType(QValueAxis::TicksDynamic);
    a.setTickAnchor(0);
    a.setTickInterval(step);
    // The ticks drawn, counted: a range fitted to the data begins and ends on one.
    a.setTickCount(static_cast<int>(std::floor(span / step + 1e-9)) + 1);
    a.setLabelFormat(QStringLiteral("%.%1f").arg(studies::stepDecimals(step)));
    a.setProperty("intervals", most);
}

// Sets a range on round numbers that just holds every value, with its ticks. The axis lays out
// its ticks the moment its range changes: counted, not at the last step, so that a range many
// steps wide never makes as many ticks.
void fit(const QChart& chart, QValueAxis& a, double low, double high)
{
    const studies::RoundRange range = studies::roundRange(low, high,
                                                          studies::tickIntervals(axisPixels(chart,
                                                                                            a),
                                                                                 tickApart(a)));
    a.setTickType(QValueAxis::TicksFixed);
    a.setRange(range.from, range.to);
    retick(chart, a);
}

// The powers of ten next to the lowest and highest value above zero.
void fitLog(QLogValueAxis& a, double low, double high)
{
    if (!(low > 0 && low <= high)) {
        low = 1;
        high = 10;
    }
    // A decade more below a least value close above a power of ten, so that its curve stands
    // clear of the axis.
    const double from = std::pow(10.0, std::floor(std::log10(low) - 0.3));
    double to = std::pow(10.0, std::ceil(std::log10(high) - 1e-12));
    if (to <= from)
        to = from * 10;
    // Each decade labelled, with as many decimals as the lowest needs (the axis takes a printf
    // format, and writes none at all for "%g" once its numbers are localized).
    a.setLabelFormat(
        QStringLiteral("%.%1f").arg(std::max(0, -static_cast<int>(std::lround(std::log10(from))))));
    // The axis labels the powers from its lowest logarithm rounded up: a hair below the lowest
    // power, so that its rounding does not pass that power by.
    a.setRange(from * (1 - 1e-13), to);
}

// Whether the flows are drawn on the log axis.
bool logFlows(const QChart& chart)
{
    return logAxis(chart) != nullptr;
}

// Fits the value axes to the curves shown: with the large flows hidden, the small ones are
// drawn at their own scale.
void fitShown(QChart& chart)
{
    QValueAxis* temperature = axis(chart, "temperature");
    constexpr double inf = std::numeric_limits<double>::infinity();
    double low[2] = {inf, inf}, high[2] = {-inf, -inf};
    for (QAbstractSeries* s : chart.series()) {
        if (!s->isVisible())
            continue;
        const int side = s->attachedAxes().contains(temperature) ? 0 : 1;
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points()) {
            low[side] = std::min(low[side], p.y());
            high[side] = std::max(high[side], p.y());
        }
    }
    fit(chart, *temperature, low[0], high[0]);
    if (logFlows(chart))
        fitLog(*logAxis(chart), low[1], high[1]);
    else
        fit(chart, *axis(chart, "flow"), low[1], high[1]);
}

// After the plot area changed size: the data fitted again for as many ticks as the new size
// allows, or, zoomed in, the ticks of the range shown.
void resized(QChart& chart)
{
    bool changed = false;
    for (const char* name : {"x", "temperature", "flow"}) {
        QValueAxis* a = axis(chart, name);
        changed = changed
                  || a->property("intervals").toInt()
                         != studies::tickIntervals(axisPixels(chart, *a), tickApart(*a));
    }
    if (!changed)
        return;
    if (chart.isZoomed()) {
        for (const char* name : {"x", "temperature", "flow"})
            retick(chart, *axis(chart, name));
        return;
    }
    QValueAxis* x = axis(chart, "x");
    const double low = x->property("low").toDouble(), high = x->property("high").toDouble();
    fit(chart, *x, low, high);
    fitShown(chart);
}

// How many columns of pixels the plot has across.
qsizetype plotColumns(const QChart& chart)
{
    const double width = chart.plotArea().isEmpty() ? chart.size().width()
                                                    : chart.plotArea().width();
    return std::max<qsizetype>(100, static_cast<qsizetype>(width));
}

// Of a run of points in the order of x, those that a one-pixel line through all of them draws
// on `columns` columns from `low` to `high`: in each column the first, the lowest, the highest
// and the last, and the one point on each side beyond the range.
QList<QPointF> pixelPoints(const QList<QPointF>& run, double low, double high, qsizetype columns)
{
    QList<QPointF> kept;
    if (!(high > low)) {
        kept = run;
        return kept;
    }
    const double perColumn = static_cast<double>(columns) / (high - low);
    qsizetype i = 0;
    const qsizetype n = run.size();
    while (i < n) {
        const double x = run[i].x();
        if (x < low || x > high) {
            // Beyond the range: only the points next to it, where a line enters the plot.
            const bool nextInside = i + 1 < n && run[i + 1].x() >= low && run[i + 1].x() <= high;
            const bool lastInside = i > 0 && run[i - 1].x() >= low && run[i - 1].x() <= high;
            if (nextInside || lastInside)
                kept.append(run[i]);
            ++i;
            continue;
        }
        const auto column = static_cast<qsizetype>((x - low) * perColumn);
        qsizetype end = i + 1, lowest = i, highest = i;
        while (end < n && run[end].x() >= low && run[end].x() <= high
               && static_cast<qsizetype>((run[end].x() - low) * perColumn) == column) {
            if (run[end].y() < run[lowest].y())
                lowest = end;
            if (run[end].y() > run[highest].y())
                highest = end;
            ++end;
        }
        // In the order they come along x.
        const qsizetype picks[] = {i, std::min(lowest, highest), std::max(lowest, highest),
                                   end - 1};
        qsizetype last = -1;
        for (const qsizetype k : picks)
            if (k != last) {
                kept.append(run[k]);
                last = k;
            }
        i = end;
    }
    return kept;
}

// After a zoom or a pan: the runs drawn by some of their points draw the range shown afresh.
void redrawRange(QChart& chart)
{
    const QValueAxis* x = axis(chart, "x");
    for (QAbstractSeries* s : chart.series()) {
        const QVariant all = s->property("allPoints");
        if (all.isValid())
            static_cast<QLineSeries*>(s)->replace(
                pixelPoints(all.value<QList<QPointF>>(), x->min(), x->max(), plotColumns(chart)));
    }
}

} // namespace

QColor curveColour(Quantity q)
{
    switch (q) {
    case Quantity::Q_cond:
    case Quantity::share_cond: return QColor("red");
    case Quantity::Q_conv:
    case Quantity::share_conv:
    case Quantity::h_nc: return QColor("green");
    case Quantity::Q_rad:
    case Quantity::share_rad:
    case Quantity::h_rad: return QColor("blue");
    case Quantity::Q_total: return QColor(0x5c, 0x33, 0x17); // a dark brown, apart from the red
    case Quantity::Ts_out: return QColor("black");
    }
    return QColor("black");
}

CurvesAsPaths::CurvesAsPaths(QChart& chart)
{
    for (QAbstractSeries* s : chart.series()) {
        auto* series = static_cast<QLineSeries*>(s);
        QPen pen = series->pen();
        if (pen.style() != Qt::SolidLine)
            continue;
        // A dash longer than any plot, and no gap: drawn solid, but as one path.
        pen.setDashPattern({99999, 0}); // written in plain digits
        series->setPen(pen);
        solid_.append(series);
    }
}

CurvesAsPaths::~CurvesAsPaths()
{
    for (QLineSeries* series : solid_) {
        QPen pen = series->pen();
        pen.setStyle(Qt::SolidLine);
        series->setPen(pen);
    }
}

void resetZoom(QChart& chart)
{
    if (!chart.isZoomed())
        return;
    for (const char* name : {"x", "temperature", "flow"})
        axis(chart, name)->setTickType(QValueAxis::TicksFixed);
    chart.zoomReset();
    for (const char* name : {"x", "temperature", "flow"})
        retick(chart, *axis(chart, name));
}

void prepareChart(QChart& chart)
{
    chart.legend()->setVisible(true);
    chart.legend()->setAlignment(Qt::AlignBottom);
    const auto add = [&chart](QAbstractAxis* a, const char* name, const QString& title,
                              Qt::Alignment side) {
        a->setObjectName(QString::fromLatin1(name));
        a->setTitleText(title);
        chart.addAxis(a, side);
    };
    add(new QValueAxis(&chart), "x", QString(), Qt::AlignBottom);
    add(new QValueAxis(&chart), "temperature", QStringLiteral("Ts_out (°C)"), Qt::AlignLeft);
    add(new QValueAxis(&chart), "flow", QStringLiteral("heat flow (W)"), Qt::AlignRight);
    // One grid across the plot: the left axis' lines, which the right axis' ticks need not meet.
    axis(chart, "flow")->setGridLineVisible(false);
    // Numbers in plain digits with thousands grouped: "10,000", not "1e+04".
    chart.setLocalizeNumbers(true);
    chart.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Ticks follow the range shown, and the size of the plot.
    for (const char* name : {"x", "temperature", "flow"}) {
        QValueAxis* a = axis(chart, name);
        QObject::connect(a, &QValueAxis::rangeChanged, a, [&chart, a] { retick(chart, *a); });
    }
    QValueAxis* x = axis(chart, "x");
    QObject::connect(x, &QValueAxis::rangeChanged, x, [&chart] { redrawRange(chart); });
    QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [&chart] { resized(chart); });
}

namespace {

// Each curve's runs of points, broken where a case has no value, and the range of each axis.
struct Runs {
    std::vector<std::vector<QList<QPointF>>> of; // by curve
    double low[2], high[2];                      // temperature, flow
    int dropped = 0;                             // the flows a log axis has no place for
};

Runs runsOf(const std::vector<Curve>& all, const std::vector<double>& xs, bool onLog)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    Runs found{std::vector<std::vector<QList<QPointF>>>(all.size()), {inf, inf}, {-inf, -inf}};
    auto& runs = found.of;
    auto& low = found.low;
    auto& high = found.high;
    for (std::size_t c = 0; c < all.size(); ++c) {
        const int side = all[c].temperature ? 0 : 1;
        runs[c].emplace_back();
        for (std::size_t i = 0; i < xs.size(); ++i) {
            std::optional<double> y = all[c].value(i);
            // A log axis has no place for a flow at or below zero: it breaks the curve there.
            if (y && onLog && !all[c].temperature && !(*y > 0)) {
                ++found.dropped;
                y.reset();
            }
            if (!y) {
                if (!runs[c].back().isEmpty())
                    runs[c].emplace_back();
                continue;
            }
            runs[c].back().append(QPointF(xs[i], *y));
            low[side] = std::min(low[side], *y);
            high[side] = std::max(high[side], *y);
        }
        if (runs[c].size() > 1 && runs[c].back().isEmpty())
            runs[c].pop_back(); // a curve with no point at all keeps one empty run for its
                                // legend entry
    }
    return found;
}

// One curve, a series for each of its runs, and its one legend entry.
QList<QLineSeries*> addCurve(QChart& chart, const Curve& curve,
                             const std::vector<QList<QPointF>>& runs, QValueAxis* x,
                             QAbstractAxis* y)
{
    // One pixel wide: the raster engine draws such a line directly, while a wider one goes
    // through its stroker, several times slower over 10,000 points; only the total is wider.
    // The total two pixels wide, to tell it from the curves it sums.
    const bool total = curve.column == text::resultField(Quantity::Q_total).column;
    QPen pen(curve.colour, total ? 2 : 1);
    pen.setCosmetic(true);
    if (curve.dashed)
        pen.setStyle(Qt::DashLine);
    QList<QLineSeries*> drawn;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        auto* series = new QLineSeries;
        series->setObjectName(QStringLiteral("%1/%2").arg(QString::fromUtf8(curve.column)).arg(r));
        series->setName(curve.name);
        series->setPen(pen);
        // A case between two failures has no line to be part of: show it as a dot.
        series->setPointsVisible(runs[r].size() == 1);
        chart.addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
        // A run of more points than the plot has pixels across is drawn by those that make
        // its picture; all of them are kept for a zoom to draw from.
        if (runs[r].size() > 4 * plotColumns(chart)) {
            series->setProperty("allPoints", QVariant::fromValue(runs[r]));
            series->replace(pixelPoints(runs[r], x->min(), x->max(), plotColumns(chart)));
        } else {
            series->replace(runs[r]);
        }
        drawn.append(series);
    }
    // One legend entry per curve, however many runs it is drawn in; a click on it hides
    // or shows every run, and the entry stays, dimmed while its curve is hidden.
    for (QLineSeries* series : drawn)
        for (QLegendMarker* marker : chart.legend()->markers(series)) {
            if (series != drawn.front()) {
                marker->setVisible(false);
                continue;
            }
            QObject::connect(marker, &QLegendMarker::clicked, marker, [&chart, marker, drawn] {
                const bool show = !drawn.front()->isVisible();
                for (QLineSeries* s : drawn)
                    s->setVisible(show);
                fitShown(chart);
                marker->setVisible(true);
                QColor label = marker->labelBrush().color();
                label.setAlphaF(show ? 1.0 : 0.4);
                marker->setLabelBrush(label);
            });
        }
    return drawn;
}

// Draws the curves of the rows at `xs` against the x axis titled `xTitle`.
QList<QLineSeries*> drawCurves(QChart& chart, const std::vector<Curve>& all,
                               const std::vector<double>& xs, const QString& xTitle, bool onLog,
                               int* notOnLog)
{
    chart.removeAllSeries();
    QValueAxis* x = axis(chart, "x");
    QValueAxis* temperature = axis(chart, "temperature");
    // On the log axis the flows are each at their own scale; the linear axis waits hidden.
    QLogValueAxis* log = useLogAxis(chart, onLog);
    QAbstractAxis* flow = onLog ? static_cast<QAbstractAxis*>(log) : axis(chart, "flow");
    axis(chart, "flow")->setVisible(!onLog);
    x->setTitleText(xTitle);

    const Runs runs = runsOf(all, xs, onLog);
    // The axes first and the points last, so each series lays its points out once.
    const auto [xLow, xHigh] = std::minmax_element(xs.begin(), xs.end());
    // The data's own ends, for fitting again after a resize.
    x->setProperty("low", xs.empty() ? 0.0 : *xLow);
    x->setProperty("high", xs.empty() ? 1.0 : *xHigh);
    resetZoom(chart);
    fit(chart, *x, xs.empty() ? 0 : *xLow, xs.empty() ? 1 : *xHigh);
    fit(chart, *temperature, runs.low[0], runs.high[0]);
    if (onLog)
        fitLog(*log, runs.low[1], runs.high[1]);
    else
        fit(chart, *axis(chart, "flow"), runs.low[1], runs.high[1]);
    if (notOnLog)
        *notOnLog = runs.dropped;

    QList<QLineSeries*> drawn;
    for (std::size_t c = 0; c < all.size(); ++c)
        drawn += addCurve(chart, all[c], runs.of[c], x, all[c].temperature ? temperature : flow);
    return drawn;
}

} // namespace

QList<QLineSeries*> drawSweep(QChart& chart, const std::vector<rows::CaseRow>& rows,
                              studies::Varied varied, bool onLog, int* notOnLog)
{
    std::vector<double> xs(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        xs[i] = studies::variedValue(rows[i], varied);
    return drawCurves(chart, curves(rows), xs,
                      QString::fromUtf8(text::entryName(static_cast<int>(varied) + 1)), onLog,
                      notOnLog);
}

QList<QLineSeries*> drawSweep(QChart& chart, const std::vector<rows::BalanceRow>& rows,
                              const std::vector<double>& xs, const QString& xTitle, bool onLog,
                              int* notOnLog)
{
    return drawCurves(chart, curves(rows), xs, xTitle, onLog, notOnLog);
}

void drawTarget(QChart& chart, std::optional<Quantity> q, const QString& name, double target,
                double from, double to, const std::vector<double>& found)
{
    for (QAbstractSeries* s : chart.series())
        if (s->objectName().startsWith(QLatin1String("target"))) {
            chart.removeSeries(s);
            delete s;
        }
    const bool onAxis = q
                        && std::find(std::begin(plotted), std::end(plotted), *q)
                               != std::end(plotted);
    const bool temperature = q == Quantity::Ts_out;
    if (onAxis && !temperature && logFlows(chart) && !(target > 0))
        return;
    if (onAxis) {
        QAbstractAxis* y = temperature ? static_cast<QAbstractAxis*>(axis(chart, "temperature"))
                           : logFlows(chart) ? static_cast<QAbstractAxis*>(logAxis(chart))
                                             : axis(chart, "flow");
        QPen pen(curveColour(*q), 1, Qt::DashDotLine);
        pen.setCosmetic(true);
        const auto add = [&](const QString& objectName, const QList<QPointF>& points) {
            auto* series = new QLineSeries;
            series->setObjectName(objectName);
            series->setName(name);
            series->setPen(pen);
            chart.addSeries(series);
            series->attachAxis(axis(chart, "x"));
            series->attachAxis(y);
            series->replace(points);
            return series;
        };
        add(QStringLiteral("target"), {QPointF(from, target), QPointF(to, target)});
        for (std::size_t i = 0; i < found.size(); ++i) {
            // A crossing alone in its series: drawn as its mark, without a line.
            QLineSeries* mark = add(QStringLiteral("targetCrossing/%1").arg(i),
                                    {QPointF(found[i], target)});
            mark->setPointsVisible(true);
            mark->setMarkerSize(10);
            for (QLegendMarker* marker : chart.legend()->markers(mark))
                marker->setVisible(false);
        }
    }
    if (!chart.isZoomed())
        fitShown(chart);
}

} // namespace sweep
