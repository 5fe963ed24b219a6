#pragma once

#include <QRectF>

#include <array>

class QDateTime;
class QSize;
class QString;
class QWidget;

namespace study {

// Writes a one-page A4 PDF: the window as drawn, the inputs and every result
// in a table, the program's version and the date. `entries` are the texts that
// gave the shown results. False when they do not solve or the file cannot be written.
bool writeReport(const QString& path, QWidget& mainWindow, const std::array<QString, 3>& entries,
                 const QString& version, const QDateTime& when);

// Where the window is drawn on the page, in points from the page's top-left corner.
QRectF reportWindowArea(QSize window);

} // namespace study
