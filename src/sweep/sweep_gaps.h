#pragma once

// Qt first: moc cannot read <concepts>, which the rows bring, before Qt has set its macros.
#include <QObject>
#include <QString>

#include "studies/sweep.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QChart;
class QGraphicsRectItem;
class QPointF;

namespace rows {
struct BalanceRow;
struct CaseRow;
} // namespace rows

namespace sweep {

// The ranges of a sweep where points have no answer, shaded across the plot in a neutral
// pattern per cause, each naming its range and cause when the pointer rests on it.
class SweepGaps : public QObject {
    Q_OBJECT

public:
    explicit SweepGaps(QChart& chart);

    // Shades the runs of rows without an answer, one band per run of one cause.
    void setRows(const std::vector<rows::CaseRow>& rows, studies::Varied varied);
    // The same of rows answered at the balance, at `xs`, the varied one named `column`: one
    // band per run of one reason.
    void setBalanceRows(const std::vector<rows::BalanceRow>& rows, const std::vector<double>& xs,
                        std::string_view column, studies::Varied varied,
                        std::optional<model::Figure> figure);

    // The sentence of the band at `at` (the chart's coordinates), or empty.
    QString at(const QPointF& at) const;
    // The bands on the chart, from left to right as the rows go.
    std::vector<QGraphicsRectItem*> bands() const;

private:
    struct Band {
        double low, high; // the varied input's values at its edges
        QGraphicsRectItem* item;
    };
    void setBands(const std::vector<double>& xs,
                  const std::vector<std::pair<studies::CauseRun, QString>>& runs);
    void place();

    QChart& chart_;
    std::vector<Band> bands_;
};

} // namespace sweep
