#pragma once

#include "report/report_sheet.h"

#include "model/tolerance.h"
#include "model/wall_figures.h"

#include <QRectF>

#include <array>
#include <functional>
#include <optional>

class QDateTime;
class QPainter;
class QSize;
class QString;
class QWidget;

namespace report {

// Draws the window onto a painter, in the window's own coordinates.
using WindowPicture = std::function<void(QPainter&)>;

// Writes the case report as a PDF of one or two pages: the title block, the inputs, the data
// and assumptions, the method with its formulas, the last pass of the iteration, the results,
// the check against the wall's energy balance with every notice, both answers side by side
// (as the iteration stopped and where the balance closes), and the window as drawn.
// `entries` are the texts that gave the shown results; `picture` draws the window as they
// left it (empty: the window as it stands). Not written, with the reason, when they do not
// solve or the file cannot be written; a file that was there stays as it was then. With
// `tolerances`, a last section says what they do to the balance's answer. The file is named by
// the bytes the system takes (`name`), or by `path` as a dialog gives it.
ReportWritten writeReport(const QByteArray& name, QWidget& mainWindow,
                          const std::array<QString, 3>& entries, const QString& version,
                          const QDateTime& when, const WindowPicture& picture = {},
                          const ReportDetails& details = {},
                          const std::optional<model::Tolerances>& tolerances = std::nullopt);
ReportWritten writeReport(const QString& path, QWidget& mainWindow,
                          const std::array<QString, 3>& entries, const QString& version,
                          const QDateTime& when, const WindowPicture& picture = {},
                          const ReportDetails& details = {},
                          const std::optional<model::Tolerances>& tolerances = std::nullopt);

// The report of the answer where the wall's energy balance closes, alone: no iteration and no
// window, for the wall `figures` describes when it is not the classic one, or for entries the
// iteration gives the classic wall no answer to. The title block is headed `heading`. Not
// written, with the reason, when the balance has no answer or the file cannot be written.
// `tolerances` add the same last section as the case report's.
ReportWritten writeBalanceReport(const QByteArray& name, const std::array<QString, 3>& entries,
                                 const model::WallFigures& figures, const QString& heading,
                                 const QString& version, const QDateTime& when,
                                 const ReportDetails& details = {},
                                 const std::optional<model::Tolerances>& tolerances = std::nullopt);
ReportWritten writeBalanceReport(const QString& path, const std::array<QString, 3>& entries,
                                 const model::WallFigures& figures, const QString& heading,
                                 const QString& version, const QDateTime& when,
                                 const ReportDetails& details = {},
                                 const std::optional<model::Tolerances>& tolerances = std::nullopt);

// Where the window is drawn on the report's first page, in points from the page's top-left
// corner.
QRectF reportWindowArea(QSize window, const ReportDetails& details = {});

} // namespace report
