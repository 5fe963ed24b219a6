#include "report/case_report.h"

#include "model/notices.h"
#include "model/solve_case.h"
#include "model/wall.h"
#include "text/balance_check.h"
#include "text/names.h"
#include "text/report_text.h"
#include "text/shown_results.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace report {

namespace {

using Style = Sheet::Style;
using Column = Sheet::Column;

QString shown(model::ShownNumber x)
{
    return QString::fromStdString(model::formatShown(x));
}

// The window's share of the page's width.
constexpr double figureShare = 0.64;

// Everything the case report says, in the order it says it.
struct CaseReport {
    const model::SolvedCase& solved;
    std::array<QString, 3> entries;
    QString heading;
    QString version;
    QString when;
    ReportDetails details;
    QSize window;
    std::function<void(QPainter&)> picture;
};

void titleBlock(Sheet& sheet, const QString& heading, std::string_view subtitle,
                const QString& version, const QString& when, const ReportDetails& details)
{
    sheet.paragraph(heading, Style::Title);
    sheet.space(2);
    sheet.paragraph(QString::fromUtf8(subtitle), Style::Subtitle);
    sheet.space(3);
    sheet.paragraph(QString::fromStdString(
                        text::report::madeLine(version.toStdString(), when.toStdString())),
                    Style::Body);
    if (!details.title.trimmed().isEmpty())
        sheet.paragraph(QString::fromStdString(
                            text::report::titleLine(details.title.trimmed().toStdString())),
                        Style::Bold);
    if (!details.author.trimmed().isEmpty())
        sheet.paragraph(QString::fromStdString(
                            text::report::authorLine(details.author.trimmed().toStdString())),
                        Style::Body);
    sheet.space(8);
}

// The window, drawn by its widgets so that its text stays text.
Sheet::Drawing drawWindow(const CaseReport& r)
{
    return [&r](QPainter& painter, const QRectF& area) {
        painter.translate(area.topLeft());
        painter.scale(area.width() / r.window.width(), area.height() / r.window.height());
        r.picture(painter);
    };
}

void windowFigure(Sheet& sheet, const CaseReport& r)
{
    const double width = sheet.width() * figureShare;
    const QSizeF size(width, width * r.window.height() / r.window.width());
    sheet.figure(size, drawWindow(r));
    sheet.space(2);
    const double indent = sheet.width() * (1 - figureShare) / 2;
    sheet.paragraph(QString::fromUtf8(text::report::figureCaption), Style::Caption, indent);
}

void inputs(Sheet& sheet, const CaseReport& r)
{
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.6}, {w * 0.2, Qt::AlignRight}};
    sheet.heading(QString::fromUtf8(text::report::inputsHeading),
                  3 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    for (int i = 0; i < 3; ++i)
        sheet.row(columns,
                  {QString::fromUtf8(text::entryName(i + 1)),
                   r.entries[static_cast<std::size_t>(i)].trimmed()},
                  Style::Body);
    const model::WallSolution& s = *r.solved.solution;
    sheet.space(2);
    sheet.paragraph(QString::fromStdString(text::report::kelvinLine(s.Tinf, s.Tin)), Style::Small,
                    sheet.points(2));
}

void data(Sheet& sheet)
{
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.31},
                                      {w * 0.08, Qt::AlignLeft, true},
                                      {w * 0.13, Qt::AlignRight},
                                      {w * 0.12},
                                      {w * 0.36}};
    sheet.heading(QString::fromUtf8(text::report::dataHeading),
                  2 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    for (const text::report::DataRow& row : text::report::dataRows)
        sheet.row(columns,
                  {QString::fromUtf8(row.name), QString::fromUtf8(row.symbol),
                   QString::fromUtf8(row.text), QString::fromUtf8(row.unit),
                   QString::fromUtf8(row.note)},
                  Style::Body);
    sheet.space(3);
    for (std::string_view assumption : text::report::assumptions)
        sheet.paragraph(QStringLiteral("• ") + QString::fromUtf8(assumption), Style::Small,
                        sheet.points(2));
}

void method(Sheet& sheet)
{
    const double w = sheet.width();
    sheet.heading(QString::fromUtf8(text::report::methodHeading), 3 * sheet.points(12));
    sheet.paragraph(QString::fromUtf8(text::report::methodLead), Style::Body);
    sheet.space(3);
    const std::vector<Column> columns{{w * 0.04, Qt::AlignRight},
                                      {w * 0.5, Qt::AlignLeft, true},
                                      {w * 0.46}};
    int step = 0;
    for (const text::report::MethodStep& s : text::report::methodSteps) {
        sheet.row(columns,
                  {QStringLiteral("%1.").arg(++step), QString::fromUtf8(s.formula),
                   QString::fromUtf8(s.words)},
                  Style::Small);
        sheet.space(1.5);
    }
    sheet.space(2);
    sheet.paragraph(QString::fromUtf8(text::report::methodLimits), Style::Small);
}

QString passValue(text::report::PassFigure figure, const model::WallSolution& s)
{
    using F = text::report::PassFigure;
    const model::LastPass& last = s.last;
    switch (figure) {
    case F::T2assumed: return shown(last.T2assumed);
    case F::Tf: return shown(last.Tf);
    case F::Gr: return QString::fromStdString(text::report::powerOfTenText(last.Gr));
    case F::Ra: return QString::fromStdString(text::report::powerOfTenText(last.Ra));
    case F::Correlation:
        return QString::fromStdString(text::report::correlationWords(last.correlation));
    case F::Nu: return QString::fromStdString(text::report::powerOfTenText(s.Nu));
    case F::hnc: return shown(s.hnc);
    case F::hrad: return shown(s.hrad);
    case F::T2cal: return shown(last.T2cal);
    case F::change: return shown(last.change);
    case F::T2rounded: return shown(s.T2cal);
    }
    return {};
}

void lastPass(Sheet& sheet, const CaseReport& r)
{
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.42},
                                      {w * 0.12, Qt::AlignLeft, true},
                                      {w * 0.34, Qt::AlignRight},
                                      {w * 0.12}};
    sheet.heading(QString::fromUtf8(text::report::lastPassHeading),
                  3 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    const model::WallSolution& s = *r.solved.solution;
    sheet.paragraph(QString::fromStdString(text::report::stoppedSentence(s.passes)), Style::Body);
    sheet.space(2);
    for (const text::report::PassRow& row : text::report::passRows) {
        const QString value = passValue(row.figure, s);
        // The correlation's words are a phrase: they take the value's and the unit's room.
        if (row.figure == text::report::PassFigure::Correlation)
            sheet.row({columns[0], columns[1], {w * 0.46}},
                      {QString::fromUtf8(row.name), QString(), value}, Style::Body);
        else
            sheet.row(columns,
                      {QString::fromUtf8(row.name), QString::fromUtf8(row.symbol), value,
                       QString::fromUtf8(row.unit)},
                      Style::Body);
    }
}

void results(Sheet& sheet, const CaseReport& r)
{
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.62}, {w * 0.2, Qt::AlignRight}, {w * 0.18}};
    const std::vector<model::Notice> notices = model::noticesFor(r.solved);
    const bool offBalance = std::find(notices.begin(), notices.end(), model::Notice::OffBalance)
                            != notices.end();
    sheet.heading(QString::fromUtf8(offBalance ? text::report::offBalanceResultsHeading
                                               : text::report::resultsHeading),
                  3 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    for (const text::ResultField& field : text::resultFields)
        sheet.row(columns,
                  {QString::fromUtf8(field.name),
                   QString::fromStdString(
                       text::shownText(field.quantity, *r.solved.solution, *r.solved.flows)),
                   QString::fromUtf8(field.unit)},
                  Style::Body);
}

void check(Sheet& sheet, const CaseReport& r)
{
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.62}, {w * 0.2, Qt::AlignRight}, {w * 0.18}};
    sheet.heading(QString::fromUtf8(text::report::checkHeading),
                  3 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    sheet.paragraph(QString::fromUtf8(text::report::checkLead), Style::Small);
    sheet.space(2);
    const auto checkRow = [&](const text::CheckField& field) {
        const std::string value = text::shownCheckText(field.quantity, r.solved);
        if (!value.empty())
            sheet.row(columns,
                      {QString::fromUtf8(field.name), QString::fromStdString(value),
                       QString::fromUtf8(field.unit)},
                      Style::Body);
    };
    checkRow(text::checkFields[0]);
    sheet.row(columns,
              {QString::fromUtf8(text::report::checkTotalName),
               QString::fromStdString(
                   text::shownText(text::Quantity::Q_total, *r.solved.solution, *r.solved.flows)),
               QString::fromUtf8(text::resultField(text::Quantity::Q_total).unit)},
              Style::Body);
    for (std::size_t i = 1; i < text::checkFields.size(); ++i)
        checkRow(text::checkFields[i]);
    sheet.space(4);
    const std::vector<std::string> notices = text::noticeSentences(r.solved);
    if (notices.empty())
        sheet.paragraph(QString::fromUtf8(text::report::noNoticeSentence), Style::Body);
    for (const std::string& notice : notices) {
        sheet.paragraph(QString::fromStdString(notice), Style::Body);
        sheet.space(2);
    }
}

void compose(Sheet& sheet, const CaseReport& r, double scale)
{
    titleBlock(sheet, r.heading, text::report::caseSubtitle, r.version, r.when, r.details);
    windowFigure(sheet, r);
    // What follows is set smaller where it would not fit on two pages at full size.
    sheet.setScale(scale);
    inputs(sheet, r);
    data(sheet);
    method(sheet);
    lastPass(sheet, r);
    results(sheet, r);
    check(sheet, r);
    sheet.finish();
}

// Pages laid out at full size and, where they take more than two, a little smaller each time.
// Where the figure went is kept in `dry`.
double fittingScale(const CaseReport& r, Sheet& dry)
{
    constexpr double smallest = 0.6;
    double scale = 1;
    for (;; scale -= 0.04) {
        dry = Sheet(portraitPage(r.details.paper), nullptr, nullptr, 1, QString(), 0);
        compose(dry, r, scale);
        const int pages = dry.page();
        if (pages <= 2 || scale <= smallest)
            return scale;
    }
}

QString footerText(const QString& version)
{
    return QString::fromStdString(
        text::report::footerLine(version.toStdString(), text::report::caseSubtitle));
}

} // namespace

ReportWritten writeReport(const QString& path, QWidget& mainWindow,
                          const std::array<QString, 3>& entries, const QString& version,
                          const QDateTime& when, const WindowPicture& picture,
                          const ReportDetails& details)
{
    const model::SolvedCase solved = model::solveCase(entries[0].toStdString(),
                                                      entries[1].toStdString(),
                                                      entries[2].toStdString());
    ReportWritten written;
    if (!solved.solved()) {
        written.error = QString::fromStdString(
            text::report::noReportSentence(text::failureLine(solved)));
        return written;
    }
    const CaseReport r{solved,
                       entries,
                       mainWindow.windowTitle(),
                       version,
                       reportTime(when),
                       details,
                       mainWindow.size(),
                       [&](QPainter& painter) {
                           if (picture)
                               picture(painter);
                           else
                               mainWindow.render(&painter, QPoint(), QRegion(),
                                                 QWidget::DrawWindowBackground
                                                     | QWidget::DrawChildren);
                       }};
    Sheet dry(portraitPage(details.paper), nullptr, nullptr, 1, QString(), 0);
    const double scale = fittingScale(r, dry);

    // At the screen's resolution, the widgets' point-sized fonts keep the size their layout was
    // made for.
    const QString title = details.title.trimmed();
    return printReport(
        path, details.paper, mainWindow.logicalDpiY(),
        title.isEmpty() ? mainWindow.windowTitle() : title, details.author.trimmed(), version,
        footerText(version), dry, drawWindow(r), [&](Sheet& sheet) { compose(sheet, r, scale); },
        details.pipeReader);
}

QRectF reportWindowArea(QSize window, const ReportDetails& details)
{
    Sheet dry(portraitPage(details.paper), nullptr, nullptr, 1, QString(), 0);
    // One line each, as the heading and the line of the version and date take.
    const QString line = QStringLiteral("X");
    titleBlock(dry, line, text::report::caseSubtitle, line, line, details);
    const double width = dry.width() * figureShare;
    dry.figure(QSizeF(width, width * window.height() / window.width()),
               [](QPainter&, const QRectF&) {});
    return dry.figureRect();
}

} // namespace report
