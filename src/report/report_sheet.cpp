/*
 * Lays a report out on pages in sheet units of unitsPerPoint per point. A cursor y_ moves down the
 * page, and a new page starts when a block would cross the bottom. printReport paints with a Sheet
 * given the page count and the figure's page and rectangle from an earlier Sheet passed as `dry`.
 * The figure is drawn first as an underlay on that page. Each page closes with a footer showing
 * the footer text and the page line. The PDF is built in memory, the author is patched into its
 * bytes, and the file is written in one piece.
 */
#include "report/report_sheet.h"

#include "report/formula.h"
#include "report/pdf_author.h"
#include "report/whole_file.h"
#include "text/report_text.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>
#include <QTimeZone>

#include <langinfo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace report {

namespace {

// 15 mm converted to points: 15 / 25.4 inch × 72 ≈ 42.5 points.
constexpr double marginPoints = 15 / 25.4 * 72; // 15 mm all round
constexpr double footerPoints = 14;             // the footer's line and the gap above it

struct FaceOfStyle {
    double points;
    bool bold;
    bool italic;
};

// Gives each style a point size, a weight and a slant. The fallback after the switch matches Body.
FaceOfStyle faceOf(Sheet::Style style)
{
    using S = Sheet::Style;
    switch (style) {
    case S::Title: return {14, true, false};
    case S::Subtitle: return {11, false, false};
    case S::Heading: return {10.5, true, false};
    case S::Body: return {8.5, false, false};
    case S::Bold: return {8.5, true, false};
    case S::Small: return {7.5, false, false};
    case S::Caption: return {7.5, false, true};
    case S::Tiny: return {6, false, false};
    case S::TinyBold: return {6, true, false};
    case S::Footer: return {7, false, false};
    }
    return {8.5, false, false};
}

// Fonts with the design's own advances, so that what was measured is what is drawn, and
// unshaped, so that "fl" stays two letters to search for.
QFont reportFont(const QString& family, double pixels, bool bold, bool italic)
{
    QFont font(family);
    // Rounded to whole pixels, and never less than one.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QTextOption wrapping(Qt::Alignment align)
{
    QTextOption option(align);
    // Breaks at spaces, or inside a word too long for the width, so text stays within its column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays `text` out in lines of `width`; its height.
double layOut(QTextLayout& layout, double width)
{
    // Stacks lines from 0 downwards, each at the full width, and returns the sum of their heights.
    // textHeight and drawText both use it, so what is measured matches what is drawn.
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

Paper localePaper()
{
    // The width in millimetres, as the locale's LC_PAPER has it.
    const auto width = static_cast<int>(
        reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
    // A width of 216 mm gives Letter; any other value gives A4.
    return width == 216 ? Paper::Letter : Paper::A4;
}

QPageSize pageSize(Paper paper)
{
    return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

QString reportTime(const QDateTime& when)
{
    // Formats the offset as ±HH:MM. An offset of -5400 s is 90 minutes, which gives UTC-01:30.
    const int offset = when.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    const QString utc = QStringLiteral("UTC%1%2:%3")
                            .arg(QChar(offset < 0 ? u'-' : u'+'))
                            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    QString text = when.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + u' ' + utc;
    // The zone's own short name, where it has one that says more than the offset.
    const QString name = when.timeZoneAbbreviation();
    // Appends the zone's name only if it starts with a letter and is not an offset form, such as
    // UTC, UTC+2 or GMT-3.
    if (!name.isEmpty() && name.front().isLetter() && name != QStringLiteral("UTC")
        && !name.startsWith(QStringLiteral("UTC")) && !name.startsWith(QStringLiteral("GMT+"))
        && !name.startsWith(QStringLiteral("GMT-")))
        text += QStringLiteral(" (%1)").arg(name);
    return text;
}

// Converts the page size, margin and footer room from points to sheet units, and starts writing at
// the top margin.
Sheet::Sheet(const QPageLayout& layout, QPainter* painter, QPdfWriter* writer, double scale,
             QString footer, int pages)
    : layout_(layout), painter_(painter), writer_(writer), scale_(scale),
      footerText_(std::move(footer)), pages_(pages)
{
    const QSizeF size = layout_.fullRectPoints().size();
    pageWidth_ = size.width() * unitsPerPoint;
    pageHeight_ = size.height() * unitsPerPoint;
    margin_ = marginPoints * unitsPerPoint;
    footerRoom_ = footerPoints * unitsPerPoint;
    y_ = margin_;
}

QFont Sheet::font(Style style) const
{
    const FaceOfStyle s = faceOf(style);
    return reportFont(QStringLiteral("DejaVu Sans"), points(s.points), s.bold, s.italic);
}

QFont Sheet::formulaFont(double pointSize) const
{
    return reportFont(QStringLiteral("DejaVu Serif"), points(pointSize), false, false);
}

void Sheet::space(double pointsDown)
{
    y_ += points(pointsDown);
}

// Starts a new page only if the block would cross the bottom and something is already on this
// page. A block taller than a page is therefore drawn where it stands instead of paging forever.
void Sheet::need(double height)
{
    if (y_ + height > bottom() && y_ > margin_)
        newPage();
}

// Draws the footer on the old page before the layout changes, because the footer's place depends
// on the page height. The writer takes the new layout before newPage, and once any call has
// failed, ok_ stays false.
void Sheet::newPage(const QPageLayout& layout)
{
    footer();
    layout_ = layout;
    const QSizeF size = layout_.fullRectPoints().size();
    pageWidth_ = size.width() * unitsPerPoint;
    pageHeight_ = size.height() * unitsPerPoint;
    if (writer_ && painting()) {
        ok_ = writer_->setPageLayout(layout_) && ok_;
        ok_ = writer_->newPage() && ok_;
    }
    ++page_;
    y_ = margin_;
    startPage();
}

// Keeps a drawing for one page, its rectangle converted from points to sheet units. It is painted
// when that page starts, beneath everything laid on the page after it.
void Sheet::underlay(int page, const QRectF& rect, Drawing draw)
{
    underlayPage_ = page;
    underlayRect_ = QRectF(rect.topLeft() * unitsPerPoint, rect.size() * unitsPerPoint);
    underlay_ = std::move(draw);
}

void Sheet::begin()
{
    startPage();
}

void Sheet::startPage()
{
    if (!painting() || page_ != underlayPage_ || !underlay_)
        return;
    const QRectF r = underlayRect_;
    painter_->save();
    underlay_(*painter_, r);
    painter_->restore();
    // After the drawing, fills the page outside its rectangle with white in four bands (above,
    // below, left and right), which cuts away anything drawn outside.
    const QRectF page(0, 0, pageWidth_, pageHeight_);
    for (const QRectF& outside :
         {QRectF(page.topLeft(), QPointF(page.right(), r.top())),
          QRectF(QPointF(page.left(), r.bottom()), page.bottomRight()),
          QRectF(QPointF(page.left(), r.top()), QPointF(r.left(), r.bottom())),
          QRectF(QPointF(r.right(), r.top()), QPointF(page.right(), r.bottom()))})
        painter_->fillRect(outside, Qt::white);
}

void Sheet::finish()
{
    footer();
}

void Sheet::footer()
{
    if (!painting())
        return;
    // The footer's top sits one footer-font line above the bottom margin.
    const double top = pageHeight_ - margin_ - QFontMetricsF(font(Style::Footer)).height();
    painter_->save();
    painter_->setPen(QColor(0x50, 0x50, 0x50));
    // The footer text wraps within the left three quarters. The page line is right-aligned across
    // the full width at the same top.
    drawText(footerText_, Style::Footer, left(), top, width() * 0.75);
    drawText(QString::fromStdString(text::report::pageLine(page_, pages_)), Style::Footer, left(),
             top, width(), Qt::AlignRight);
    painter_->restore();
}

double Sheet::textHeight(const QString& text, Style style, double width) const
{
    QTextLayout layout(text, font(style));
    layout.setTextOption(wrapping(Qt::AlignLeft));
    return layOut(layout, width);
}

double Sheet::textWidth(const QString& text, Style style) const
{
    return QFontMetricsF(font(style)).horizontalAdvance(text);
}

void Sheet::drawText(const QString& text, Style style, double x, double top, double width,
                     Qt::Alignment align) const
{
    if (!painting() || text.isEmpty())
        return;
    QTextLayout layout(text, font(style));
    layout.setTextOption(wrapping(align));
    layOut(layout, width);
    layout.draw(painter_, QPointF(x, top));
}

void Sheet::paragraph(const QString& text, Style style, double indent)
{
    // Measured first so that need can move the whole paragraph to the next page. The indent
    // narrows the text from the left.
    const double height = textHeight(text, style, width() - indent);
    need(height);
    drawText(text, style, left() + indent, y_, width() - indent);
    y_ += height;
}

void Sheet::heading(const QString& text, double keep)
{
    const double height = textHeight(text, Style::Heading, width());
    // Asks for room for the space above, the heading, its rule and `keep` together, so the heading
    // moves with the start of what follows it.
    need(points(8) + height + points(3) + keep);
    // No space is added above a heading at the top of a page.
    if (y_ > margin_)
        y_ += points(8);
    drawText(text, Style::Heading, left(), y_, width());
    y_ += height;
    if (painting()) {
        painter_->save();
        painter_->setPen(QPen(QColor(0x90, 0x90, 0x90), points(0.5)));
        // The rule lies 1 pt below the heading's text, and 3 pt follow before the next block.
        painter_->drawLine(QPointF(left(), y_ + points(1)), QPointF(right(), y_ + points(1)));
        painter_->restore();
    }
    y_ += points(3);
}

namespace {

// One cell laid out: how far its first baseline lies below the cell's top, and its height.
struct CellBox {
    double ascent = 0;
    double height = 0;
};

} // namespace

// A row's height is its tallest first-line ascent plus its deepest part below, plus 2 pt of
// padding. Text cells wrap in their column's width less 4 pt. Formulas are set in the serif font,
// one point larger than the style.
double Sheet::rowHeight(const std::vector<Column>& columns, const QStringList& cells,
                        Style style) const
{
    double ascent = 0;
    double below = 0;
    const QFont f = font(style);
    const QFontMetricsF metrics(f);
    for (std::size_t i = 0; i < columns.size() && i < static_cast<std::size_t>(cells.size()); ++i) {
        const QString& cell = cells[static_cast<qsizetype>(i)];
        // Empty cells add nothing. A row with no filled cell gets one line of the style's font.
        if (cell.isEmpty())
            continue;
        if (columns[i].formula) {
            const Formula formula(cell.toStdString(), formulaFont(faceOf(style).points + 1));
            ascent = std::max(ascent, formula.ascent());
            below = std::max(below, formula.descent());
            continue;
        }
        const double height = textHeight(cell, style, columns[i].width - points(4));
        ascent = std::max(ascent, metrics.ascent());
        below = std::max(below, height - metrics.ascent());
    }
    if (ascent == 0) {
        ascent = metrics.ascent();
        below = metrics.descent();
    }
    return ascent + below + points(2);
}

void Sheet::row(const std::vector<Column>& columns, const QStringList& cells, Style style,
                double indent)
{
    const double height = rowHeight(columns, cells, style);
    need(height);
    if (painting()) {
        const QFont f = font(style);
        const QFontMetricsF metrics(f);
        // Every cell's first line on one baseline: that of the tallest first line.
        double ascent = metrics.ascent();
        for (std::size_t i = 0; i < columns.size() && i < static_cast<std::size_t>(cells.size());
             ++i)
            if (columns[i].formula && !cells[static_cast<qsizetype>(i)].isEmpty())
                ascent = std::max(ascent, Formula(cells[static_cast<qsizetype>(i)].toStdString(),
                                                  formulaFont(faceOf(style).points + 1))
                                              .ascent());
        // 1 pt of the row's padding lies above the tallest first line.
        const double baseline = y_ + points(1) + ascent;
        double x = left() + indent;
        for (std::size_t i = 0; i < columns.size() && i < static_cast<std::size_t>(cells.size());
             ++i) {
            const QString& cell = cells[static_cast<qsizetype>(i)];
            const Column& column = columns[i];
            const double pad = points(2);
            if (column.formula) {
                const Formula formula(cell.toStdString(), formulaFont(faceOf(style).points + 1));
                // Formulas are placed either right-aligned or from the left; any other alignment
                // is treated as left.
                const double at = column.align & Qt::AlignRight
                                      ? x + column.width - pad - formula.width()
                                      : x + pad;
                formula.draw(*painter_, QPointF(at, baseline));
            } else {
                // Text is drawn from its top, so the top is set one ascent above the shared
                // baseline.
                drawText(cell, style, x + pad, baseline - metrics.ascent(), column.width - 2 * pad,
                         column.align);
            }
            x += column.width;
        }
    }
    y_ += height;
}

// Records the figure's page and rectangle in points on every Sheet, which is how a measuring Sheet
// tells the painting one where the figure landed.
void Sheet::figure(QSizeF size, const Drawing& draw)
{
    need(size.height());
    const QRectF rect(left() + (width() - size.width()) / 2, y_, size.width(), size.height());
    figurePage_ = page_;
    figureRect_ = QRectF(rect.topLeft() / unitsPerPoint, rect.size() / unitsPerPoint);
    if (painting()) {
        // Drawn at the start of the page where the counting pass put it there; elsewhere
        // (nothing told this pass where it goes), cut to its rectangle as far as that holds.
        if (page_ != underlayPage_ || rect != underlayRect_) {
            painter_->save();
            painter_->setClipRect(rect);
            draw(*painter_, rect);
            painter_->restore();
        }
        painter_->save();
        painter_->setPen(QPen(QColor(0x90, 0x90, 0x90), points(0.5)));
        painter_->setBrush(Qt::NoBrush);
        // A grey frame is drawn round the figure whether it came from the underlay or was drawn
        // here.
        painter_->drawRect(rect);
        painter_->restore();
    }
    y_ += size.height();
}

QPageLayout portraitPage(Paper paper)
{
    return QPageLayout(pageSize(paper), QPageLayout::Portrait, QMarginsF());
}

ReportWritten printReport(const QByteArray& name, Paper paper, int dpi, const QString& title,
                          const QString& author, const QString& version, const QString& footer,
                          const Sheet& dry, Sheet::Drawing figure,
                          const std::function<void(Sheet&)>& compose, PipeReader pipeReader)
{
    ReportWritten written;
    // Wraps any failure in the report's message that names the file, and returns the result with
    // ok still false.
    const auto failed = [&](const QString& error) {
        written.error = QString::fromStdString(
            text::report::reportWriteFailure(name.toStdString(), error.toStdString()));
        return written;
    };
    // Made in memory first: the PDF writer stops quietly where a disk takes only part of what
    // it writes, so the file is written once, its bytes counted.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageLayout(portraitPage(paper));
    writer.setResolution(dpi);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("wallheat ") + version);
    QPainter painter;
    bool painted = painter.begin(&writer);
    if (painted) {
        // Laid out in tenths of a point.
        painter.scale(dpi / (72.0 * Sheet::unitsPerPoint), dpi / (72.0 * Sheet::unitsPerPoint));
        // Given the earlier Sheet's page count, so every footer can show the total. The figure
        // goes in as the underlay at the page and place that Sheet found.
        Sheet sheet(portraitPage(paper), &painter, &writer, 1, footer, dry.page());
        sheet.underlay(dry.figurePage(), dry.figureRect(), std::move(figure));
        sheet.begin();
        compose(sheet);
        written.figurePage = sheet.figurePage();
        written.figure = sheet.figureRect();
        written.pages = sheet.page();
        // Fails if ending the painter fails, or if any page change on the sheet failed.
        painted = painter.end() && sheet.ok();
    }
    if (!painted)
        return failed(QString::fromUtf8(text::report::pdfNotMade));
    // The author is patched into the finished bytes, and the whole file is then written at once,
    // its result checked.
    const WholeFile file = writeWholeFile(name, withAuthor(pdf.data(), author), pipeReader);
    if (!file)
        return failed(file.reason);
    written.ok = true;
    return written;
}

} // namespace report
