#pragma once

#include <QRectF>

#include <array>
#include <functional>

class QDateTime;
class QPainter;
class QSize;
class QString;
class QWidget;

namespace study {

// Draws the window onto a painter, in the window's own coordinates.
using WindowPicture = std::function<void(QPainter&)>;

// Writes a one-page A4 PDF: the window as drawn, the inputs and every result
// in a table, where the wall's energy balance closes and the results' notices, the
// program's version and the date. `entries` are the texts that gave the shown results;
// `picture` draws the window as they left it (empty: the window as it stands). False
// when they do not solve or the file cannot be written.
bool writeReport(const QString& path, QWidget& mainWindow, const std::array<QString, 3>& entries,
                 const QString& version, const QDateTime& when, const WindowPicture& picture = {});

// Where the window is drawn on the page, in points from the page's top-left corner.
QRectF reportWindowArea(QSize window);

} // namespace study
