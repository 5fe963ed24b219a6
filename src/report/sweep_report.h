#pragma once

#include "model/wall_figures.h"
#include "report/report_sheet.h"
#include "rows/balance_row.h"
#include "studies/sweep.h"

#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDateTime;
class QPainter;
class QRectF;

namespace rows {
struct CaseRow;
}

namespace studies {
struct Grid;
}

namespace report {

// What a sweep report is of: the plot on screen and the rows it was drawn from.
struct SweepReport {
    QString heading; // the sweep window's title
    studies::Varied varied = studies::Varied::Emissivity;
    std::string from, to;             // the range as typed
    std::array<std::string, 3> fixed; // the inputs as typed; the varied one's is not read
    const std::vector<rows::CaseRow>* rows = nullptr;
    QSizeF plotSize; // the plot's size on screen, for its shape on the page
    std::function<void(QPainter&, const QRectF&)> drawPlot; // into the rectangle given
    // The rows where the balance closes, instead of `rows`, for the wall and air `figures`
    // describes; `variedFigure` varied instead of an input.
    const std::vector<rows::BalanceRow>* balanceRows = nullptr;
    std::optional<model::Figure> variedFigure{};
    model::WallFigures figures{};
    // Where the balance rows meet the target the sweep marks: the sentence under the plot and
    // each value's exact row; none without a target.
    std::string targetLine{};
    const std::vector<rows::BalanceRow>* foundRows = nullptr;
};

// What a map report is of: the map on screen and the cases it was drawn from.
struct MapReport {
    QString heading; // the sweep window's title
    const studies::Grid* grid = nullptr;
    std::string acrossFrom, acrossTo, upFrom, upTo; // the ranges as typed
    QSizeF mapSize; // the map's size on screen, for its shape on the page
    std::function<void(QPainter&, const QRectF&)> drawMap; // into the rectangle given
};

// The most points a sweep report's appendix lists, the most a sweep has.
inline constexpr int maxReportedPoints = studies::maxPoints;

// Writes the sweep report as a PDF: the title block, the fixed inputs, the varied input and
// its range, the plot as drawn, for each result its least and greatest value over the points
// with an answer and where they lie, the points without an answer by cause with the ranges
// they cover, and, on pages across, an appendix of every point in the batch's columns with
// their header on each page. Not written, with the reason, when there are no rows or the
// file cannot be written; a file that was there stays as it was then.
// Of balance rows, the report says it is of the answer where the balance closes, lists the
// wall's figures with those that are not the classic wall's marked, and its appendix has the
// columns of `--answer balance`.
ReportWritten writeSweepReport(const QString& path, const SweepReport& report,
                               const QString& version, const QDateTime& when,
                               const ReportDetails& details = {});

// Writes the map report the same way: the title block, the fixed input, the two varied
// inputs and their ranges, the map with its colour bar, each result's least and greatest
// value and where they lie, the cases without an answer by cause with the ranges of both
// inputs that hold them, and the appendix of every case when there are no more than a
// sweep report lists.
ReportWritten writeMapReport(const QString& path, const MapReport& report, const QString& version,
                             const QDateTime& when, const ReportDetails& details = {});

} // namespace report
