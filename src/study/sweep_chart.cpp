#include "study/sweep_chart.h"

#include "cli/case_row.h"
#include "text/names.h"

#include <QChart>
#include <QColor>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QPointF>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

namespace study {

namespace {

using text::Quantity;

// Conduction, convection and radiation as in the main window; the total as the
// bricks' label, the surface temperature apart from all four.
QColor curveColour(Quantity q)
{
    switch (q) {
    case Quantity::Q_cond: return QColor("red");
    case Quantity::Q_conv: return QColor("green");
    case Quantity::Q_rad: return QColor("blue");
    case Quantity::Q_total: return QColor(0x5c, 0x33, 0x17); // a dark brown, apart from the red
    default: return QColor("black");
    }
}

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
    std::function<std::optional<double>(const cli::CaseRow&)> value;
};

std::vector<Curve> curves()
{
    std::vector<Curve> all;
    for (const Quantity q : plotted) {
        const text::ResultField& field = text::resultField(q);
        const std::size_t k = static_cast<std::size_t>(q);
        all.push_back({field.column, curveName(field.column, field.unit), curveColour(q), false,
                       q == Quantity::Ts_out, [k](const cli::CaseRow& row) {
                           return row.solved ? std::optional(row.values[k].value()) : std::nullopt;
                       }});
    }
    for (const text::CheckQuantity q : plottedBalance) {
        const text::CheckField& field = text::checkFields[static_cast<std::size_t>(q)];
        const bool temperature = q == text::CheckQuantity::Ts_balance;
        const std::size_t k = static_cast<std::size_t>(q);
        all.push_back({field.column, curveName(field.column, field.unit),
                       curveColour(temperature ? Quantity::Ts_out : Quantity::Q_total), true,
                       temperature, [k](const cli::CaseRow& row) {
                           const auto& v = row.checkValues[k];
                           return v ? std::optional(v->value()) : std::nullopt;
                       }});
    }
    return all;
}

QValueAxis* axis(const QChart& chart, const char* name)
{
    for (QAbstractAxis* a : chart.axes())
        if (a->objectName() == QLatin1String(name))
            return static_cast<QValueAxis*>(a);
    return nullptr;
}

// A step of 1, 2 or 5 times a power of ten that parts `span` into at most `most` intervals.
double roundStep(double span, int most)
{
    const double raw = span / most;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

// Sets a range on round numbers that just holds every value: the multiples of a round step
// next to the lowest and highest, with a tick at each multiple between and labels written
// with the step's decimals. Values that are all one get a range around them.
void fit(QValueAxis& axis, double low, double high, int most)
{
    if (!(low <= high)) {
        low = 0;
        high = 1;
    } else if (low == high) {
        const double pad = low == 0 ? 1 : std::abs(low) * 0.05;
        low -= pad;
        high += pad;
    }
    const double step = roundStep(high - low, std::max(most, 2));
    const double from = std::floor(low / step + 1e-9) * step;
    const double to = std::ceil(high / step - 1e-9) * step;
    axis.setRange(from, to);
    axis.setTickType(QValueAxis::TicksFixed);
    axis.setTickCount(static_cast<int>(std::lround((to - from) / step)) + 1);
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

// How many intervals an axis of `pixels` takes, one at least every `apart` pixels.
int intervals(qreal pixels, int apart)
{
    return std::clamp(static_cast<int>(pixels / apart), 4, 15);
}

// Fits the two value axes to the curves shown: with the large flows hidden, the small ones are
// drawn at their own scale.
void fitShown(QChart& chart)
{
    QValueAxis* axes[] = {axis(chart, "temperature"), axis(chart, "flow")};
    constexpr double inf = std::numeric_limits<double>::infinity();
    double low[2] = {inf, inf}, high[2] = {-inf, -inf};
    for (QAbstractSeries* s : chart.series()) {
        if (!s->isVisible())
            continue;
        const int side = s->attachedAxes().contains(axes[0]) ? 0 : 1;
        for (const QPointF& p : static_cast<QLineSeries*>(s)->points()) {
            low[side] = std::min(low[side], p.y());
            high[side] = std::max(high[side], p.y());
        }
    }
    for (int side = 0; side < 2; ++side)
        fit(*axes[side], low[side], high[side], intervals(chart.size().height(), 50));
}

} // namespace

void prepareChart(QChart& chart)
{
    chart.legend()->setVisible(true);
    chart.legend()->setAlignment(Qt::AlignBottom);
    const auto add = [&chart](const char* name, const QString& title, Qt::Alignment side) {
        auto* a = new QValueAxis(&chart);
        a->setObjectName(QString::fromLatin1(name));
        a->setTitleText(title);
        chart.addAxis(a, side);
    };
    add("x", QString(), Qt::AlignBottom);
    add("temperature", QStringLiteral("Ts_out (°C)"), Qt::AlignLeft);
    add("flow", QStringLiteral("heat flow (W)"), Qt::AlignRight);
    // One grid across the plot: the left axis' lines, which the right axis' ticks need not meet.
    axis(chart, "flow")->setGridLineVisible(false);
    // Numbers in plain digits with thousands grouped: "10,000", not "1e+04".
    chart.setLocalizeNumbers(true);
    chart.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

QList<QLineSeries*> drawSweep(QChart& chart, const std::vector<cli::CaseRow>& rows, Varied varied)
{
    chart.removeAllSeries();
    QValueAxis* x = axis(chart, "x");
    QValueAxis* temperature = axis(chart, "temperature");
    QValueAxis* flow = axis(chart, "flow");
    x->setTitleText(QString::fromUtf8(text::entryName(static_cast<int>(varied) + 1)));

    std::vector<double> xs(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        xs[i] = variedValue(rows[i], varied);

    // Each curve's runs of points, and the range of each axis.
    const std::vector<Curve> all = curves();
    constexpr double inf = std::numeric_limits<double>::infinity();
    double low[2] = {inf, inf}, high[2] = {-inf, -inf}; // temperature, flow
    std::vector<std::vector<QList<QPointF>>> runs(all.size());
    for (std::size_t c = 0; c < all.size(); ++c) {
        const int side = all[c].temperature ? 0 : 1;
        runs[c].emplace_back();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::optional<double> y = all[c].value(rows[i]);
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
    // The axes first and the points last, so each series lays its points out once.
    const auto [xLow, xHigh] = std::minmax_element(xs.begin(), xs.end());
    const QSizeF size = chart.size();
    fit(*x, xs.empty() ? 0 : *xLow, xs.empty() ? 1 : *xHigh, intervals(size.width(), 80));
    fit(*temperature, low[0], high[0], intervals(size.height(), 50));
    fit(*flow, low[1], high[1], intervals(size.height(), 50));

    QList<QLineSeries*> drawn;
    for (std::size_t c = 0; c < all.size(); ++c) {
        // One pixel wide: the raster engine draws such a line directly, while a wider one goes
        // through its stroker, several times slower over 10,000 points; only the total is wider.
        // The total two pixels wide, to tell it from the curves it sums.
        const bool total = all[c].column == text::resultField(Quantity::Q_total).column;
        QPen pen(all[c].colour, total ? 2 : 1);
        pen.setCosmetic(true);
        if (all[c].dashed)
            pen.setStyle(Qt::DashLine);
        QList<QLineSeries*> curve;
        for (std::size_t r = 0; r < runs[c].size(); ++r) {
            auto* series = new QLineSeries;
            series->setObjectName(
                QStringLiteral("%1/%2").arg(QString::fromUtf8(all[c].column)).arg(r));
            series->setName(all[c].name);
            series->setPen(pen);
            // A case between two failures has no line to be part of: show it as a dot.
            series->setPointsVisible(runs[c][r].size() == 1);
            chart.addSeries(series);
            series->attachAxis(x);
            series->attachAxis(all[c].temperature ? temperature : flow);
            series->replace(runs[c][r]);
            curve.append(series);
            drawn.append(series);
        }
        // One legend entry per curve, however many runs it is drawn in; a click on it hides
        // or shows every run, and the entry stays, dimmed while its curve is hidden.
        for (QLineSeries* series : curve)
            for (QLegendMarker* marker : chart.legend()->markers(series)) {
                if (series != curve.front()) {
                    marker->setVisible(false);
                    continue;
                }
                QObject::connect(marker, &QLegendMarker::clicked, marker, [&chart, marker, curve] {
                    const bool show = !curve.front()->isVisible();
                    for (QLineSeries* s : curve)
                        s->setVisible(show);
                    fitShown(chart);
                    marker->setVisible(true);
                    QColor label = marker->labelBrush().color();
                    label.setAlphaF(show ? 1.0 : 0.4);
                    marker->setLabelBrush(label);
                });
            }
    }
    return drawn;
}

} // namespace study
