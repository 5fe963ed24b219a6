#pragma once

#include "report/report_sheet.h"

#include <QString>

#include <optional>

class QWidget;

namespace report {

// Where a report is to be saved, and what the person saving it adds to it.
struct ReportRequest {
    QString path;
    ReportDetails details;
};

// Asks where to save a report, with the file dialog and, below its file name and type, the
// report's title, its author and its paper. The three are kept for the next report while the
// program runs, for every window alike, and stored nowhere; the paper starts as the locale's.
// None when the dialog is cancelled.
std::optional<ReportRequest> askForReport(QWidget* parent, const QString& fileName);

} // namespace report
