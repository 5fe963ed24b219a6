/*
 * Lays out and writes the PDF report of a sweep (case rows or balance rows) or of a map (a grid of
 * cases). Each public writer fills a Prepared: the title block's texts, the figure's shape and
 * drawing, two callbacks for the inputs and findings sections, and the appendix's header and
 * cells. write() then runs compose() on a dry Sheet with no painter, to count pages and place the
 * figure. It hands that dry sheet and the same compose() to printReport() for the drawing pass.
 * compose() always lays out title, inputs, figure, findings and appendix in that order, and
 * failures come back as a ReportWritten with ok false and a sentence.
 */
#include "report/sweep_report.h"

#include "model/shown_number.h"
#include "report/figures_table.h"
#include "rows/case_row.h"
#include "studies/grid.h"
#include "text/failures.h"
#include "text/figures.h"
#include "text/map_lines.h"
#include "text/names.h"
#include "text/report_text.h"
#include "text/shown_results.h"
#include "text/study_answer.h"
#include "text/sweep_lines.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

#include <algorithm>
#include <limits>
#include <map>
#include <thread>

namespace report {

namespace {

using Style = Sheet::Style;
using Column = Sheet::Column;

// The paper turned sideways with zero margins, as portraitPage() gives it upright; appendix pages
// use it so the batch's many columns fit across.
QPageLayout landscape(Paper paper)
{
    return QPageLayout(pageSize(paper), QPageLayout::Landscape, QMarginsF());
}

// What both reports share: the title block, the figure and the appendix; the sections between
// are each report's own.
struct Prepared {
    QString heading;
    // A view into a text::report constant; it also goes into the footer line that write() builds.
    std::string_view subtitle;
    QString version;
    QString when;
    ReportDetails details;
    QSizeF figureShape;
    Sheet::Drawing drawFigure;
    std::string_view caption;
    std::function<void(Sheet&)> inputs;   // before the figure
    std::function<void(Sheet&)> findings; // after it
    std::string_view appendixHeading;
    std::vector<QStringList> cells{}; // every row's cells in the batch's columns
    QStringList header{};
    QString leftOut{}; // instead of the appendix, why it is not there
};

// The made line is always printed; the title and author lines only when they are not blank after
// trimming, and then in their trimmed form.
void titleBlock(Sheet& sheet, const Prepared& p)
{
    sheet.paragraph(p.heading, Style::Title);
    sheet.space(2);
    sheet.paragraph(QString::fromUtf8(p.subtitle), Style::Subtitle);
    sheet.space(3);
    sheet.paragraph(QString::fromStdString(
                        text::report::madeLine(p.version.toStdString(), p.when.toStdString())),
                    Style::Body);
    if (!p.details.title.trimmed().isEmpty())
        sheet.paragraph(QString::fromStdString(
                            text::report::titleLine(p.details.title.trimmed().toStdString())),
                        Style::Bold);
    if (!p.details.author.trimmed().isEmpty())
        sheet.paragraph(QString::fromStdString(
                            text::report::authorLine(p.details.author.trimmed().toStdString())),
                        Style::Body);
}

// The balance rows when the report has them, else the case rows; whichever is chosen must be
// non-null, which writeSweepReport() ensures by sending a report with balance rows down the
// balance path.
int pointCount(const SweepReport& report)
{
    return static_cast<int>(report.balanceRows ? report.balanceRows->size() : report.rows->size());
}

// The varied input's or figure's column name.
std::string_view variedColumn(const SweepReport& report)
{
    // A varied figure takes precedence: `report.varied` names the column only when no figure is
    // varied.
    return report.variedFigure ? text::figureField(*report.variedFigure).column
                               : text::inputColumns[static_cast<std::size_t>(report.varied)];
}

// The inputs held fixed, then the one varied: an input, or a figure of the wall instead.
void sweepInputs(Sheet& sheet, const SweepReport& report)
{
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.45}, {w * 0.55}};
    // -1 matches none of the inputs 0 to 2, so when a figure is varied all three inputs are listed
    // as fixed.
    const int varied = report.variedFigure ? -1 : static_cast<int>(report.varied);
    // A one-line cell "X" measures one body row, so the heading is kept on the page with room for
    // two rows beneath it.
    sheet.heading(QString::fromUtf8(text::report::fixedInputsHeading),
                  2 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    // The three inputs are 0-based here and entryName() is 1-based; with `varied` 1 the rows are
    // inputs 0 and 2, named entryName(1) and entryName(3).
    for (int i = 0; i < 3; ++i)
        if (i != varied)
            sheet.row(columns,
                      {QString::fromUtf8(text::entryName(i + 1)),
                       QString::fromUtf8(report.fixed[static_cast<std::size_t>(i)])},
                      Style::Body);
    sheet.heading(QString::fromUtf8(text::report::variedHeading),
                  sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    // The varied row's range text is built from the first and last values and the number of points
    // swept.
    sheet.row(columns,
              {report.variedFigure
                   ? QString::fromStdString(text::variedFigureName(*report.variedFigure))
                   : QString::fromUtf8(text::entryName(varied + 1)),
               QString::fromStdString(
                   text::report::rangeWords(report.from, report.to, pointCount(report)))},
              Style::Body);
}

// Under the balance answer: what the report is of, the inputs, and the wall's figures, the
// varied one's range in its row.
void balanceInputs(Sheet& sheet, const SweepReport& report)
{
    sheet.space(3);
    sheet.paragraph(QString::fromUtf8(text::report::balanceSweepLead), Style::Small);
    sweepInputs(sheet, report);
    // Left empty when an input is varied; otherwise it carries the figure and its range row, so
    // figuresTable() shows the range in that figure's own row.
    std::optional<VariedFigure> varied;
    if (report.variedFigure)
        varied = VariedFigure{*report.variedFigure,
                              text::report::variedFigureRow(*report.variedFigure, report.from,
                                                            report.to, pointCount(report))};
    sheet.space(4);
    figuresTable(sheet, report.figures, varied);
}

void figure(Sheet& sheet, const Prepared& p)
{
    sheet.space(8);
    const double width = sheet.width();
    // An empty plot size falls back to 4:3; with a page width of 5000 units the figure is then
    // 5000 by 3750.
    const QSizeF shape = p.figureShape.isEmpty() ? QSizeF(4, 3) : p.figureShape;
    sheet.figure(QSizeF(width, width * shape.height() / shape.width()), p.drawFigure);
    sheet.space(2);
    sheet.paragraph(QString::fromUtf8(p.caption), Style::Caption);
}

// Each result's least and greatest value over the rows with an answer (`answered`), and the
// varied input's or figure's text (`where`) at the first row that holds it.
template <typename Row, typename Answered, typename Where>
void summaryTable(Sheet& sheet, const std::vector<Row>& rows, std::string_view varied,
                  Answered answered, Where where)
{
    // The six widths add up to the full page width (0.33 + 0.1 + 0.2 + 0.1 + 0.19 + 0.08 = 1.0):
    // name, least, where, greatest, where, unit.
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.33}, {w * 0.1, Qt::AlignRight},
                                      {w * 0.2},  {w * 0.1, Qt::AlignRight},
                                      {w * 0.19}, {w * 0.08}};
    const std::array<std::string, 5> titles = text::report::summaryColumns(varied);
    // The first header cell is blank because it stands over the results' names.
    QStringList head{QString()};
    for (const std::string& t : titles)
        head << QString::fromStdString(t);
    sheet.heading(QString::fromUtf8(text::report::summaryHeading),
                  2 * sheet.rowHeight(columns, head, Style::Bold));
    // With no answered row a sentence replaces the table; this also guarantees that `least` and
    // `most` are set for every field below, since the first answered row sets both.
    if (std::none_of(rows.begin(), rows.end(), answered)) {
        sheet.paragraph(QString::fromUtf8(text::report::noAnswerSentence), Style::Body);
        return;
    }
    sheet.row(columns, head, Style::Bold);
    for (const text::ResultField& field : text::resultFields) {
        const auto q = static_cast<std::size_t>(field.quantity);
        const Row* least = nullptr;
        const Row* most = nullptr;
        int leastMore = 0;
        int mostMore = 0;
        // A strictly smaller or greater value replaces the extreme and resets its count, and an
        // equal one only counts, so the first row holding each extreme is the one named. Values 3,
        // 1, 1, 2 give least at the second row with one more, and most at the first row with none.
        for (const Row& row : rows) {
            if (!answered(row))
                continue;
            const double v = row.values[q].value();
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
        // The row's own shown text is printed, not its value formatted again, so the table reads
        // as the batch's rows do.
        sheet.row(columns,
                  {QString::fromUtf8(field.name), QString::fromUtf8(least->texts[q]),
                   QString::fromStdString(text::report::extremeWhere(where(*least), leastMore)),
                   QString::fromUtf8(most->texts[q]),
                   QString::fromStdString(text::report::extremeWhere(where(*most), mostMore)),
                   QString::fromUtf8(field.unit)},
                  Style::Body);
    }
}

void sweepSummary(Sheet& sheet, const SweepReport& report)
{
    // A case row counts as answered when it was solved; its place is the varied input's text.
    summaryTable(
        sheet, *report.rows, text::inputColumns[static_cast<std::size_t>(report.varied)],
        [](const rows::CaseRow& row) { return row.solved; },
        [&report](const rows::CaseRow& row) { return studies::variedText(row, report.varied); });
}

void balanceSummary(Sheet& sheet, const SweepReport& report)
{
    // A balance row counts as answered by its own flag; the place column is titled by the varied
    // input or figure.
    summaryTable(
        sheet, *report.balanceRows, variedColumn(report),
        [](const rows::BalanceRow& row) { return row.answered; },
        [&report](const rows::BalanceRow& row) {
            return studies::variedText(row, report.varied, report.variedFigure);
        });
}

// The target the sweep marks: the sentence under the plot, then each value that meets it with
// its row as found, never read off the curve.
void balanceTarget(Sheet& sheet, const SweepReport& report)
{
    // No target line means no target section at all; without found rows, only the sentence is
    // printed.
    if (report.targetLine.empty())
        return;
    // The heading keeps 12 points of what follows on its page.
    sheet.heading(QString::fromUtf8(text::report::targetHeading), sheet.points(12));
    sheet.paragraph(QString::fromStdString(report.targetLine), Style::Body);
    if (!report.foundRows)
        return;
    // Each row that meets the target gets a line with every result's text and unit, headed "column
    // = value" and indented 6 points.
    for (const rows::BalanceRow& row : *report.foundRows) {
        std::vector<text::Figure> figures;
        for (std::size_t k = 0; k < text::resultFields.size(); ++k)
            figures.push_back(
                {text::resultFields[k].column, row.texts[k], text::resultFields[k].unit});
        const std::string head = std::string(variedColumn(report)) + " = "
                                 + studies::variedText(row, report.varied, report.variedFigure);
        sheet.space(2);
        sheet.paragraph(QString::fromStdString(text::readoutLine(head, figures)), Style::Body,
                        sheet.points(6));
    }
}

// The points without an answer where the balance closes, by reason, each with the runs of the
// varied input or figure it takes.
void balanceFailures(Sheet& sheet, const SweepReport& report)
{
    // Requires balance rows; writeBalanceSweepReport() only comes here with a non-empty set.
    const std::vector<rows::BalanceRow>& rows = *report.balanceRows;
    sheet.heading(QString::fromUtf8(text::report::failuresHeading), sheet.points(12));
    sheet.paragraph(QString::fromStdString(studies::balanceFailureSummary(rows)), Style::Body);
    // Maps a row index to that row's varied input or figure text.
    const auto at = [&](int i) {
        return studies::variedText(rows[static_cast<std::size_t>(i)], report.varied,
                                   report.variedFigure);
    };
    for (const studies::BalanceCauseGroup& group : studies::groupBalanceCauses(rows)) {
        std::vector<text::report::Run> runs;
        // At most listedRuns runs are listed, but the group's full run count is passed, so the
        // line can tell how many there are. A run's end is one past its last row: first 4, end 7
        // names rows 4 and 6.
        for (const studies::CauseRun& run : group.runs) {
            if (static_cast<int>(runs.size()) == text::report::listedRuns)
                break;
            runs.push_back({at(run.first), at(run.end - 1)});
        }
        sheet.space(2);
        sheet.paragraph(QString::fromStdString(
                            text::report::balanceCauseLine(group.error, group.cases,
                                                           variedColumn(report), runs,
                                                           static_cast<int>(group.runs.size()))),
                        Style::Body, sheet.points(6));
    }
}

void sweepFailures(Sheet& sheet, const SweepReport& report)
{
    const std::vector<rows::CaseRow>& rows = *report.rows;
    sheet.heading(QString::fromUtf8(text::report::failuresHeading), sheet.points(12));
    sheet.paragraph(QString::fromStdString(studies::failureSummary(rows)), Style::Body);
    // Each cause's points and the runs of neighbouring points it takes, in the order of the
    // summary: the most frequent first.
    const std::vector<studies::CauseGroup> causes = studies::groupCauses(rows);
    // A plain sweep always varies an input, so its column name is read straight from inputColumns.
    const std::string_view varied = text::inputColumns[static_cast<std::size_t>(report.varied)];
    for (const studies::CauseGroup& cause : causes) {
        std::vector<text::report::Run> runs;
        for (const studies::CauseRun& run : cause.runs) {
            if (static_cast<int>(runs.size()) == text::report::listedRuns)
                break;
            // Each run is given by the varied text of its first and last rows.
            runs.push_back(
                {studies::variedText(rows[static_cast<std::size_t>(run.first)], report.varied),
                 studies::variedText(rows[static_cast<std::size_t>(run.end - 1)], report.varied)});
        }
        sheet.space(2);
        sheet.paragraph(QString::fromStdString(
                            text::report::causeLine(cause.cause, cause.cases, varied, runs,
                                                    static_cast<int>(cause.runs.size()))),
                        Style::Body, sheet.points(6));
    }
}

// The batch's columns that hold sentences, and so wrap: the notice and the error, the last two.
bool holdsSentences(int column, int columns)
{
    // With 12 columns, only columns 10 and 11 count as sentences.
    return column >= columns - 2;
}

// Widths that hold every figure on one line; the sentences take what is left, the error
// starting just after the notice's name. A row has a notice or an error, seldom both: the one
// it has runs on to the page's edge.
struct AppendixColumns {
    // Used for rows with no notice, error or not: a narrow notice column the width of its header
    // name, and the error from just after it to the page's edge.
    std::vector<Column> header;
    // The notice takes the whole sentence width, and the error column is zero wide.
    std::vector<Column> notice; // a row with a notice alone
    // Both sentences get half of the sentence width each.
    std::vector<Column> both;
};

// Figure columns are measured at their widest, header in TinyBold and cells in Tiny; sentence
// columns are measured by their header alone, which gives the notice column's name width.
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
    // Each figure column gets 4 points of padding beyond its widest text.
    const double pad = sheet.points(4);
    double fixed = 0;
    for (int c = 0; c < count - 2; ++c)
        fixed += natural[static_cast<std::size_t>(c)] + pad;
    // Never less than a fifth of the page for the sentences; where that leaves the figures too
    // little, they wrap.
    const double sentences = std::max(sheet.width() - fixed, sheet.width() / 5);
    // When the figures fit, width − sentences equals `fixed` and squeeze is 1. For example, width
    // 10000 and fixed 9000 give sentences max(1000, 2000) = 2000 and squeeze 8000/9000 ≈ 0.89, so
    // the figure columns shrink and wrap.
    const double squeeze = std::min(1.0, (sheet.width() - sentences) / fixed);
    AppendixColumns columns;
    for (int c = 0; c < count - 2; ++c)
        columns.header.push_back(
            {(natural[static_cast<std::size_t>(c)] + pad) * squeeze, Qt::AlignRight});
    // The notice header column holds its name plus two paddings; the error header takes what
    // remains of the sentence width.
    const double noticeName = natural[static_cast<std::size_t>(count - 2)] + 2 * pad;
    columns.notice = columns.both = columns.header;
    columns.header.push_back({noticeName});
    columns.header.push_back({sentences - noticeName});
    columns.notice.push_back({sentences});
    columns.notice.push_back({0});
    columns.both.push_back({sentences / 2});
    columns.both.push_back({sentences / 2});
    return columns;
}

// Expects every row's cells to hold at least the two sentence columns, which are read from the
// end.
void appendix(Sheet& sheet, const Prepared& p, Paper paper)
{
    // Without cells the appendix is only the left-out sentence, on the current page.
    if (p.cells.empty()) {
        sheet.space(8);
        sheet.paragraph(p.leftOut, Style::Body);
        return;
    }
    // The appendix always starts a landscape page of its own.
    sheet.newPage(landscape(paper));
    sheet.paragraph(QString::fromUtf8(p.appendixHeading), Style::Heading);
    sheet.space(3);
    const AppendixColumns columns = appendixColumns(sheet, p);
    // The header row is followed by a grey rule, drawn only when painting because the counting
    // pass has no painter; both passes add the same space, so their layouts stay equal.
    const auto header = [&] {
        sheet.row(columns.header, p.header, Style::TinyBold);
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
        // The second-last cell is the notice and the last the error; which is present picks the
        // layout.
        const bool notice = !cells[cells.size() - 2].isEmpty();
        const bool error = !cells.back().isEmpty();
        const std::vector<Column>& laid = notice && error ? columns.both
                                          : notice        ? columns.notice
                                                          : columns.header;
        const double height = sheet.rowHeight(laid, cells, Style::Tiny);
        // The fit is checked here so that a row which would spill over starts a fresh landscape
        // page opening with the header again.
        if (sheet.y() + height > sheet.bottom()) {
            sheet.newPage(landscape(paper));
            header();
        }
        sheet.row(laid, cells, Style::Tiny);
    }
}

// Both passes run this same sequence, so the page count and figure place found dry hold when
// drawing; finish() closes the last page with its footer.
void compose(Sheet& sheet, const Prepared& p)
{
    titleBlock(sheet, p);
    p.inputs(sheet);
    figure(sheet, p);
    p.findings(sheet);
    appendix(sheet, p, p.details.paper);
    sheet.finish();
}

// Names are converted with their explicit length because each is a string_view.
QStringList batchHeader()
{
    QStringList header;
    for (const rows::Column& column : rows::columns)
        header << QString::fromUtf8(column.name.data(), static_cast<qsizetype>(column.name.size()));
    return header;
}

// `count` is the header's size, so every row has exactly as many cells as the header.
QStringList batchCells(const rows::CaseRow& row, int count)
{
    QStringList cells;
    cells.reserve(count);
    for (int c = 0; c < count; ++c)
        cells << QString::fromStdString(rows::cellText(row, static_cast<std::size_t>(c)));
    return cells;
}

// Lays the report out once to count its pages and place its figure, then writes it.
ReportWritten write(const QString& path, const Prepared& p)
{
    const QString footer = QString::fromStdString(
        text::report::footerLine(p.version.toStdString(), p.subtitle));
    // The counting pass: no painter or writer, scale 1, no footer, and no page count yet.
    Sheet dry(portraitPage(p.details.paper), nullptr, nullptr, 1, QString(), 0);
    compose(dry, p);

    // At the screen's resolution, the figure's point-sized fonts keep the size it was laid out
    // for.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to 96 dots an inch when there is no primary screen.
    const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
    // The PDF's title is the user's title when it is not blank, else the report's heading.
    const QString title = p.details.title.trimmed();
    // The compose callback holds `p` by reference, which is valid because printReport() returns
    // before write() does.
    return printReport(
        QFile::encodeName(path), p.details.paper, dpi, title.isEmpty() ? p.heading : title,
        p.details.author.trimmed(), p.version, footer, dry, p.drawFigure,
        [&p](Sheet& sheet) { compose(sheet, p); }, p.details.pipeReader);
}

// The map's two varied inputs and the third, fixed one.
void mapInputs(Sheet& sheet, const MapReport& report)
{
    // The fixed input is listed first, then the across axis over the grid's columns and the up
    // axis over its rows.
    const studies::Grid& grid = *report.grid;
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.45}, {w * 0.55}};
    sheet.heading(QString::fromUtf8(text::report::fixedInputHeading),
                  2 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    // fixedInput() is 0-based and entryName() is 1-based, hence the + 1, as for the two axes.
    sheet.row(columns,
              {QString::fromUtf8(text::entryName(grid.fixedInput() + 1)),
               QString::fromUtf8(grid.fixed)},
              Style::Body);
    sheet.heading(QString::fromUtf8(text::report::variedInputsHeading),
                  2 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    sheet.row(columns,
              {QString::fromUtf8(text::entryName(static_cast<int>(grid.across) + 1)),
               QString::fromStdString(text::report::mapAxisWords(true, report.acrossFrom,
                                                                 report.acrossTo, grid.columns()))},
              Style::Body);
    sheet.row(columns,
              {QString::fromUtf8(text::entryName(static_cast<int>(grid.up) + 1)),
               QString::fromStdString(
                   text::report::mapAxisWords(false, report.upFrom, report.upTo, grid.rows()))},
              Style::Body);
}

// Each result's least and greatest value over the cases with an answer, and where they lie.
void mapSummary(Sheet& sheet, const MapReport& report)
{
    const studies::Grid& grid = *report.grid;
    const double w = sheet.width();
    // The six widths add up to the full page width, as in summaryTable().
    const std::vector<Column> columns{{w * 0.3}, {w * 0.1, Qt::AlignRight},
                                      {w * 0.2}, {w * 0.1, Qt::AlignRight},
                                      {w * 0.2}, {w * 0.1}};
    const std::string inputs =
        text::report::mapCaseWhere(text::inputColumns[static_cast<std::size_t>(grid.across)],
                                   text::inputColumns[static_cast<std::size_t>(grid.up)]);
    QStringList head{QString()};
    for (const std::string& t : text::report::summaryColumns(inputs))
        head << QString::fromStdString(t);
    sheet.heading(QString::fromUtf8(text::report::mapSummaryHeading),
                  2 * sheet.rowHeight(columns, head, Style::Bold));
    // A cell index runs across first: with 20 columns, index 47 lies at acrossTexts[7] and
    // upTexts[2].
    const auto where = [&grid](int index, int more) {
        return QString::fromStdString(text::report::extremeWhere(
            text::report::mapCaseWhere(
                grid.acrossTexts[static_cast<std::size_t>(index % grid.columns())],
                grid.upTexts[static_cast<std::size_t>(index / grid.columns())]),
            more));
    };
    // Each result's least and greatest, in one pass over the cells: the first cell that holds
    // it, and how many more do.
    struct Extremes {
        // -1 marks an extreme that no solved cell has set yet.
        int least = -1, most = -1, leastMore = 0, mostMore = 0;
        // The extreme's value itself is kept, so the row prints formatShown() of it rather than a
        // stored text.
        model::ShownNumber leastValue = 0.0, mostValue = 0.0;
    };
    // One entry per quantity returned by grid.values(), indexed by each field's quantity.
    std::array<Extremes, 10> extremes;
    for (int i = 0; i < static_cast<int>(grid.cells.size()); ++i) {
        if (!grid.solved(i))
            continue;
        const std::array<model::ShownNumber, 10> values = grid.values(i);
        for (std::size_t q = 0; q < values.size(); ++q) {
            Extremes& e = extremes[q];
            const double v = values[q].value();
            // Same tie rule as summaryTable(): the first cell holding an extreme is kept, and
            // equal later values are only counted.
            if (e.least < 0 || v < e.leastValue.value()) {
                e.least = i;
                e.leastValue = values[q];
                e.leastMore = 0;
            } else if (v == e.leastValue.value()) {
                ++e.leastMore;
            }
            if (e.most < 0 || v > e.mostValue.value()) {
                e.most = i;
                e.mostValue = values[q];
                e.mostMore = 0;
            } else if (v == e.mostValue.value()) {
                ++e.mostMore;
            }
        }
    }
    // Every solved cell updates all ten entries, so an unset first entry means no cell was solved.
    if (extremes[0].least < 0) {
        sheet.paragraph(QString::fromUtf8(text::report::noAnswerSentence), Style::Body);
        return;
    }
    sheet.row(columns, head, Style::Bold);
    for (const text::ResultField& field : text::resultFields) {
        const Extremes& e = extremes[static_cast<std::size_t>(field.quantity)];
        sheet.row(columns,
                  {QString::fromUtf8(field.name),
                   QString::fromStdString(model::formatShown(e.leastValue)),
                   where(e.least, e.leastMore),
                   QString::fromStdString(model::formatShown(e.mostValue)),
                   where(e.most, e.mostMore), QString::fromUtf8(field.unit)},
                  Style::Body);
    }
}

// The cases without an answer by cause, each with the ranges of both inputs that hold them.
void mapFailures(Sheet& sheet, const MapReport& report)
{
    const studies::Grid& grid = *report.grid;
    const std::vector<studies::CauseGroup> groups = studies::groupCauses(grid);
    const std::vector<std::pair<model::AbortReason, int>> causes = studies::causeCounts(groups);
    struct Span {
        // The lows start at the int maximum and the highs at -1, so the first run replaces both.
        int acrossLow = std::numeric_limits<int>::max(), acrossHigh = -1;
        int upLow = std::numeric_limits<int>::max(), upHigh = -1;
    };
    std::map<model::AbortReason, Span> spans;
    for (const studies::CauseGroup& group : groups) {
        Span& span = spans[group.cause];
        for (const studies::CauseRun& run : group.runs) {
            // A run lies along one row of the map.
            const int row = run.first / grid.columns();
            span.acrossLow = std::min(span.acrossLow, run.first % grid.columns());
            span.acrossHigh = std::max(span.acrossHigh, (run.end - 1) % grid.columns());
            span.upLow = std::min(span.upLow, row);
            span.upHigh = std::max(span.upHigh, row);
        }
    }
    // These return references into the grid's texts, which outlive this function.
    const auto across = [&grid](int k) -> const std::string& {
        return grid.acrossTexts[static_cast<std::size_t>(k)];
    };
    const auto up = [&grid](int k) -> const std::string& {
        return grid.upTexts[static_cast<std::size_t>(k)];
    };
    // A map has few causes: the section is kept on one page.
    const QString summary = QString::fromStdString(
        text::mapFailureLine(static_cast<int>(grid.cells.size()), causes));
    QStringList lines;
    // The section's height is summed as it will be laid out, the summary at full width and then
    // each line with 2 points above it at width less the 6-point indent, so the heading can keep
    // it whole.
    double height = sheet.textHeight(summary, Style::Body, sheet.width());
    for (const auto& [reason, cases] : causes) {
        const Span& span = spans[reason];
        lines << QString::fromStdString(
            text::report::mapCauseLine(reason, cases,
                                       {text::inputColumns[static_cast<std::size_t>(grid.across)],
                                        across(span.acrossLow), across(span.acrossHigh)},
                                       {text::inputColumns[static_cast<std::size_t>(grid.up)],
                                        up(span.upLow), up(span.upHigh)}));
        height += sheet.points(2)
                  + sheet.textHeight(lines.back(), Style::Body, sheet.width() - sheet.points(6));
    }
    // The heading keeps the full measured height with it, so the summary and every cause line stay
    // on one page.
    sheet.heading(QString::fromUtf8(text::report::mapFailuresHeading), height);
    sheet.paragraph(summary, Style::Body);
    for (const QString& line : lines) {
        sheet.space(2);
        sheet.paragraph(line, Style::Body, sheet.points(6));
    }
}

// An empty set of balance rows gives an error and no file.
ReportWritten writeBalanceSweepReport(const QString& path, const SweepReport& report,
                                      const QString& version, const QDateTime& when,
                                      const ReportDetails& details)
{
    const std::vector<rows::BalanceRow>& rows = *report.balanceRows;
    if (rows.empty()) {
        ReportWritten written;
        written.error = QString::fromStdString(
            text::report::noReportSentence(text::report::noAnswerSentence));
        return written;
    }
    Prepared p{.heading = report.heading,
               .subtitle = text::report::balanceSweepSubtitle,
               .version = version,
               .when = reportTime(when),
               .details = details,
               .figureShape = report.plotSize,
               .drawFigure = report.drawPlot,
               .caption = text::report::sweepFigureCaption,
               .inputs = [&report](Sheet& sheet) { balanceInputs(sheet, report); },
               .findings =
                   [&report](Sheet& sheet) {
                       balanceSummary(sheet, report);
                       balanceTarget(sheet, report);
                       balanceFailures(sheet, report);
                   },
               .appendixHeading = text::report::balanceSweepAppendixHeading};
    // The columns `--answer balance` writes for these rows: the varied figure's among them.
    std::vector<const rows::BalanceColumn*> columns;
    // Every non-figure column is kept, and a figure column only when its figure is the one varied.
    for (const rows::BalanceColumn& column : rows::balanceColumns)
        if (column.kind != rows::BalanceColumnKind::Figure
            || text::figureFields[column.index].figure == report.variedFigure) {
            columns.push_back(&column);
            p.header << QString::fromUtf8(column.name.data(),
                                          static_cast<qsizetype>(column.name.size()));
        }
    p.cells.reserve(rows.size());
    // Each row's cells follow the kept columns in order, so they line up with `p.header`.
    for (const rows::BalanceRow& row : rows) {
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(columns.size()));
        for (const rows::BalanceColumn* column : columns) {
            const std::string_view cell = rows::balanceCellText(row, *column);
            cells << QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
        }
        p.cells.push_back(std::move(cells));
    }
    return write(path, p);
}

} // namespace

// Balance rows take precedence: such a report is written as a balance sweep whatever its case rows
// hold.
ReportWritten writeSweepReport(const QString& path, const SweepReport& report,
                               const QString& version, const QDateTime& when,
                               const ReportDetails& details)
{
    ReportWritten written;
    if (report.balanceRows)
        return writeBalanceSweepReport(path, report, version, when, details);
    // No case rows, or an empty set, gives an error and no file.
    if (!report.rows || report.rows->empty()) {
        written.error = QString::fromStdString(
            text::report::noReportSentence(text::report::noAnswerSentence));
        return written;
    }
    Prepared p{.heading = report.heading,
               .subtitle = text::report::sweepSubtitle,
               .version = version,
               .when = reportTime(when),
               .details = details,
               .figureShape = report.plotSize,
               .drawFigure = report.drawPlot,
               .caption = text::report::sweepFigureCaption,
               .inputs = [&report](Sheet& sheet) { sweepInputs(sheet, report); },
               .findings =
                   [&report](Sheet& sheet) {
                       sweepSummary(sheet, report);
                       sweepFailures(sheet, report);
                   },
               .appendixHeading = text::report::appendixHeading};
    p.header = batchHeader();
    p.cells.reserve(report.rows->size());
    // One appendix row per case row, in the rows' order.
    for (const rows::CaseRow& row : *report.rows)
        p.cells.push_back(batchCells(row, static_cast<int>(p.header.size())));
    return write(path, p);
}

// No grid, or a grid with no cells, gives an error and no file.
ReportWritten writeMapReport(const QString& path, const MapReport& report, const QString& version,
                             const QDateTime& when, const ReportDetails& details)
{
    ReportWritten written;
    if (!report.grid || report.grid->cells.empty()) {
        written.error = QString::fromStdString(
            text::report::noReportSentence(text::report::noMapSentence));
        return written;
    }
    const studies::Grid& grid = *report.grid;
    Prepared p{.heading = report.heading,
               .subtitle = text::report::mapSubtitle,
               .version = version,
               .when = reportTime(when),
               .details = details,
               .figureShape = report.mapSize,
               .drawFigure = report.drawMap,
               .caption = text::report::mapFigureCaption,
               .inputs = [&report](Sheet& sheet) { mapInputs(sheet, report); },
               .findings =
                   [&report](Sheet& sheet) {
                       mapSummary(sheet, report);
                       mapFailures(sheet, report);
                   },
               .appendixHeading = text::report::mapAppendixHeading};
    const int cases = static_cast<int>(grid.cells.size());
    // Beyond maxReportedPoints cases the appendix is left out and a sentence says so, printed
    // where the appendix would start.
    if (cases > maxReportedPoints) {
        p.leftOut = QString::fromStdString(
            text::report::appendixLeftOutSentence(cases, maxReportedPoints));
    } else {
        // Each case solved again as the batch solves it, off the window's thread: a cell keeps
        // its figures, not its words.
        p.header = batchHeader();
        p.cells.reserve(grid.cells.size());
        const int count = static_cast<int>(p.header.size());
        // hardware_concurrency() may report 0, so at least one worker is used.
        const int workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
        const studies::ComputeFault fault = studies::forEachRow(grid, workers,
                                                                [&p,
                                                                 count](const rows::CaseRow& row) {
                                                                    p.cells.push_back(
                                                                        batchCells(row, count));
                                                                });
        // A fault in solving the cases again aborts the report with its sentence, and nothing is
        // written.
        if (fault != studies::ComputeFault::None) {
            written.error = QString::fromStdString(
                text::report::noReportSentence(studies::faultSentence(fault)));
            return written;
        }
    }
    return write(path, p);
}

} // namespace report
