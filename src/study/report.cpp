#include "study/report.h"

#include "model/solve_case.h"
#include "text/balance_check.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <QDateTime>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QSize>
#include <QString>
#include <QWidget>

namespace study {

namespace {

// The page in points (1/72 inch): A4 with 15 mm margins all round.
const QSizeF page = QPageSize(QPageSize::A4).size(QPageSize::Point);
constexpr double margin = 15 / 25.4 * 72;
constexpr double windowTop = 100; // below the title and the version line

} // namespace

QRectF reportWindowArea(QSize window)
{
    const double width = page.width() - 2 * margin;
    return {margin, windowTop, width, width * window.height() / window.width()};
}

bool writeReport(const QString& path, QWidget& mainWindow, const std::array<QString, 3>& entries,
                 const QString& version, const QDateTime& when, const WindowPicture& picture)
{
    const model::SolvedCase solved = model::solveCase(entries[0].toStdString(),
                                                      entries[1].toStdString(),
                                                      entries[2].toStdString());
    if (!solved.solved())
        return false;

    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // At the screen's resolution, the widgets' point-sized fonts keep the size their layout was
    // made for.
    const int dpi = mainWindow.logicalDpiY();
    writer.setResolution(dpi);
    writer.setTitle(QStringLiteral("wallheat report"));
    writer.setCreator(QStringLiteral("wallheat ") + version);

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // Everything below is laid out in points.
    painter.scale(dpi / 72.0, dpi / 72.0);

    // Sizes in points, as the painter now counts; unshaped, so "fl" stays two letters to search.
    const auto font = [](int points, bool heavy) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(points);
        f.setBold(heavy);
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    };
    const QFont title = font(15, true);
    const QFont body = font(10, false);
    const QFont bold = font(10, true);
    const QFont small = font(9, false);
    const double right = page.width() - margin;

    // The window as drawn, first: its widgets paint themselves, so their text stays text.
    const QRectF area = reportWindowArea(mainWindow.size());
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(area.width() / mainWindow.width(), area.height() / mainWindow.height());
    if (picture)
        picture(painter);
    else
        mainWindow.render(&painter, QPoint(), QRegion(),
                          QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
    // Widgets drawn into a PDF are not cut at the window's edge (the column dividers reach
    // far below it, and each sets its own clip): the page around the window is whitened.
    const QRectF whole(QPointF(0, 0), page);
    for (const QRectF& outside : {QRectF(0, 0, page.width(), area.top()),
                                  QRectF(QPointF(0, area.bottom()), whole.bottomRight()),
                                  QRectF(0, area.top(), area.left(), area.height()),
                                  QRectF(QPointF(area.right(), area.top()),
                                         QSizeF(page.width() - area.right(), area.height()))})
        painter.fillRect(outside, Qt::white);

    painter.setFont(title);
    painter.drawText(QRectF(margin, margin, right - margin, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     mainWindow.windowTitle());
    painter.setFont(body);
    painter.drawText(QRectF(margin, margin + 26, right - margin, 16),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Report made with wallheat %1 on %2")
                         .arg(version, when.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));

    painter.setPen(QPen(Qt::gray, 0.5));
    painter.drawRect(area);
    painter.setPen(Qt::black);

    // The inputs and every result: name, value, unit.
    constexpr double rowHeight = 15;
    const double valueRight = margin + 380;
    const double unitLeft = valueRight + 8;
    double y = area.bottom() + 24;
    const auto heading = [&](const QString& s) {
        painter.setFont(bold);
        painter.drawText(QRectF(margin, y, right - margin, rowHeight + 4),
                         Qt::AlignLeft | Qt::AlignVCenter, s);
        y += rowHeight + 6;
        painter.setPen(QPen(Qt::gray, 0.5));
        painter.drawLine(QPointF(margin, y - 3), QPointF(right, y - 3));
        painter.setPen(Qt::black);
        painter.setFont(body);
    };
    const auto row = [&](const QString& name, const QString& value, const QString& unit,
                         double nameWidth) {
        painter.drawText(QRectF(margin + 6, y, nameWidth, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        painter.drawText(QRectF(valueRight - 140, y, 140, rowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, value);
        painter.drawText(QRectF(unitLeft, y, right - unitLeft, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, unit);
        y += rowHeight;
    };
    const auto line = [&](const QString& name, const QString& value, const QString& unit) {
        row(name, value, unit, valueRight - margin - 100);
    };
    heading(QStringLiteral("Inputs"));
    for (int i = 0; i < 3; ++i)
        line(QString::fromUtf8(text::entryName(i + 1)),
             entries[static_cast<std::size_t>(i)].trimmed(), QString());
    y += 10;
    heading(QStringLiteral("Results"));
    for (std::size_t i = 0; i < text::resultFields.size(); ++i)
        line(QString::fromUtf8(text::resultFields[i].name),
             QString::fromStdString(
                 text::shownText(text::resultFields[i].quantity, *solved.solution, *solved.flows)),
             QString::fromUtf8(text::resultFields[i].unit));
    y += 4;
    painter.drawText(QRectF(margin + 6, y, right - margin, rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("The surface temperature settled after %1 %2 of the iteration.")
                         .arg(solved.solution->passes)
                         .arg(solved.solution->passes == 1 ? QStringLiteral("pass")
                                                           : QStringLiteral("passes")));
    y += rowHeight + 8;

    // Where the wall's energy balance closes, as far as it applies; the longer names reach
    // up to their values.
    for (const text::CheckField& field : text::checkFields) {
        const QString value = QString::fromStdString(text::shownCheckText(field.quantity, solved));
        if (value.isEmpty())
            continue;
        const double valueWidth =
            painter.boundingRect(QRectF(0, 0, right, rowHeight), Qt::AlignLeft, value).width();
        row(QString::fromUtf8(field.name.data(), static_cast<qsizetype>(field.name.size())), value,
            QString::fromUtf8(field.unit.data(), static_cast<qsizetype>(field.unit.size())),
            valueRight - valueWidth - 8 - (margin + 6));
    }
    // What the results are worth where the iteration falls short: a paragraph each, on
    // a page of their own only when this one has no room left.
    y += 4;
    painter.setFont(small);
    const double bottom = page.height() - margin;
    for (const std::string& sentence : text::noticeSentences(solved)) {
        const QString paragraph = QString::fromStdString(sentence);
        const QRectF room(margin + 6, y, right - margin - 6, bottom - y);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        QRectF needed = painter.boundingRect(room, flags, paragraph);
        if (needed.bottom() > bottom) {
            if (!writer.newPage())
                return false;
            y = margin;
            needed = painter.boundingRect(QRectF(margin + 6, y, right - margin - 6, bottom - y),
                                          flags, paragraph);
        }
        painter.drawText(needed, flags, paragraph);
        y = needed.bottom() + 3;
    }
    return painter.end();
}

} // namespace study
