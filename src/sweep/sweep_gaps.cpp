/*
 * Shades the stretches of a sweep plot where cases have no answer, one grey band per run of one
 * cause, each carrying its sentence as a tooltip. setRows and setBalanceRows turn rows into runs
 * with sentences, setBands turns each run's row indices into x values at its edges, and place maps
 * those values to pixels in the chart's plot area. place runs again whenever the plot area moves
 * or a horizontal value axis changes its range, so bands follow zooms and pans. The band items are
 * children of the chart, and bands_ keeps raw pointers to them until the next setBands.
 */
#include "sweep/sweep_gaps.h"

#include "rows/balance_row.h"
#include "rows/case_row.h"
#include "sweep/cause_patterns.h"
#include "text/map_lines.h"
#include "text/names.h"
#include "text/study_answer.h"

#include <QChart>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QPen>
#include <QValueAxis>

#include <algorithm>

namespace sweep {

namespace {

// A band: the neutral grey, its edges a shade darker, so that two causes side by side are
// told apart (their words come on hover).
class GapBand : public QGraphicsRectItem {
public:
    // With no pen, the base item draws no outline of its own; paint below draws only the two
    // vertical edges.
    explicit GapBand(QGraphicsItem* parent) : QGraphicsRectItem(parent) { setPen(Qt::NoPen); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(rect(), gapBackground());
        // darker(130) divides the grey's value by 1.3, so neighbouring bands of different causes
        // show a thin seam between them.
        painter->setPen(QPen(gapBackground().darker(130), 1));
        painter->drawLine(rect().topLeft(), rect().bottomLeft());
        painter->drawLine(rect().topRight(), rect().bottomRight());
    }
};

// Above the plot area's background, below its grid and its curves.
constexpr qreal bandZ = 0.5;

} // namespace

// The chart is the QObject parent, so this object is deleted with it. Only the horizontal value
// axes the chart already holds are connected here, so their range changes (zoom, pan, reset) move
// the bands.
SweepGaps::SweepGaps(QChart& chart) : QObject(&chart), chart_(chart)
{
    connect(&chart_, &QChart::plotAreaChanged, this, &SweepGaps::place);
    for (QAbstractAxis* axis : chart_.axes(Qt::Horizontal))
        if (auto* x = qobject_cast<QValueAxis*>(axis))
            connect(x, &QValueAxis::rangeChanged, this, &SweepGaps::place);
}

void SweepGaps::setRows(const std::vector<rows::CaseRow>& rows, studies::Varied varied)
{
    // The varied input's column name, indexed by the enum's value.
    const std::string_view input = text::inputColumns[static_cast<std::size_t>(varied)];
    std::vector<double> xs(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        xs[i] = studies::variedValue(rows[i], varied);
    std::vector<std::pair<studies::CauseRun, QString>> runs;
    // Each run covers rows [first, end): end is one past the last row, so a run with first 4 and
    // end 7 covers rows 4 to 6 and is counted as 3 cases.
    for (const auto& [reason, run] : studies::runsInOrder(studies::groupCauses(rows))) {
        const auto i = static_cast<std::size_t>(run.first);
        const auto end = static_cast<std::size_t>(run.end);
        runs.emplace_back(run, QString::fromStdString(
                                   text::gapSentence(input, studies::variedText(rows[i], varied),
                                                     studies::variedText(rows[end - 1], varied),
                                                     static_cast<int>(end - i), reason)));
    }
    setBands(xs, runs);
}

void SweepGaps::setBalanceRows(const std::vector<rows::BalanceRow>& rows,
                               const std::vector<double>& xs, std::string_view column,
                               studies::Varied varied, std::optional<model::Figure> figure)
{
    std::vector<std::pair<studies::CauseRun, QString>> runs;
    for (const studies::CauseRun& run : studies::balanceGaps(rows)) {
        const auto i = static_cast<std::size_t>(run.first);
        const auto end = static_cast<std::size_t>(run.end);
        runs.emplace_back(run, QString::fromStdString(text::balanceGapSentence(
                                   column, studies::variedText(rows[i], varied, figure),
                                   studies::variedText(rows[end - 1], varied, figure),
                                   static_cast<int>(end - i), rows[i].error)));
    }
    setBands(xs, runs);
}

void SweepGaps::setBands(const std::vector<double>& xs,
                         const std::vector<std::pair<studies::CauseRun, QString>>& runs)
{
    // The old bands are deleted before new ones are made, so a redraw never stacks bands.
    for (const Band& band : bands_)
        delete band.item;
    bands_.clear();
    // A band reaches halfway to the points beside it, or half a step past an end.
    const auto edge = [&xs](std::size_t inner, std::ptrdiff_t outer) {
        if (outer >= 0 && static_cast<std::size_t>(outer) < xs.size())
            return (xs[inner] + xs[static_cast<std::size_t>(outer)]) / 2;
        // With a single point there is no step, and the band has zero width; place then hides it
        // because its rectangle is empty.
        if (xs.size() < 2)
            return xs[inner];
        const double step = (xs.back() - xs.front()) / static_cast<double>(xs.size() - 1);
        return xs[inner] + (outer < 0 ? -step : step) / 2;
    };
    for (const auto& [run, sentence] : runs) {
        const auto i = static_cast<std::size_t>(run.first);
        const auto end = static_cast<std::size_t>(run.end);
        const double a = edge(i, static_cast<std::ptrdiff_t>(i) - 1);
        const double b = edge(end - 1, static_cast<std::ptrdiff_t>(end));
        auto* item = new GapBand(&chart_);
        item->setZValue(bandZ);
        item->setToolTip(sentence);
        bands_.push_back({std::min(a, b), std::max(a, b), item});
    }
    // Bands are positioned at once rather than waiting for the next layout or range change.
    place();
}

void SweepGaps::place()
{
    // mapToPosition needs a series to find the axes, so the bands stay hidden while the chart has
    // no series or no plot area yet.
    const QRectF area = chart_.plotArea();
    QAbstractSeries* any = chart_.series().isEmpty() ? nullptr : chart_.series().front();
    for (const Band& band : bands_) {
        if (!any || area.isEmpty()) {
            band.item->hide();
            continue;
        }
        const double left = chart_.mapToPosition(QPointF(band.low, 0), any).x();
        const double right = chart_.mapToPosition(QPointF(band.high, 0), any).x();
        // Clipping to the plot area keeps a band from spilling over the axes when zoomed, and
        // hides it when it lies wholly outside the view.
        const QRectF shaded = QRectF(QPointF(std::min(left, right), area.top()),
                                     QPointF(std::max(left, right), area.bottom()))
                                  .intersected(area);
        band.item->setRect(shaded);
        band.item->setVisible(!shaded.isEmpty());
    }
}

QString SweepGaps::at(const QPointF& at) const
{
    // Hidden bands are skipped, so a band scrolled out of view gives no sentence.
    for (const Band& band : bands_)
        if (band.item->isVisible() && band.item->rect().contains(at))
            return band.item->toolTip();
    return {};
}

// The pointers stay valid only until the next setRows or setBalanceRows deletes these items.
std::vector<QGraphicsRectItem*> SweepGaps::bands() const
{
    std::vector<QGraphicsRectItem*> items;
    for (const Band& band : bands_)
        items.push_back(band.item);
    return items;
}

} // namespace sweep
