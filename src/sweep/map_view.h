#pragma once

#include "studies/ticks.h"

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace model {
enum class AbortReason;
}

namespace studies {
struct Grid;
}

namespace text {
enum class BalanceCause;
}

namespace sweep {

// The map itself: one figure of every case of a grid as a colour, a colour bar in the
// figure's unit, the cases without an answer in a neutral pattern per cause named in a
// legend, and both inputs' axes on round numbers. The pointer or the arrow keys pick a case;
// a click, Return or Space opens it.
class MapView : public QWidget {
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);

    // Draws `figure` (a study figure) of `grid`, which outlives the view or the next call;
    // null draws nothing. `figureName` heads the colour bar, `title` the picture.
    void setGrid(const studies::Grid* grid, int figure, const QString& figureName,
                 const QString& title);

    // The cell under `at` (widget pixels), or -1.
    int cellAt(QPoint at) const;
    // Where cell `index` is drawn.
    QRectF cellRect(int index) const;
    // The cell the keys move and the mark shows, or -1.
    int current() const { return current_; }
    void setCurrent(int index);

    // The colour scale's ends, on round numbers, and the colour of a value on it.
    double scaleLow() const { return low_; }
    double scaleHigh() const { return high_; }
    QColor colourOf(double value) const;
    // The values the colour bar labels on a bar `pixels` high whose labels are `labelHeight`
    // high, and their decimals: round ones, both ends among them; none when too narrow.
    studies::Ticks barTicks(double pixels, double labelHeight) const;
    // The causes named in the legend, in its order.
    std::vector<model::AbortReason> legendCauses() const;
    // The same of a map at the balance, by the balance's own causes.
    std::vector<text::BalanceCause> legendBalanceCauses() const;

    // The map as on screen, without the picked case's ring or the focus frame, scaled into
    // `area` of `painter`.
    void drawFigure(QPainter& painter, const QRectF& area) const;

    QSize sizeHint() const override { return {700, 460}; }

signals:
    // The pointer or a key came to a cell (-1: the pointer left the map).
    void cellHovered(int index, bool byPointer);
    // A click, Return or Space on a cell.
    void cellActivated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Layout;
    Layout layout() const;
    // Everything but the ring and the frame, in the widget's pixels.
    void paintMap(QPainter& p) const;
    void paintAxes(QPainter& p, const QRectF& plot, const QFontMetricsF& fm) const;
    void paintColourBar(QPainter& p, const QRectF& area, const QFontMetricsF& fm) const;
    void paintLegend(QPainter& p, const Layout& l, const QColor& ink) const;

    const studies::Grid* grid_ = nullptr;
    QString title_, figureName_;
    QImage image_; // one pixel per cell, transparent where a case has no answer
    // The cells of each cause as rectangles in cell units, the first row at the bottom.
    std::vector<std::pair<model::AbortReason, QPainterPath>> gaps_;
    std::vector<std::pair<text::BalanceCause, QPainterPath>> balanceGaps_; // at the balance
    double low_ = 0, high_ = 1, step_ = 0.25;
    // The varied values at the first and last column and row.
    double acrossFirst_ = 0, acrossLast_ = 1, upFirst_ = 0, upLast_ = 1;
    int current_ = -1;
    int pressed_ = -1;
};

} // namespace sweep
