/*
 * Draws a grid of solved cases as a colour map. setGrid reads the grid once: it finds a rounded
 * value range and paints each solved cell's colour into an image of one pixel per cell, with the
 * grid's first row on the bottom line. It also gathers the cases without an answer into rectangle
 * paths, one per cause. layout() is worked out again from the widget's size and font on every
 * call, so paintMap, cellAt and cellRect agree on where the plot is. drawFigure replays paintMap
 * scaled into another painter's area, mouse and keys move current_ and emit cellHovered and
 * cellActivated, and the view keeps only the grid's pointer, which must stay valid until the next
 * setGrid.
 */
#include "sweep/map_view.h"

#include "model/entry.h"
#include "studies/grid.h"
#include "sweep/cause_patterns.h"
#include "text/failures.h"
#include "text/map_lines.h"
#include "text/names.h"
#include "text/study_answer.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace sweep {

namespace {

// An axis' title: its input's name, or its figure's.
QString axisName(studies::Varied input, std::optional<model::Figure> figure)
{
    // A figure, when the axis varies one, names the axis in place of the input.
    return figure ? QString::fromStdString(text::variedFigureName(*figure))
                  : QString::fromUtf8(text::entryName(static_cast<int>(input) + 1));
}

// The colour scale, dark blue through green to yellow: light rises with the value, and it
// reads in grey and to the colour-blind alike.
constexpr std::array<QRgb, 11> scale{0x440154, 0x482475, 0x414487, 0x355f8d, 0x2a788e, 0x21918c,
                                     0x22a884, 0x44bf70, 0x7ad151, 0xbddf26, 0xfde725};

// Pixel sizes shared by layout() and the paint methods; the margins layout() reserves hold only
// while both use the same values.
constexpr int tickLength = 4;
constexpr int gap = 6;
constexpr int barWidth = 18;
// The number of intervals the colour scale's range is rounded to, so the bar's ends land on round
// values.
constexpr int colourBarIntervals = 12;

// A fixed locale keeps labels the same on every system, with comma grouping and a decimal point:
// 1234.5 with one decimal gives "1,234.5", the format the "-10,000.00" width in layout() is sized
// for.
QString label(double value, int decimals)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', decimals);
}

double read(const std::string& text)
{
    // An axis text that readEntry throws on counts as 0, so the map is still drawn.
    try {
        return model::readEntry(text);
    } catch (...) {
        return 0;
    }
}

// The axis' ends: half a cell beyond the first and the last value, so each cell is centred
// on its value.
std::pair<double, double> axisEnds(double first, double last, int cells)
{
    // For first 10, last 20 and 3 cells, half is 10 / 2 / 2 = 2.5, so the axis runs 7.5 to 22.5
    // and the cells centre on 10, 15 and 20; with one cell, half is 0.5. Several cells on one
    // value give half 0, and the ±0.5 fallback keeps the axis wider than zero, so paintAxes never
    // divides by zero.
    const double half = cells > 1 ? (last - first) / (cells - 1) / 2 : 0.5;
    if (half == 0)
        return {first - 0.5, last + 0.5};
    return {first - half, last + half};
}

} // namespace

// Rectangles in widget coordinates, as layout() places them for the current size and font.
struct MapView::Layout {
    QRectF title, plot, bar;
    // Each legend entry: its swatch and its text's rectangle.
    std::vector<std::pair<QRectF, QRectF>> legend;
};

MapView::MapView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("map"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(420, 300);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

void MapView::setGrid(const studies::Grid* grid, int figure, const QString& figureName,
                      const QString& title)
{
    // Patterns and image are cleared before the empty check, so an empty or null grid leaves only
    // the title and an empty frame.
    grid_ = grid;
    title_ = title;
    figureName_ = figureName;
    gaps_.clear();
    balanceGaps_.clear();
    image_ = QImage();
    if (!grid_ || grid_->cells.empty()) {
        current_ = -1;
        update();
        return;
    }
    const int columns = grid_->columns(), rows = grid_->rows();
    // A picked case survives a new grid only if its index still exists there.
    if (current_ >= columns * rows)
        current_ = -1;
    // The axis ends come from the first and last value texts, not from the cells.
    acrossFirst_ = read(grid_->acrossTexts.front());
    acrossLast_ = read(grid_->acrossTexts.back());
    upFirst_ = read(grid_->upTexts.front());
    upLast_ = read(grid_->upTexts.back());

    const int cells = columns * rows;
    std::vector<double> shown(static_cast<std::size_t>(cells), 0.0);
    std::vector<bool> drawn(static_cast<std::size_t>(cells), false);
    // When no cell has a finite value these infinities reach roundRange unchanged.
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (int k = 0; k < cells; ++k)
        if (const auto v = studies::figureValue(*grid_, k, figure); v && std::isfinite(*v)) {
            shown[static_cast<std::size_t>(k)] = *v;
            drawn[static_cast<std::size_t>(k)] = true;
            low = std::min(low, *v);
            high = std::max(high, *v);
        }
    // As fine as a tall axis is ticked, so the scale's ends just hold the values.
    const studies::RoundRange range = studies::roundRange(low, high, colourBarIntervals);
    // colourOf and the bar's ticks both use these rounded ends, so a cell's colour matches its
    // place on the bar.
    low_ = range.from;
    high_ = range.to;
    step_ = range.step;

    // The first row up the grid is the picture's bottom line.
    image_ = QImage(columns, rows, QImage::Format_ARGB32);
    // Cells without an answer stay transparent, so the cause patterns drawn beneath the image show
    // through; solved cells with no finite value are set transparent too.
    image_.fill(Qt::transparent);
    std::vector<std::pair<model::AbortReason, QPainterPath>> paths;
    // Looks the cause up in a short list and adds an empty path the first time a cause is met.
    const auto pathOf = [&paths](model::AbortReason reason) -> QPainterPath& {
        for (auto& [r, path] : paths)
            if (r == reason)
                return path;
        return paths.emplace_back(reason, QPainterPath()).second;
    };
    for (int j = 0; j < rows; ++j) {
        // Grid row j goes to image line rows - 1 - j, which puts the first row at the bottom; the
        // ARGB32 line is read as one QRgb per pixel.
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(rows - 1 - j));
        for (int i = 0; i < columns; ++i) {
            const auto k = static_cast<std::size_t>(j * columns + i);
            if (grid_->solved(static_cast<int>(k)))
                line[i] = drawn[k] ? colourOf(shown[k]).rgba() : qRgba(0, 0, 0, 0);
        }
    }
    // Each run of cells of one cause along a row: one rectangle.
    for (const studies::CauseGroup& group : studies::groupCauses(*grid_)) {
        QPainterPath& path = pathOf(group.cause);
        for (const studies::CauseRun& run : group.runs) {
            // Paths are in cell units and are scaled to the plot at paint time. With 5 columns, a
            // run from 7 to 9 lies in row 1 from column 2 and becomes a 2-by-1 rectangle at (2,
            // rows - 2).
            const int j = run.first / columns, i = run.first % columns;
            path.addRect(QRectF(i, rows - 1 - j, run.end - run.first, 1));
        }
    }
    // The legend in the order of the causes.
    std::sort(paths.begin(), paths.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorted by cause, the legend's order does not depend on which cause appears first in the
    // grid.
    gaps_ = std::move(paths);
    // Balance causes get their own list, drawn and listed after the abort causes.
    for (const auto& group : studies::groupBalanceCauses(*grid_)) {
        QPainterPath path;
        for (const studies::CauseRun& run : group.runs) {
            const int j = run.first / columns, i = run.first % columns;
            path.addRect(QRectF(i, rows - 1 - j, run.end - run.first, 1));
        }
        balanceGaps_.emplace_back(group.cause, path);
    }
    std::sort(balanceGaps_.begin(), balanceGaps_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    update();
}

// In the order the legend draws them, after the abort causes.
std::vector<text::BalanceCause> MapView::legendBalanceCauses() const
{
    std::vector<text::BalanceCause> causes;
    for (const auto& [cause, path] : balanceGaps_)
        causes.push_back(cause);
    return causes;
}

// The abort causes in legend order, sorted by setGrid.
std::vector<model::AbortReason> MapView::legendCauses() const
{
    std::vector<model::AbortReason> causes;
    for (const auto& [reason, path] : gaps_)
        causes.push_back(reason);
    return causes;
}

QColor MapView::colourOf(double value) const
{
    // When the range is flat every colour is the scale's middle.
    const double t = high_ > low_ ? std::clamp((value - low_) / (high_ - low_), 0.0, 1.0) : 0.5;
    const double at = t * (scale.size() - 1);
    // With low 0, high 100 and value 37: t is 0.37, at is 3.7, k is 3 and f is 0.7, giving a
    // colour 70% of the way from the fourth stop to the fifth. The value 100 gives at 10, k
    // clamped to 9 and f 1, which is the last stop.
    const std::size_t k = std::min(static_cast<std::size_t>(at), scale.size() - 2);
    const double f = at - static_cast<double>(k);
    const QColor a(scale[k]), b(scale[k + 1]);
    const auto mix = [f](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

MapView::Layout MapView::layout() const
{
    // Recomputed on every call from the current font and size, so nothing is cached between
    // resizes.
    const QFontMetricsF fm(font());
    const double line = fm.height();
    const QRectF area = QRectF(rect()).adjusted(8, 6, -8, -6);
    Layout l;
    l.title = QRectF(area.left(), area.top(), area.width(), line * 1.3);

    // The legend's entries flow in lines under the axis title.
    std::vector<QString> names;
    for (const auto& [reason, path] : gaps_)
        names.push_back(QString::fromUtf8(text::shortCause(reason)));
    for (const auto& [cause, path] : balanceGaps_)
        names.push_back(QString::fromUtf8(text::shortBalanceCause(cause)));
    const double swatch = 2 * line;
    double x = 0;
    int lines = names.empty() ? 0 : 1;
    std::vector<std::pair<int, double>> placed; // line, x
    for (const QString& name : names) {
        const double width = swatch + gap + fm.horizontalAdvance(name) + 3 * gap;
        // An entry wraps only when it is not first on its line, so a name wider than the area
        // takes a line of its own.
        if (x > 0 && x + width > area.width()) {
            ++lines;
            x = 0;
        }
        placed.emplace_back(lines - 1, x);
        x += width;
    }
    const double legendHeight = lines * (line + gap);

    // The same widest sample is reserved for both label columns, so the plot keeps its size as the
    // values change.
    const QString widest = QStringLiteral("-10,000.00");
    const double yLabels = fm.horizontalAdvance(widest);
    const double barLabels = fm.horizontalAdvance(widest);
    // From the left: the rotated axis title, a gap, the labels and the tick.
    const double left = area.left() + line + gap + yLabels + tickLength + 2;
    // From the right: gaps, the bar, its tick and labels, then the rotated figure name.
    const double right = area.right()
                         - (3 * gap + barWidth + tickLength + 2 + barLabels + gap + line);
    const double top = l.title.bottom() + gap;
    const double bottom = area.bottom() - legendHeight - (tickLength + 2 + line + gap + line + gap);
    // The plot keeps at least 10 pixels each way on a tiny widget.
    l.plot = QRectF(QPointF(left, top),
                    QPointF(std::max(left + 10, right), std::max(top + 10, bottom)));
    l.bar = QRectF(l.plot.right() + 3 * gap, l.plot.top(), barWidth, l.plot.height());
    const double legendTop = area.bottom() - legendHeight;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const double y = legendTop + placed[k].first * (line + gap);
        const double at = area.left() + placed[k].second;
        l.legend.emplace_back(QRectF(at, y, swatch, line),
                              QRectF(at + swatch + gap, y, fm.horizontalAdvance(names[k]) + 2,
                                     line));
    }
    return l;
}

int MapView::cellAt(QPoint at) const
{
    if (!grid_ || grid_->cells.empty())
        return -1;
    const QRectF plot = layout().plot;
    if (!plot.contains(at))
        return -1;
    const int columns = grid_->columns(), rows = grid_->rows();
    // Pixel to column by proportion, clamped for points on the right or bottom edge.
    const int i = std::clamp(static_cast<int>((at.x() - plot.left()) / plot.width() * columns), 0,
                             columns - 1);
    const int fromTop = std::clamp(static_cast<int>((at.y() - plot.top()) / plot.height() * rows),
                                   0, rows - 1);
    // Rows are counted from the top on screen but from the bottom in the grid. With 4 rows, a
    // point in the top quarter is row 3.
    return (rows - 1 - fromTop) * columns + i;
}

QRectF MapView::cellRect(int index) const
{
    if (!grid_ || index < 0 || index >= static_cast<int>(grid_->cells.size()))
        return {};
    const QRectF plot = layout().plot;
    const int columns = grid_->columns(), rows = grid_->rows();
    // The inverse of cellAt: row j is drawn j + 1 cell heights above the plot's bottom.
    const double w = plot.width() / columns, h = plot.height() / rows;
    const int i = index % columns, j = index / columns;
    return QRectF(plot.left() + i * w, plot.bottom() - (j + 1) * h, w, h);
}

void MapView::setCurrent(int index)
{
    // An index past the grid, or any index without a grid, becomes -1, no case.
    if (!grid_ || index >= static_cast<int>(grid_->cells.size()))
        index = -1;
    if (index == current_)
        return;
    current_ = index;
    update();
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintMap(p);

    // The case picked: a ring around its cell, seen on any colour and on the patterns.
    if (const QRectF cell = cellRect(current_); !cell.isEmpty()) {
        // A tiny cell gets an 8-pixel ring around its centre so the pick stays visible; white
        // under black shows on dark and light cells alike.
        QRectF ring = cell;
        const double least = 8;
        if (ring.width() < least || ring.height() < least)
            ring = QRectF(cell.center() - QPointF(least, least) / 2, QSizeF(least, least));
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(ring);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(ring);
    }
    // A frame while focused, since arrows and Return act on the map only then.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void MapView::drawFigure(QPainter& painter, const QRectF& area) const
{
    // A widget of zero size would make the scale below divide by zero.
    if (width() <= 0 || height() <= 0)
        return;
    painter.save();
    painter.translate(area.topLeft());
    // The map is laid out for the widget's own size and scaled onto area, so an export keeps the
    // same proportions as the screen.
    painter.scale(area.width() / width(), area.height() / height());
    // The clip is in the widget's coordinates, after the transform.
    painter.setClipRect(rect());
    painter.setFont(font());
    // A PDF would otherwise keep the cells as a JPEG, whose colours bleed into each other.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    paintMap(painter);
    painter.restore();
}

void MapView::paintMap(QPainter& p) const
{
    const Layout l = layout();
    const QFontMetricsF fm(font());
    const QColor ink = palette().color(QPalette::WindowText);

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(ink);
    p.drawText(l.title, Qt::AlignCenter,
               QFontMetricsF(bold).elidedText(title_, Qt::ElideRight, l.title.width()));
    p.setFont(font());

    const QRectF plot = l.plot;
    if (grid_ && !grid_->cells.empty()) {
        const int columns = grid_->columns(), rows = grid_->rows();
        const QTransform toPlot = QTransform::fromTranslate(plot.left(), plot.top())
                                      .scale(plot.width() / columns, plot.height() / rows);
        // The patterns are drawn first and the image over them; they show only through the image's
        // transparent cells.
        for (const auto& [reason, path] : gaps_) {
            const QPainterPath shown = toPlot.map(path);
            p.fillPath(shown, gapBackground());
            p.fillPath(shown, causeBrush(reason));
        }
        for (const auto& [cause, path] : balanceGaps_) {
            const QPainterPath shown = toPlot.map(path);
            p.fillPath(shown, gapBackground());
            p.fillPath(shown, causeBrush(cause));
        }
        // Without smoothing each image pixel stays a sharp cell; with it, neighbouring cells would
        // blur together.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(plot, image_);
    }
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);

    // Axes, bar and legend need the grid's ends and range, so they are drawn only when there are
    // cells.
    if (grid_ && !grid_->cells.empty()) {
        paintAxes(p, plot, fm);
        paintColourBar(p, l.bar, fm);
        paintLegend(p, l, ink);
    }
}

// The axes: ticks and labels on round values, each input's name beside its axis.
void MapView::paintAxes(QPainter& p, const QRectF& plot, const QFontMetricsF& fm) const
{
    const auto [a0, a1] = axisEnds(acrossFirst_, acrossLast_, grid_->columns());
    const QString narrow = QString::fromUtf8(text::tooNarrowToTickSentence());
    const studies::Ticks across = studies::ticksBetween(a0, a1, plot.width(), 80);
    if (across.tooNarrow)
        p.drawText(QRectF(plot.left(), plot.bottom() + tickLength + 2, plot.width(), fm.height()),
                   Qt::AlignCenter, narrow);
    for (const double v : across.values) {
        // Ticks are placed on the axisEnds span, not on the first and last values, so a tick at a
        // cell's value falls on that cell's centre.
        const double x = plot.left() + (v - a0) / (a1 - a0) * plot.width();
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tickLength));
        const QString t = label(v, across.decimals);
        const double w = fm.horizontalAdvance(t);
        p.drawText(QRectF(x - w / 2 - 2, plot.bottom() + tickLength + 2, w + 4, fm.height()),
                   Qt::AlignCenter, t);
    }
    const auto [u0, u1] = axisEnds(upFirst_, upLast_, grid_->rows());
    const studies::Ticks up = studies::ticksBetween(u0, u1, plot.height(), 40);
    if (up.tooNarrow)
        p.drawText(QRectF(8 + fm.height(), plot.top(),
                          plot.left() - tickLength - 2 - 8 - fm.height(), plot.height()),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, narrow);
    for (const double v : up.values) {
        // y grows downward, so values are measured up from the plot's bottom.
        const double y = plot.bottom() - (v - u0) / (u1 - u0) * plot.height();
        p.drawLine(QPointF(plot.left() - tickLength, y), QPointF(plot.left(), y));
        p.drawText(QRectF(0, y - fm.height() / 2, plot.left() - tickLength - 2, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, label(v, up.decimals));
    }
    const double titleTop = plot.bottom() + tickLength + 2 + fm.height() + 2;
    p.drawText(QRectF(plot.left(), titleTop, plot.width(), fm.height()), Qt::AlignCenter,
               axisName(grid_->across, grid_->acrossFigure));
    p.save();
    // The up axis title is turned to read bottom to top, 8 pixels in from the left.
    p.translate(8, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), fm.height()), Qt::AlignCenter,
               axisName(grid_->up, grid_->upFigure));
    p.restore();
}

// The colour bar, its ticks on the scale's round values, and the figure with its unit.
void MapView::paintColourBar(QPainter& p, const QRectF& area, const QFontMetricsF& fm) const
{
    const QString narrow = QString::fromUtf8(text::tooNarrowToTickSentence());
    QLinearGradient gradient(area.bottomLeft(), area.topLeft());
    for (std::size_t k = 0; k < scale.size(); ++k)
        gradient.setColorAt(static_cast<double>(k) / (scale.size() - 1), QColor(scale[k]));
    p.fillRect(area, gradient);
    p.drawRect(area);
    // The bar's ticks span low_ to high_, the range colourOf maps.
    const studies::Ticks bar = barTicks(area.height(), fm.height());
    double labelsRight = area.right();
    // When the bar is too short for ticks, a sentence stands in their place and the figure name
    // moves to the right of it.
    if (bar.tooNarrow) {
        const QRectF at(area.right() + tickLength + 2, area.top(),
                        fm.horizontalAdvance(QStringLiteral("-10,000.00")), area.height());
        p.drawText(at, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, narrow);
        labelsRight = at.right();
    }
    for (const double v : bar.values) {
        const double y = area.bottom() - (v - low_) / (high_ - low_) * area.height();
        p.drawLine(QPointF(area.right(), y), QPointF(area.right() + tickLength, y));
        const QString t = label(v, bar.decimals);
        const QRectF at(area.right() + tickLength + 2, y - fm.height() / 2,
                        fm.horizontalAdvance(t) + 2, fm.height());
        p.drawText(at, Qt::AlignLeft | Qt::AlignVCenter, t);
        labelsRight = std::max(labelsRight, at.right());
    }
    p.save();
    // The figure name goes right of the widest label actually drawn, turned to read top to bottom.
    p.translate(labelsRight + gap, area.center().y());
    p.rotate(90);
    p.drawText(QRectF(-area.height() / 2, -fm.height(), area.height(), fm.height()),
               Qt::AlignCenter, figureName_);
    p.restore();
}

studies::Ticks MapView::barTicks(double pixels, double labelHeight) const
{
    studies::Ticks ticks = studies::ticksBetween(low_, high_, pixels, 40);
    if (ticks.values.empty())
        return ticks;
    // Both ends are labelled; an inner label that would touch an end's gives way.
    const double clear = labelHeight / pixels * (high_ - low_);
    std::erase_if(ticks.values, [&](double v) { return v - low_ < clear || high_ - v < clear; });
    ticks.values.insert(ticks.values.begin(), low_);
    ticks.values.push_back(high_);
    // Enough decimals for the rounded step, so an end such as 12.5 keeps its fraction.
    ticks.decimals = std::max(ticks.decimals, studies::stepDecimals(step_));
    return ticks;
}

// The legend: each cause's pattern and its words.
void MapView::paintLegend(QPainter& p, const Layout& l, const QColor& ink) const
{
    // l.legend holds gaps_ first, then balanceGaps_, the order layout() built its names in, so
    // index k pairs each swatch with its cause.
    for (std::size_t k = 0; k < gaps_.size(); ++k) {
        const auto& [swatch, words] = l.legend[k];
        p.fillRect(swatch, gapBackground());
        p.fillRect(swatch, causeBrush(gaps_[k].first));
        p.setPen(QPen(ink, 1));
        p.drawRect(swatch);
        p.drawText(words, Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(text::shortCause(gaps_[k].first)));
    }
    for (std::size_t b = 0; b < balanceGaps_.size(); ++b) {
        const auto& [swatch, words] = l.legend[gaps_.size() + b];
        p.fillRect(swatch, gapBackground());
        p.fillRect(swatch, causeBrush(balanceGaps_[b].first));
        p.setPen(QPen(ink, 1));
        p.drawRect(swatch);
        p.drawText(words, Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(text::shortBalanceCause(balanceGaps_[b].first)));
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    // Off the plot, -1 is sent only while a case is picked; current_ itself is kept.
    if (cell < 0) {
        if (current_ >= 0)
            emit cellHovered(-1, true);
        return;
    }
    // Moving within the same cell emits nothing.
    const bool moved = cell != current_;
    setCurrent(cell);
    if (moved)
        emit cellHovered(cell, true);
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on a cell is remembered; the release must land on the same cell to
    // activate it.
    pressed_ = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    QWidget::mousePressEvent(event);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && cell >= 0 && cell == pressed_) {
        setCurrent(cell);
        emit cellActivated(cell);
    }
    pressed_ = -1;
    QWidget::mouseReleaseEvent(event);
}

void MapView::leaveEvent(QEvent* event)
{
    // Sent on every leave, whether or not a case is picked.
    emit cellHovered(-1, true);
    QWidget::leaveEvent(event);
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    if (!grid_ || grid_->cells.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int columns = grid_->columns(), rows = grid_->rows();
    // Control moves ten cells at a time; moves are clamped at the grid's edges.
    const int stride = event->modifiers() & Qt::ControlModifier ? 10 : 1;
    // With nothing picked, the first arrow picks the middle cell without moving: with 5 columns
    // and 4 rows, that is column 2, row 2, case 12.
    int i = current_ < 0 ? columns / 2 : current_ % columns;
    int j = current_ < 0 ? rows / 2 : current_ / columns;
    switch (event->key()) {
    case Qt::Key_Left: i -= current_ < 0 ? 0 : stride; break;
    case Qt::Key_Right: i += current_ < 0 ? 0 : stride; break;
    // Up raises j because the grid's first row is drawn at the bottom.
    case Qt::Key_Up: j += current_ < 0 ? 0 : stride; break;
    case Qt::Key_Down: j -= current_ < 0 ? 0 : stride; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current_ < 0) { // no case picked yet: the key is the panel's
            QWidget::keyPressEvent(event);
            return;
        }
        emit cellActivated(current_);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    const int cell = std::clamp(j, 0, rows - 1) * columns + std::clamp(i, 0, columns - 1);
    setCurrent(cell);
    emit cellHovered(cell, false);
}

void MapView::focusInEvent(QFocusEvent* event)
{
    // Repaints to draw or remove the focus frame.
    update();
    QWidget::focusInEvent(event);
}

void MapView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace sweep
