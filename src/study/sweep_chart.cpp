#include "study/sweep_chart.h"

#include "cli/case_row.h"
#include "text/names.h"

#include <QChart>
#include <QColor>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPointF>
#include <QValueAxis>

#include <algorithm>
#include <limits>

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
    case Quantity::Q_total: return QColor("brown");
    default: return QColor("black");
    }
}

// "Q_conv (W)": the batch column and the unit.
QString curveName(Quantity q)
{
    const text::ResultField& field = text::resultField(q);
    return QString::fromUtf8(field.column) + QStringLiteral(" (") + QString::fromUtf8(field.unit)
           + u')';
}

QValueAxis* axis(const QChart& chart, const char* name)
{
    for (QAbstractAxis* a : chart.axes())
        if (a->objectName() == QLatin1String(name))
            return static_cast<QValueAxis*>(a);
    return nullptr;
}

// Sets a range that shows every value, a little wider when they are all one.
void fit(QValueAxis& axis, double low, double high)
{
    if (!(low <= high)) {
        low = 0;
        high = 1;
    } else if (low == high) {
        const double pad = low == 0 ? 1 : std::abs(low) * 0.05;
        low -= pad;
        high += pad;
    }
    axis.setRange(low, high);
    axis.applyNiceNumbers();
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
        a->setLabelFormat(QStringLiteral("%.4g"));
        chart.addAxis(a, side);
    };
    add("x", QString(), Qt::AlignBottom);
    add("temperature", QStringLiteral("Ts_out (°C)"), Qt::AlignLeft);
    add("flow", QStringLiteral("heat flow (W)"), Qt::AlignRight);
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

    // Each quantity's runs of solved cases, and the range of each axis.
    constexpr double inf = std::numeric_limits<double>::infinity();
    double low[2] = {inf, inf}, high[2] = {-inf, -inf}; // temperature, flow
    std::vector<std::vector<QList<QPointF>>> runs(std::size(plotted));
    for (std::size_t p = 0; p < std::size(plotted); ++p) {
        const int side = plotted[p] == Quantity::Ts_out ? 0 : 1;
        const std::size_t k = static_cast<std::size_t>(plotted[p]);
        runs[p].emplace_back();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].solved) {
                if (!runs[p].back().isEmpty())
                    runs[p].emplace_back();
                continue;
            }
            const double y = rows[i].values[k].value();
            runs[p].back().append(QPointF(xs[i], y));
            low[side] = std::min(low[side], y);
            high[side] = std::max(high[side], y);
        }
        if (runs[p].size() > 1 && runs[p].back().isEmpty())
            runs[p].pop_back(); // a quantity with no point at all keeps one empty run for its
                                // legend entry
    }
    // The axes first and the points last, so each series lays its points out once.
    const auto [xLow, xHigh] = std::minmax_element(xs.begin(), xs.end());
    fit(*x, xs.empty() ? 0 : *xLow, xs.empty() ? 1 : *xHigh);
    fit(*temperature, low[0], high[0]);
    fit(*flow, low[1], high[1]);

    QList<QLineSeries*> drawn;
    for (std::size_t p = 0; p < std::size(plotted); ++p) {
        const Quantity q = plotted[p];
        // One pixel wide: the raster engine draws such a line directly, while a wider one goes
        // through its stroker, several times slower over 10,000 points.
        QPen pen(curveColour(q), 1);
        pen.setCosmetic(true);
        for (std::size_t r = 0; r < runs[p].size(); ++r) {
            auto* series = new QLineSeries;
            series->setObjectName(
                QStringLiteral("%1/%2").arg(QString::fromUtf8(text::resultField(q).column)).arg(r));
            series->setName(curveName(q));
            series->setPen(pen);
            // A case between two failures has no line to be part of: show it as a dot.
            series->setPointsVisible(runs[p][r].size() == 1);
            chart.addSeries(series);
            series->attachAxis(x);
            series->attachAxis(q == Quantity::Ts_out ? temperature : flow);
            series->replace(runs[p][r]);
            // One legend entry per quantity, however many runs it is drawn in.
            if (r > 0)
                for (QLegendMarker* marker : chart.legend()->markers(series))
                    marker->setVisible(false);
            drawn.append(series);
        }
    }
    return drawn;
}

} // namespace study
