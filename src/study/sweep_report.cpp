/*
 * Lays out a sweep's PDF report on a Sheet: a title block, the fixed and varied inputs, the plot,
 * a table of each result's least and most, the failures grouped by cause, and a landscape appendix
 * of every case. writeSweepReport first turns every row into the sweep table's cell texts, held
 * with its header in Prepared. It then runs compose once on a Sheet with no painter, and hands
 * that sheet, the plot drawer and compose again to printReport. Each section only appends to the
 * sheet, so compose's call order is the order on the page.
 */
#include "study/sweep_report.h"

#include "cli/case_row.h"
#include "study/sweep_table.h"
#include "text/failures.h"
#include "text/names.h"
#include "text/report_text.h"
#include "text/shown_results.h"
#include "text/sweep_lines.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>

#include <algorithm>
#include <map>

namespace study {

namespace {

using Style = Sheet::Style;
using Column = Sheet::Column;

// The size is passed with the data, so the view need not end in a null character.
QString utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The appendix's pages: the chosen paper turned sideways, with zero margins in the layout itself.
QPageLayout landscape(Paper paper)
{
    return QPageLayout(pageSize(paper), QPageLayout::Landscape, QMarginsF());
}

// Everything compose needs, built once and used by both calls of compose. report is a reference,
// so the SweepReport must outlive this.
struct Prepared {
    const SweepReport& report;
    QString version;
    QString when;
    ReportDetails details;
    std::vector<QStringList> cells; // every row's cells in the batch's columns
    QStringList header;
};

void titleBlock(Sheet& sheet, const Prepared& p)
{
    sheet.paragraph(p.report.heading, Style::Title);
    sheet.space(2);
    sheet.paragraph(utf8(text::report::sweepSubtitle), Style::Subtitle);
    sheet.space(3);
    sheet.paragraph(QString::fromStdString(
                        text::report::madeLine(p.version.toStdString(), p.when.toStdString())),
                    Style::Body);
    // Title and author lines appear only when they are not blank after trimming, and they are
    // printed trimmed.
    if (!p.details.title.trimmed().isEmpty())
        sheet.paragraph(QString::fromStdString(
                            text::report::titleLine(p.details.title.trimmed().toStdString())),
                        Style::Bold);
    if (!p.details.author.trimmed().isEmpty())
        sheet.paragraph(QString::fromStdString(
                            text::report::authorLine(p.details.author.trimmed().toStdString())),
                        Style::Body);
}

void inputs(Sheet& sheet, const Prepared& p)
{
    const double w = sheet.width();
    // A name column and a value column splitting the sheet's width 45 to 55.
    const std::vector<Column> columns{{w * 0.45}, {w * 0.55}};
    const int varied = static_cast<int>(p.report.varied);
    sheet.heading(utf8(text::report::fixedInputsHeading),
                  2 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    // Only the two entries other than the varied one are listed here.
    for (int i = 0; i < 3; ++i)
        if (i != varied)
            sheet.row(columns,
                      {utf8(text::entryName(i + 1)),
                       utf8(p.report.fixed[static_cast<std::size_t>(i)])},
                      Style::Body);
    sheet.heading(utf8(text::report::variedHeading),
                  sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    sheet.row(columns,
              {utf8(text::entryName(varied + 1)),
               QString::fromStdString(
                   text::report::rangeWords(p.report.from, p.report.to,
                                            static_cast<int>(p.report.rows->size())))},
              Style::Body);
}

void plot(Sheet& sheet, const Prepared& p)
{
    sheet.space(8);
    const double width = sheet.width();
    // An empty plot size falls back to 4:3. The figure takes the full width and keeps the shape,
    // so a 500-point width with 4:3 gives 375 points of height.
    const QSizeF shape = p.report.plotSize.isEmpty() ? QSizeF(4, 3) : p.report.plotSize;
    sheet.figure(QSizeF(width, width * shape.height() / shape.width()),
                 [&p](QPainter& painter, const QRectF& area) { p.report.drawPlot(painter, area); });
    sheet.space(2);
    sheet.paragraph(utf8(text::report::sweepFigureCaption), Style::Caption);
}

void summary(Sheet& sheet, const Prepared& p)
{
    const std::vector<cli::CaseRow>& rows = *p.report.rows;
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.33}, {w * 0.1, Qt::AlignRight},
                                      {w * 0.2},  {w * 0.1, Qt::AlignRight},
                                      {w * 0.19}, {w * 0.08}};
    const std::string_view varied = text::inputColumns[static_cast<std::size_t>(p.report.varied)];
    const std::array<std::string, 5> titles = text::report::summaryColumns(varied);
    QStringList head{QString()};
    for (const std::string& t : titles)
        head << QString::fromStdString(t);
    sheet.heading(utf8(text::report::summaryHeading),
                  2 * sheet.rowHeight(columns, head, Style::Bold));
    // Without any solved row there are no extremes to show. This early return is also what keeps
    // least and most non-null further down.
    const bool any = std::any_of(rows.begin(), rows.end(),
                                 [](const cli::CaseRow& row) { return row.solved; });
    if (!any) {
        sheet.paragraph(utf8(text::report::noAnswerSentence), Style::Body);
        return;
    }
    sheet.row(columns, head, Style::Bold);
    for (const text::ResultField& field : text::resultFields) {
        const auto q = static_cast<std::size_t>(field.quantity);
        const cli::CaseRow* least = nullptr;
        const cli::CaseRow* most = nullptr;
        int leastMore = 0;
        int mostMore = 0;
        for (const cli::CaseRow& row : rows) {
            if (!row.solved)
                continue;
            const double v = row.values[q].value();
            // A smaller value takes over and resets the tie count, while an equal one only counts.
            // For values 3, 1, 1, 2 the second row is least with leastMore 1, so among ties the
            // earliest row is the one shown.
            if (!least || v < least->values[q].value()) {
                least = &row;
                leastMore = 0;
            } else if (v == least->values[q].value()) {
                ++leastMore;
            }
            if (!most || v > most->values[q].value()) {
                most = &row;
                mostMore = 0;
            } else if (v == most->values[q].value()) {
                ++mostMore;
            }
        }
        // The shown texts come from the rows' own texts, not from the compared numbers, so they
        // read as in the table.
        sheet.row(columns,
                  {utf8(field.name), utf8(least->texts[q]),
                   QString::fromStdString(
                       text::report::extremeWhere(variedText(*least, p.report.varied), leastMore)),
                   utf8(most->texts[q]),
                   QString::fromStdString(
                       text::report::extremeWhere(variedText(*most, p.report.varied), mostMore)),
                   utf8(field.unit)},
                  Style::Body);
    }
}

void failures(Sheet& sheet, const Prepared& p)
{
    const std::vector<cli::CaseRow>& rows = *p.report.rows;
    sheet.heading(utf8(text::report::failuresHeading), sheet.points(12));
    sheet.paragraph(QString::fromStdString(failureSummary(rows)), Style::Body);
    // Each cause's points and the runs of neighbouring points it takes, in the order of the
    // summary: the most frequent first.
    struct Cause {
        int points = 0;
        std::vector<text::report::Run> runs;
        int totalRuns = 0;
        std::size_t lastIndex = 0;
    };
    std::map<model::AbortReason, Cause> causes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const cli::CaseRow& row = rows[i];
        if (row.solved)
            continue;
        // A failed row that has no reason is counted under EntryNotANumber.
        Cause& cause = causes[row.reason.value_or(model::AbortReason::EntryNotANumber)];
        const std::string& at = variedText(row, p.report.varied);
        ++cause.points;
        // A run continues only when this cause's previous failure was the row just before. Its end
        // moves only if that run was kept (kept runs equal all runs). Failures at rows 2, 3 and 5
        // give runs 2 to 3 and 5, with totalRuns 2.
        if (cause.totalRuns > 0 && cause.lastIndex + 1 == i) {
            if (static_cast<int>(cause.runs.size()) == cause.totalRuns)
                cause.runs.back().to = at;
        } else {
            ++cause.totalRuns;
            // Runs past listedRuns are still counted in totalRuns but not kept.
            if (static_cast<int>(cause.runs.size()) < text::report::listedRuns)
                cause.runs.push_back({at, at});
        }
        cause.lastIndex = i;
    }
    std::vector<std::pair<model::AbortReason, Cause>> ordered(causes.begin(), causes.end());
    // Most points first; stable, so causes with equal counts keep the map's order of reasons.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.second.points > b.second.points;
    });
    const std::string_view varied = text::inputColumns[static_cast<std::size_t>(p.report.varied)];
    for (const auto& [reason, cause] : ordered) {
        sheet.space(2);
        sheet.paragraph(QString::fromStdString(text::report::causeLine(reason, cause.points, varied,
                                                                       cause.runs,
                                                                       cause.totalRuns)),
                        Style::Body, sheet.points(6));
    }
}

// The batch's columns that hold sentences, and so wrap: the notice and the error, the last two.
bool holdsSentences(int column, int columns)
{
    // Assumes the sentence columns are the last two of the row.
    return column >= columns - 2;
}

// Widths that hold every figure on one line; the sentences take what is left, the error
// starting just after the notice's name. A row has a notice or an error, seldom both: the one
// it has runs on to the page's edge.
struct AppendixColumns {
    std::vector<Column> header;
    std::vector<Column> notice; // a row with a notice alone
    std::vector<Column> both;
};

// The notice column is skipped among the cells, so only its header text sets its width.
AppendixColumns appendixColumns(const Sheet& sheet, const Prepared& p)
{
    const int count = static_cast<int>(p.header.size());
    std::vector<double> natural(static_cast<std::size_t>(count), 0);
    for (int c = 0; c < count; ++c)
        natural[static_cast<std::size_t>(c)] = sheet.textWidth(p.header[c], Style::TinyBold);
    for (const QStringList& cells : p.cells)
        for (int c = 0; c < count; ++c)
            if (!holdsSentences(c, count)) {
                double& n = natural[static_cast<std::size_t>(c)];
                n = std::max(n, sheet.textWidth(cells[c], Style::Tiny));
            }
    const double pad = sheet.points(4);
    double fixed = 0;
    for (int c = 0; c < count - 2; ++c)
        fixed += natural[static_cast<std::size_t>(c)] + pad;
    // Never less than a fifth of the page for the sentences; where that leaves the figures too
    // little, they wrap.
    const double sentences = std::max(sheet.width() - fixed, sheet.width() / 5);
    const double squeeze = std::min(1.0, (sheet.width() - sentences) / fixed);
    AppendixColumns columns;
    for (int c = 0; c < count - 2; ++c)
        columns.header.push_back(
            {(natural[static_cast<std::size_t>(c)] + pad) * squeeze, Qt::AlignRight});
    // The notice name's width plus a pad on each side, where the header's error column begins.
    const double noticeName = natural[static_cast<std::size_t>(count - 2)] + 2 * pad;
    columns.notice = columns.both = columns.header;
    columns.header.push_back({noticeName});
    columns.header.push_back({sentences - noticeName});
    columns.notice.push_back({sentences});
    // A notice alone spans all the sentence width; the empty error column gets none.
    columns.notice.push_back({0});
    columns.both.push_back({sentences / 2});
    columns.both.push_back({sentences / 2});
    return columns;
}

void appendix(Sheet& sheet, const Prepared& p, Paper paper)
{
    // The appendix always starts a page of its own, in landscape whatever the earlier pages were.
    sheet.newPage(landscape(paper));
    sheet.paragraph(utf8(text::report::appendixHeading), Style::Heading);
    sheet.space(3);
    const AppendixColumns columns = appendixColumns(sheet, p);
    const auto header = [&] {
        sheet.row(columns.header, p.header, Style::TinyBold);
        // The grey rule under the header is drawn only when the sheet has a painter.
        if (QPainter* painter = sheet.painter()) {
            painter->save();
            painter->setPen(QPen(QColor(0x90, 0x90, 0x90), sheet.points(0.4)));
            painter->drawLine(QPointF(sheet.left(), sheet.y()), QPointF(sheet.right(), sheet.y()));
            painter->restore();
        }
        sheet.space(1);
    };
    header();
    for (const QStringList& cells : p.cells) {
        // The notice and error are the second-last and last cells, matching holdsSentences; which
        // of them is filled picks the row's layout.
        const bool notice = !cells[cells.size() - 2].isEmpty();
        const bool error = !cells.back().isEmpty();
        const std::vector<Column>& laid = notice && error ? columns.both
                                          : notice        ? columns.notice
                                                          : columns.header;
        const double height = sheet.rowHeight(laid, cells, Style::Tiny);
        // The row is measured before it is drawn, so a row that would pass the bottom starts a new
        // landscape page that repeats the header.
        if (sheet.y() + height > sheet.bottom()) {
            sheet.newPage(landscape(paper));
            header();
        }
        sheet.row(laid, cells, Style::Tiny);
    }
}

// Each section continues from where the last left the sheet, so reordering these calls reorders
// the report.
void compose(Sheet& sheet, const Prepared& p)
{
    titleBlock(sheet, p);
    inputs(sheet, p);
    plot(sheet, p);
    summary(sheet, p);
    failures(sheet, p);
    appendix(sheet, p, p.details.paper);
    sheet.finish();
}

} // namespace

ReportWritten writeSweepReport(const QString& path, const SweepReport& report,
                               const QString& version, const QDateTime& when,
                               const ReportDetails& details)
{
    ReportWritten written;
    // With no rows at all, only the error text is set and nothing is written.
    if (!report.rows || report.rows->empty()) {
        written.error = QString::fromStdString(
            text::report::noReportSentence(text::report::noAnswerSentence));
        return written;
    }
    Prepared p{report, version, reportTime(when), details, {}, {}};
    // A fresh SweepTable gives the header names and cell texts, so the appendix reads like the
    // sweep's table.
    const SweepTable names;
    const int count = names.columnCount();
    for (int c = 0; c < count; ++c)
        p.header << names.headerData(c, Qt::Horizontal).toString();
    p.cells.reserve(report.rows->size());
    for (const cli::CaseRow& row : *report.rows) {
        QStringList cells;
        cells.reserve(count);
        for (int c = 0; c < count; ++c)
            cells << SweepTable::cellText(row, c);
        p.cells.push_back(std::move(cells));
    }
    const QString footer = QString::fromStdString(
        text::report::footerLine(version.toStdString(), text::report::sweepSubtitle));
    // A Sheet without painter, composed fully before printReport is called; printReport receives
    // it as dry.
    Sheet dry(portraitPage(details.paper), nullptr, nullptr, 1, QString(), 0);
    compose(dry, p);

    // At the screen's resolution, the plot's point-sized fonts keep the size it was laid out for.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Rounded from the primary screen's logical dots per inch; without a primary screen, 96.
    const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
    // A given title, once trimmed, replaces the report's heading; a blank one leaves the heading.
    const QString title = details.title.trimmed();
    return printReport(
        path, details.paper, dpi, title.isEmpty() ? report.heading : title, version, footer, dry,
        [&p](QPainter& on, const QRectF& area) { p.report.drawPlot(on, area); },
        [&p](Sheet& sheet) { compose(sheet, p); });
}

} // namespace study
