#pragma once

#include "studies/sweep.h"
#include "text/balance_check.h"
#include "text/shown_results.h"

#include <QList>

#include <optional>
#include <vector>

class QChart;
class QColor;
class QLineSeries;
class QString;

namespace rows {
struct BalanceRow;
struct CaseRow;
} // namespace rows

namespace sweep {

// The quantities the plot draws: Ts_out on the left axis, the flows on the right.
inline constexpr text::Quantity plotted[] = {
    text::Quantity::Ts_out, text::Quantity::Q_total, text::Quantity::Q_cond,
    text::Quantity::Q_conv, text::Quantity::Q_rad,
};

// Beside them, dashed in the same colours, where the wall's energy balance closes: its
// surface on the left axis, its heat through the wall on the right.
inline constexpr text::CheckQuantity plottedBalance[] = {
    text::CheckQuantity::Ts_balance,
    text::CheckQuantity::Q_balance,
};

// The axes and legend of an empty sweep plot.
void prepareChart(QChart& chart);

// A quantity's curve: conduction, convection and radiation (their shares and coefficients
// alike) as in the main window; the total as the bricks' label, the surface temperature apart
// from all four.
QColor curveColour(text::Quantity q);

// While it lives, the solid curves are drawn each as one path, as the dashed ones are, so that a
// vector drawing holds one path per run rather than one line per segment. (On screen the solid
// curves stay drawn segment by segment, which the raster engine does faster.)
class CurvesAsPaths {
public:
    explicit CurvesAsPaths(QChart& chart);
    ~CurvesAsPaths();
    CurvesAsPaths(const CurvesAsPaths&) = delete;
    CurvesAsPaths& operator=(const CurvesAsPaths&) = delete;

private:
    QList<QLineSeries*> solid_;
};

// Shows the whole sweep again after a zoom or a pan.
void resetZoom(QChart& chart);

// Draws the rows: one line series per run of solved cases and quantity, so a
// failing case leaves a gap, then the balance's two lines, broken only where no balance
// closes. Clicking a curve's legend entry hides or shows it, and the axes fit the curves
// left shown. With `onLog` the flows are drawn on a log axis, which has no place for a flow at
// or below zero: those values are left out, and counted in `notOnLog`. Returns the series,
// for hovering.
QList<QLineSeries*> drawSweep(QChart& chart, const std::vector<rows::CaseRow>& rows,
                              studies::Varied varied, bool onLog = false, int* notOnLog = nullptr);

// The same of rows answered at the balance, the varied value of each in `xs` and the x axis
// titled `xTitle`: the results' solid curves alone, which are the balance's.
QList<QLineSeries*> drawSweep(QChart& chart, const std::vector<rows::BalanceRow>& rows,
                              const std::vector<double>& xs, const QString& xTitle,
                              bool onLog = false, int* notOnLog = nullptr);

// Draws a target of `q` across the plot from `from` to `to` on that figure's axis, named `name`
// in the legend, with a mark at each value in `found`; first takes away any target drawn
// before. None is drawn for a figure the plot has no axis for, or for a flow at or below zero
// on the log axis. Unzoomed, the axes fit the target too.
void drawTarget(QChart& chart, std::optional<text::Quantity> q, const QString& name, double target,
                double from, double to, const std::vector<double>& found);

} // namespace sweep
