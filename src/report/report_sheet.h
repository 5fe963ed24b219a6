#pragma once

#include "report/whole_file.h"

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QDateTime;
class QPainter;
class QPdfWriter;

namespace report {

// The paper a report is laid out on.
enum class Paper { A4, Letter };

// The paper the user's locale prints on (LC_PAPER): US Letter where its width is 8.5 inches,
// A4 everywhere else.
Paper localePaper();

QPageSize pageSize(Paper paper);

// What the person saving a report adds to it: nothing of it is stored anywhere. And how a named
// pipe with no reader yet is met: the command line waits for one, as a shell would.
struct ReportDetails {
    QString title;
    QString author;
    Paper paper = Paper::A4;
    PipeReader pipeReader = PipeReader::Refuse;
};

// Whether a report was written, and if not, why, in a sentence; and how it was laid out.
struct ReportWritten {
    bool ok = false;
    QString error;
    int pages = 0;
    int figurePage = 0; // the figure's page and its place, in points from the page's corner
    QRectF figure;
    explicit operator bool() const { return ok; }
};

// The date and time a report gives, with the offset from UTC and the zone's name:
// "2026-12-16 11:27 UTC+01:00 (CET)".
QString reportTime(const QDateTime& when);

// Pages of a report, laid out from the top down: everything is placed where the last
// piece ended, and what does not fit goes on to the next page. Laid out twice, once without
// a painter to count the pages and place the figures, then again to draw. Lengths in the
// painter's units, tenths of a point; sizes given as `points` are points.
class Sheet {
public:
    enum class Style {
        Title,
        Subtitle,
        Heading,
        Body,
        Bold,
        Small,
        Caption,
        Tiny,
        TinyBold,
        Footer
    };

    static constexpr double unitsPerPoint = 10;

    // `painter` is null for the counting pass. `scale` sizes every font and space, so that a
    // report can be made to fit its pages.
    Sheet(const QPageLayout& layout, QPainter* painter, QPdfWriter* writer, double scale,
          QString footer, int pages);

    QFont font(Style style) const;
    // The face formulas are set in, at `points`.
    QFont formulaFont(double pointSize) const;
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    double points(double p) const { return p * unitsPerPoint * scale_; }
    double left() const { return margin_; }
    double right() const { return pageWidth_ - margin_; }
    double width() const { return right() - left(); }
    double bottom() const { return pageHeight_ - margin_ - footerRoom_; }
    double y() const { return y_; }
    int page() const { return page_; }
    bool painting() const { return painter_ != nullptr; }
    QPainter* painter() const { return painter_; }
    // Whether the painter's device took every page asked of it.
    bool ok() const { return ok_; }

    void space(double pointsDown);
    // Goes on to the next page unless `height` fits below what stands on this one.
    void need(double height);
    // A page of its own from here, laid out as `layout` says.
    void newPage(const QPageLayout& layout);
    void newPage() { newPage(layout_); }
    // Ends the last page: its footer.
    void finish();

    // Text wrapped to `width` from `x`: its height, and the text drawn at the current place.
    double textHeight(const QString& text, Style style, double width) const;
    void drawText(const QString& text, Style style, double x, double top, double width,
                  Qt::Alignment align = Qt::AlignLeft) const;
    // A paragraph across the page from `indent`, on the next page when it does not fit here.
    void paragraph(const QString& text, Style style, double indent = 0);
    // A section's heading, kept on one page with the `keep` height of what follows it.
    void heading(const QString& text, double keep);

    // A table: columns by width (their sum the page's width or less), each cell's text
    // wrapped within its column, a formula (text::report markup) where the column says so.
    struct Column {
        double width;
        Qt::Alignment align = Qt::AlignLeft;
        bool formula = false;
    };
    double rowHeight(const std::vector<Column>& columns, const QStringList& cells,
                     Style style) const;
    void row(const std::vector<Column>& columns, const QStringList& cells, Style style,
             double indent = 0);
    // The widest of `texts` as one line.
    double textWidth(const QString& text, Style style) const;

    using Drawing = std::function<void(QPainter&, const QRectF&)>;

    // A figure of `size`, centred, drawn by `draw` into the rectangle it is given, with a
    // frame. Its widgets may paint past the rectangle whatever clip is set (a PDF's painter
    // does not cut a widget at its window's edge): so a figure is drawn before anything else
    // on its page, which is then whitened around it. The counting pass finds where it goes,
    // and the drawing pass is told with underlay() before begin().
    void figure(QSizeF size, const Drawing& draw);
    void underlay(int page, const QRectF& rect, Drawing draw);
    // Starts the first page.
    void begin();
    // The last figure's place: its page and its rectangle in points from the page's corner.
    int figurePage() const { return figurePage_; }
    QRectF figureRect() const { return figureRect_; }

private:
    void footer();
    void startPage();

    QPageLayout layout_;
    QPainter* painter_;
    QPdfWriter* writer_;
    double scale_;
    QString footerText_;
    int pages_;
    double pageWidth_ = 0, pageHeight_ = 0;
    double margin_ = 0, footerRoom_ = 0;
    double y_ = 0;
    int page_ = 1;
    bool ok_ = true;
    int figurePage_ = 0;
    QRectF figureRect_;
    int underlayPage_ = 0;
    QRectF underlayRect_; // in the painter's units
    Drawing underlay_;
};

// The paper standing upright, with no margins of its own: the sheet keeps its margins.
QPageLayout portraitPage(Paper paper);

// The drawing pass of a report that `dry` has laid out: a PDF at `name`, the file's name in the
// bytes the system takes, at `dpi` dots an inch so that point-sized fonts keep the size their
// layout was made for, of as many pages as `dry` found, with `figure` drawn where `dry` placed it,
// then `compose`. Written whole or not at all, as writeWholeFile() writes; otherwise the result
// says why.
ReportWritten printReport(const QByteArray& name, Paper paper, int dpi, const QString& title,
                          const QString& author, const QString& version, const QString& footer,
                          const Sheet& dry, Sheet::Drawing figure,
                          const std::function<void(Sheet&)>& compose, PipeReader pipeReader);

} // namespace report
