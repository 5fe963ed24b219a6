#pragma once

#include "studies/sweep.h"

#include <QObject>
#include <QString>

#include <vector>

class QChart;
class QGraphicsRectItem;
class QPointF;

namespace rows {
struct CaseRow;
}

namespace sweep {

// The ranges of a sweep where points have no answer, shaded across the plot in a neutral
// pattern per cause, each naming its range and cause when the pointer rests on it.
class SweepGaps : public QObject {
    Q_OBJECT

public:
    explicit SweepGaps(QChart& chart);

    // Shades the runs of rows without an answer, one band per run of one cause.
    void setRows(const std::vector<rows::CaseRow>& rows, studies::Varied varied);

    // The sentence of the band at `at` (the chart's coordinates), or empty.
    QString at(const QPointF& at) const;
    // The bands on the chart, from left to right as the rows go.
    std::vector<QGraphicsRectItem*> bands() const;

private:
    struct Band {
        double low, high; // the varied input's values at its edges
        QGraphicsRectItem* item;
    };
    void place();

    QChart& chart_;
    std::vector<Band> bands_;
};

} // namespace sweep
