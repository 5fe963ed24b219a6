/*
 * Builds the case report. It solves the iteration and the balance for the three entries and
 * gathers what the report says into a CaseReport. compose lays the sections onto a Sheet in a
 * fixed order along one of two paths. With a solved iteration it draws the window, then the
 * inputs, data, method, last pass, results, check, both answers and tolerances. Without one it
 * gives the figures table and the balance's answer alone. fittingScale composes dry runs at
 * shrinking scales until the report fits, and printReport gets that dry sheet with a closure that
 * composes again at the chosen scale.
 */
#include "report/case_report.h"

#include "model/balance_answer.h"
#include "model/notices.h"
#include "model/solve_case.h"
#include "model/tolerance.h"
#include "model/wall.h"
#include "model/wall_figures.h"
#include "report/figures_table.h"
#include "text/balance_answer_text.h"
#include "text/balance_check.h"
#include "text/names.h"
#include "text/report_text.h"
#include "text/shown_results.h"
#include "text/tolerance_text.h"

#include <QDateTime>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <string>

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

// Pointer and size are passed because a string_view need not end in a null character.
QString qt(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Everything the case report says, in the order it says it.
struct CaseReport {
    // The iteration's answer, with the window that shows it; null for a report of the balance's
    // answer alone.
    const model::SolvedCase* solved;
    // Held by reference: a CaseReport must not outlive the BalanceCase it was built from, which
    // the writers keep as a local.
    const model::BalanceCase& balance;
    model::WallFigures figures;
    std::string iterationFailure; // why the iteration gives the classic wall's entries none
    std::array<QString, 3> entries;
    QString heading;
    QString version;
    QString when;
    ReportDetails details;
    QSize window;
    std::function<void(QPainter&)> picture;
    std::optional<model::Tolerances> tolerances; // the section on them, when given
    bool beyondTwoPages = false;                 // they take the report to a third page
};

void titleBlock(Sheet& sheet, const QString& heading, std::string_view subtitle,
                const QString& version, const QString& when, const ReportDetails& details)
{
    // Title and author lines appear only when they are non-blank after trimming. reportWindowArea
    // calls this with one-line placeholders, so the figure lands where a real report puts it.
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
    // The drawing captures the report by reference and is used after this returns, so it is valid
    // only while the CaseReport lives. The scale maps the window's pixels onto the area.
    return [&r](QPainter& painter, const QRectF& area) {
        painter.translate(area.topLeft());
        painter.scale(area.width() / r.window.width(), area.height() / r.window.height());
        r.picture(painter);
    };
}

void windowFigure(Sheet& sheet, const CaseReport& r)
{
    // On a 500 pt wide sheet the figure is 320 pt wide, and an 800×600 window makes it 240 pt
    // high. The caption indent is 500·0.36/2 = 90 pt, which centres it under the figure.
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
    // The second argument is the room kept on the page with the heading: here three body rows.
    sheet.heading(QString::fromUtf8(text::report::inputsHeading),
                  3 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    for (int i = 0; i < 3; ++i)
        sheet.row(columns,
                  {QString::fromUtf8(text::entryName(i + 1)),
                   r.entries[static_cast<std::size_t>(i)].trimmed()},
                  Style::Body);
    sheet.space(2);
    std::string kelvin;
    // The iteration's kelvin line comes from its solution. Without one, the balance answer's line
    // also carries the surroundings and the offset.
    if (r.solved) {
        const model::WallSolution& s = *r.solved->solution;
        kelvin = text::report::kelvinLine(s.Tinf, s.Tin);
    } else {
        const model::BalanceAnswer& a = *r.balance.outcome.answer;
        kelvin = text::report::balanceKelvinLine(a.Tinf, a.Tin, a.Tsurr, a.offset);
    }
    sheet.paragraph(QString::fromStdString(kelvin), Style::Small, sheet.points(2));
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
    // Gr, Ra and Nu are shown as powers of ten. T2cal is the last pass's unrounded value, and
    // T2rounded the solution's rounded one.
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
    const model::WallSolution& s = *r.solved->solution;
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
    const std::vector<model::Notice> notices = model::noticesFor(*r.solved);
    // A notice that the flows are off balance switches the heading of the results.
    const bool offBalance = std::find(notices.begin(), notices.end(), model::Notice::OffBalance)
                            != notices.end();
    sheet.heading(QString::fromUtf8(offBalance ? text::report::offBalanceResultsHeading
                                               : text::report::resultsHeading),
                  3 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    for (const text::ResultField& field : text::resultFields)
        sheet.row(columns,
                  {QString::fromUtf8(field.name),
                   QString::fromStdString(
                       text::shownText(field.quantity, *r.solved->solution, *r.solved->flows)),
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
        const std::string value = text::shownCheckText(field.quantity, *r.solved);
        if (!value.empty())
            sheet.row(columns,
                      {QString::fromUtf8(field.name), QString::fromStdString(value),
                       QString::fromUtf8(field.unit)},
                      Style::Body);
    };
    // The first check row comes before the total and the rest after it. Any check field whose
    // shown text is empty gets no row.
    checkRow(text::checkFields[0]);
    sheet.row(columns,
              {QString::fromUtf8(text::report::checkTotalName),
               QString::fromStdString(
                   text::shownText(text::Quantity::Q_total, *r.solved->solution, *r.solved->flows)),
               QString::fromUtf8(text::resultField(text::Quantity::Q_total).unit)},
              Style::Body);
    for (std::size_t i = 1; i < text::checkFields.size(); ++i)
        checkRow(text::checkFields[i]);
    sheet.space(4);
    const std::vector<std::string> notices = text::noticeSentences(*r.solved);
    if (notices.empty())
        sheet.paragraph(QString::fromUtf8(text::report::noNoticeSentence), Style::Body);
    for (const std::string& notice : notices) {
        sheet.paragraph(QString::fromStdString(notice), Style::Body);
        sheet.space(2);
    }
}

// A result of the balance's answer as shown.
QString balanceText(text::Quantity quantity, const model::BalanceAnswer& a)
{
    return shown(text::shownBalanceValue(quantity, a));
}

QString balanceFailure(const model::BalanceCase& balance)
{
    std::string failure;
    text::appendBalanceFailure(failure, balance);
    return QString::fromStdString(failure);
}

// The balance's notices, each a paragraph, but for the ones `left` leaves to another section.
void balanceNotices(Sheet& sheet, const model::BalanceCase& balance,
                    std::optional<model::BalanceNotice> left)
{
    bool any = false;
    for (model::BalanceNotice notice : model::allBalanceNotices) {
        // Comparing with an empty `left` never matches, so then every applying notice is written.
        if (!model::applies(notice, balance) || notice == left)
            continue;
        std::string sentence;
        text::appendBalanceNotice(sentence, notice, balance);
        sheet.paragraph(QString::fromStdString(sentence), Style::Body);
        sheet.space(2);
        any = true;
    }
    if (!any)
        sheet.paragraph(qt(text::report::noBalanceNoticeSentence), Style::Body);
}

// Both answers row by row, the iteration's as the results above give them.
void bothAnswers(Sheet& sheet, const CaseReport& r)
{
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.38},
                                      {w * 0.24, Qt::AlignRight},
                                      {w * 0.24, Qt::AlignRight},
                                      {w * 0.02},
                                      {w * 0.12}};
    const QStringList head{QString(), qt(text::iterationAnswerName), qt(text::balanceAnswerName),
                           QString(), QString()};
    // The table is kept on one page with its heading and the sentence before it.
    const double table = sheet.rowHeight(columns, head, Style::Bold)
                         + static_cast<double>(text::resultFields.size() + 2)
                               * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body);
    sheet.heading(qt(text::report::bothAnswersHeading),
                  sheet.textHeight(qt(text::report::bothAnswersLead), Style::Small, w)
                      + sheet.points(4) + table);
    sheet.paragraph(qt(text::report::bothAnswersLead), Style::Small);
    sheet.space(3);
    sheet.row(columns, head, Style::Bold);
    sheet.space(1);
    const model::WallSolution& s = *r.solved->solution;
    // Without a balance answer, each of its cells shows the no-value text and the failure sentence
    // replaces the notices.
    const model::BalanceAnswer* a = r.balance.answered() ? &*r.balance.outcome.answer : nullptr;
    const QString none = qt(text::report::noBalanceValue);
    for (const text::ResultField& field : text::resultFields)
        sheet.row(columns,
                  {qt(field.name),
                   QString::fromStdString(text::shownText(field.quantity, s, *r.solved->flows)),
                   a ? balanceText(field.quantity, *a) : none, QString(), qt(field.unit)},
                  Style::Body);
    sheet.row(columns,
              {qt(text::rayleighRowName),
               QString::fromStdString(text::report::powerOfTenText(s.last.Ra)),
               a ? QString::fromStdString(text::report::powerOfTenText(a->Ra)) : none},
              Style::Body);
    sheet.row(columns,
              {qt(text::regimeRowName), qt(text::regimeName(s.last.correlation)),
               a ? qt(text::regimeName(a->regime)) : none},
              Style::Body);
    sheet.space(2);
    sheet.paragraph(qt(text::report::lastPassNote), Style::Small);
    sheet.space(4);
    if (!a) {
        sheet.paragraph(QString::fromStdString(text::report::noBalanceAnswerSentence(
                            balanceFailure(r.balance).toStdString())),
                        Style::Body);
        return;
    }
    // The check's notices already say that the emissivity is not a real surface's.
    balanceNotices(sheet, r.balance, model::BalanceNotice::EmissivityUnreal);
}

void balanceMethod(Sheet& sheet)
{
    const double w = sheet.width();
    sheet.heading(qt(text::report::methodHeading), 3 * sheet.points(12));
    sheet.paragraph(qt(text::report::balanceMethodLead), Style::Body);
    sheet.space(3);
    const std::vector<Column> columns{{w * 0.04, Qt::AlignRight},
                                      {w * 0.56, Qt::AlignLeft, true},
                                      {w * 0.4}};
    int step = 0;
    for (const text::report::MethodStep& s : text::report::balanceMethodSteps) {
        sheet.row(columns, {QStringLiteral("%1.").arg(++step), qt(s.formula), qt(s.words)},
                  Style::Small);
        sheet.space(1.5);
    }
    sheet.space(2);
    sheet.paragraph(qt(text::report::balanceSearch), Style::Small);
}

// The balance's answer alone, as the results of a report without the iteration.
void balanceAlone(Sheet& sheet, const CaseReport& r)
{
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.62}, {w * 0.2, Qt::AlignRight}, {w * 0.18}};
    QString lead;
    // Figures that are not classic take precedence over an iteration failure. Classic figures
    // whose iteration solved leave the lead empty.
    if (!model::isClassic(r.figures))
        lead = qt(text::report::otherWallSentence);
    else if (!r.iterationFailure.empty())
        lead = QString::fromStdString(text::report::noIterationSentence(r.iterationFailure));
    // The answer's table is kept on one page with its heading and the sentence before it.
    const double table = static_cast<double>(text::resultFields.size() + 2)
                         * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body);
    sheet.heading(qt(text::report::balanceHeading),
                  sheet.textHeight(lead, Style::Small, w) + sheet.points(2) + table);
    if (!lead.isEmpty())
        sheet.paragraph(lead, Style::Small);
    sheet.space(2);
    const model::BalanceAnswer& a = *r.balance.outcome.answer;
    for (const text::ResultField& field : text::resultFields)
        sheet.row(columns, {qt(field.name), balanceText(field.quantity, a), qt(field.unit)},
                  Style::Body);
    sheet.row(columns,
              {qt(text::rayleighRowName),
               QString::fromStdString(text::report::powerOfTenText(a.Ra))},
              Style::Body);
    // The correlation's words are a phrase: they take the value's and the unit's room.
    sheet.row({columns[0], {w * 0.38}},
              {qt(text::regimeRowName), qt(text::report::balanceRegimeWords(a.regime))},
              Style::Body);
    sheet.space(4);
    balanceNotices(sheet, r.balance, std::nullopt);
}

// What the tolerances do to each figure of the balance answer: its uncertainty, its interval
// over the box and its derivatives, and the input that matters most to the surface and the
// total.
void tolerancesSection(Sheet& sheet, const CaseReport& r)
{
    if (!r.tolerances || !r.balance.answered())
        return;
    std::vector<model::Varied> varied;
    // Only inputs with a nonzero tolerance are varied. If none are, the section is its heading and
    // one sentence.
    for (model::Varied v : model::allVaried)
        if ((*r.tolerances)[static_cast<std::size_t>(v)] != 0)
            varied.push_back(v);
    if (varied.empty()) {
        sheet.heading(qt(text::report::toleranceHeading), sheet.points(12));
        sheet.paragraph(qt(text::report::noToleranceSentence), Style::Body);
        return;
    }
    const model::ToleranceAnswer spread = model::tolerate(r.balance.inputs, r.figures,
                                                          *r.balance.outcome.answer, *r.tolerances);
    const double w = sheet.width();
    const std::vector<Column> columns{{w * 0.38},
                                      {w * 0.12, Qt::AlignRight},
                                      {w * 0.1, Qt::AlignRight},
                                      {w * 0.12, Qt::AlignRight},
                                      {w * 0.12, Qt::AlignRight},
                                      {w * 0.02},
                                      {w * 0.14}};
    const QString given = QString::fromStdString(
        text::report::givenTolerancesSentence(*r.tolerances));
    QStringList head{qt(text::report::figureHead)};
    for (std::string_view h : text::report::spreadHeads)
        head << qt(h);
    // The empty sixth cell lines up with the narrow spacer column before the unit.
    head.insert(5, QString());
    const double table = sheet.rowHeight(columns, head, Style::Bold)
                         + static_cast<double>(text::resultFields.size())
                               * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body);
    sheet.heading(qt(text::report::toleranceHeading),
                  sheet.textHeight(given, Style::Body, w)
                      + sheet.textHeight(qt(text::report::toleranceLead), Style::Small, w)
                      + sheet.points(6) + table);
    sheet.paragraph(given, Style::Body);
    sheet.space(2);
    if (r.beyondTwoPages) {
        sheet.paragraph(qt(text::report::thirdPageSentence), Style::Small);
        sheet.space(2);
    }
    sheet.paragraph(qt(text::report::toleranceLead), Style::Small);
    sheet.space(3);
    sheet.row(columns, head, Style::Bold);
    sheet.space(1);
    for (std::size_t k = 0; k < text::resultFields.size(); ++k) {
        const text::ResultField& field = text::resultFields[k];
        // spread.figures is indexed in the order of resultFields.
        const model::FigureSpread& f = spread.figures[k];
        const auto figure = [&](double x) {
            return shown(text::shownBalanceFigure(field.quantity, x));
        };
        sheet.row(columns,
                  {qt(field.name), figure(f.value), figure(f.uncertainty), figure(f.least),
                   figure(f.greatest), QString(), qt(field.unit)},
                  Style::Body);
    }
    sheet.space(4);
    std::string notices;
    text::appendToleranceNotices(notices, spread);
    if (!notices.empty()) {
        sheet.paragraph(QString::fromStdString(notices), Style::Bold);
        sheet.space(4);
    }

    // Four inputs to a table, so that each derivative keeps its unit on its line.
    constexpr std::size_t perTable = 4;
    const double nameWidth = w * 0.2;
    const double cell = (w - nameWidth) / static_cast<double>(perTable);
    // Six varied inputs make tables of 4 and 2. The cell width stays a quarter of what the name
    // column leaves, so columns line up across tables.
    for (std::size_t from = 0; from < varied.size(); from += perTable) {
        const std::size_t to = std::min(varied.size(), from + perTable);
        std::vector<Column> derivativeColumns{{nameWidth}};
        QStringList heads{qt(text::report::figureHead)};
        for (std::size_t i = from; i < to; ++i) {
            derivativeColumns.push_back({cell, Qt::AlignRight});
            heads << QString::fromStdString(text::report::derivativeHead(varied[i]));
        }
        const double rows = sheet.rowHeight(derivativeColumns, heads, Style::Bold)
                            + static_cast<double>(text::resultFields.size())
                                  * sheet.rowHeight(derivativeColumns, {QStringLiteral("X")},
                                                    Style::Body);
        // The first table keeps the lead sentence on its page; later ones keep only their own
        // rows.
        if (from == 0) {
            sheet.need(sheet.textHeight(qt(text::report::derivativeLead), Style::Small, w)
                       + sheet.points(3) + rows);
            sheet.paragraph(qt(text::report::derivativeLead), Style::Small);
            sheet.space(3);
        } else {
            sheet.space(4);
            sheet.need(rows);
        }
        sheet.row(derivativeColumns, heads, Style::Bold);
        sheet.space(1);
        for (std::size_t k = 0; k < text::resultFields.size(); ++k) {
            QStringList cells{qt(text::resultFields[k].column)};
            for (std::size_t i = from; i < to; ++i)
                cells << QString::fromStdString(text::report::derivativeText(
                    k, varied[i],
                    spread.figures[k].derivative[static_cast<std::size_t>(varied[i])]));
            sheet.row(derivativeColumns, cells, Style::Body);
        }
    }
    sheet.space(4);
    for (text::Quantity quantity : {text::Quantity::Ts_out, text::Quantity::Q_total}) {
        const model::FigureSpread& f = spread.figures[static_cast<std::size_t>(quantity)];
        // `varied` is non-empty here. max_element takes the first of equal largest shares, and the
        // Quantity's value indexes spread.figures directly.
        const auto most = std::max_element(varied.begin(), varied.end(), [&](auto a, auto b) {
            return f.share[static_cast<std::size_t>(a)] < f.share[static_cast<std::size_t>(b)];
        });
        const double share = f.share[static_cast<std::size_t>(*most)];
        sheet.paragraph(QString::fromStdString(
                            share > 0 ? text::report::mattersMostSentence(quantity, *most, share)
                                      : text::report::unmovedSentence(quantity)),
                        Style::Body);
        sheet.space(2);
    }
}

void compose(Sheet& sheet, const CaseReport& r, double scale)
{
    titleBlock(sheet, r.heading, text::report::caseSubtitle, r.version, r.when, r.details);
    // The balance-only report has no figure, so its scale applies from the inputs on.
    if (!r.solved) {
        sheet.setScale(scale);
        inputs(sheet, r);
        figuresTable(sheet, r.figures);
        balanceMethod(sheet);
        balanceAlone(sheet, r);
        tolerancesSection(sheet, r);
        sheet.finish();
        return;
    }
    windowFigure(sheet, r);
    // What follows is set smaller where it would not fit on two pages at full size.
    sheet.setScale(scale);
    inputs(sheet, r);
    data(sheet);
    method(sheet);
    lastPass(sheet, r);
    results(sheet, r);
    check(sheet, r);
    bothAnswers(sheet, r);
    tolerancesSection(sheet, r);
    sheet.finish();
}

// Pages laid out at full size and, where they take more than two, a little smaller each time.
// A report with the tolerances' tables stops at 0.8, where its small type is 6 pt, and goes on
// to a third page instead, saying so. Where the figure went is kept in `dry`.
double fittingScale(CaseReport& r, Sheet& dry)
{
    // Each try recomposes on a fresh sheet, so pages from an earlier try do not count. The scale
    // drops by 0.04 a try until the report fits two pages or the scale reaches the floor.
    const double smallest = r.tolerances ? 0.79 : 0.6;
    double scale = 1;
    for (;; scale -= 0.04) {
        dry = Sheet(portraitPage(r.details.paper), nullptr, nullptr, 1, QString(), 0);
        compose(dry, r, scale);
        const int pages = dry.page();
        if (pages <= 2 || scale <= smallest)
            break;
    }
    // Setting beyondTwoPages adds the third-page sentence, so the dry layout is composed again at
    // the same scale to include it.
    if (r.tolerances && dry.page() > 2) {
        r.beyondTwoPages = true;
        dry = Sheet(portraitPage(r.details.paper), nullptr, nullptr, 1, QString(), 0);
        compose(dry, r, scale);
    }
    return scale;
}

QString footerText(const QString& version)
{
    return QString::fromStdString(
        text::report::footerLine(version.toStdString(), text::report::caseSubtitle));
}

} // namespace

ReportWritten writeReport(const QByteArray& name, QWidget& mainWindow,
                          const std::array<QString, 3>& entries, const QString& version,
                          const QDateTime& when, const WindowPicture& picture,
                          const ReportDetails& details,
                          const std::optional<model::Tolerances>& tolerances)
{
    const model::SolvedCase solved = model::solveCase(entries[0].toStdString(),
                                                      entries[1].toStdString(),
                                                      entries[2].toStdString());
    ReportWritten written;
    // Without a settled iteration there is no report, only the failure sentence.
    if (!solved.solved()) {
        written.error = QString::fromStdString(
            text::report::noReportSentence(text::failureLine(solved)));
        return written;
    }
    // Empty figures are the defaults, that is the classic wall's.
    const model::BalanceCase balance = model::solveBalanceCase(entries[0].toStdString(),
                                                               entries[1].toStdString(),
                                                               entries[2].toStdString(), {});
    // The report holds `solved` and `balance` by address and reference; both stay alive because
    // printReport runs inside this function.
    CaseReport r{&solved,
                 balance,
                 {},
                 {},
                 entries,
                 mainWindow.windowTitle(),
                 version,
                 reportTime(when),
                 details,
                 mainWindow.size(),
                 [&](QPainter& painter) {
                     // A given picture is preferred; otherwise the main window's own widgets are
                     // rendered.
                     if (picture)
                         picture(painter);
                     else
                         mainWindow.render(&painter, QPoint(), QRegion(),
                                           QWidget::DrawWindowBackground | QWidget::DrawChildren);
                 },
                 tolerances};
    Sheet dry(portraitPage(details.paper), nullptr, nullptr, 1, QString(), 0);
    const double scale = fittingScale(r, dry);

    // At the screen's resolution, the widgets' point-sized fonts keep the size their layout was
    // made for.
    const QString title = details.title.trimmed();
    return printReport(
        name, details.paper, mainWindow.logicalDpiY(),
        title.isEmpty() ? mainWindow.windowTitle() : title, details.author.trimmed(), version,
        footerText(version), dry, drawWindow(r), [&](Sheet& sheet) { compose(sheet, r, scale); },
        details.pipeReader);
}

ReportWritten writeBalanceReport(const QByteArray& name, const std::array<QString, 3>& entries,
                                 const model::WallFigures& figures, const QString& heading,
                                 const QString& version, const QDateTime& when,
                                 const ReportDetails& details,
                                 const std::optional<model::Tolerances>& tolerances)
{
    const std::array<std::string, 3> typed{entries[0].toStdString(), entries[1].toStdString(),
                                           entries[2].toStdString()};
    const model::BalanceCase balance = model::solveBalanceCase(typed[0], typed[1], typed[2],
                                                               figures);
    ReportWritten written;
    if (!balance.answered()) {
        written.error = QString::fromStdString(
            text::report::noReportSentence(balanceFailure(balance).toStdString()));
        return written;
    }
    std::string iterationFailure;
    // The iteration's failure is looked for only when the figures are classic, since the iteration
    // takes its constants from the classic case.
    if (model::isClassic(figures))
        if (const model::SolvedCase solved = model::solveCase(typed[0], typed[1], typed[2]);
            !solved.solved())
            iterationFailure = text::failureLine(solved);
    CaseReport r{nullptr, balance,          figures, iterationFailure, entries, heading,
                 version, reportTime(when), details, QSize(),          {},      tolerances};
    Sheet dry(portraitPage(details.paper), nullptr, nullptr, 1, QString(), 0);
    const double scale = fittingScale(r, dry);
    const QString title = details.title.trimmed();
    // No widget is drawn: the resolution is the sheet's own.
    return printReport(
        name, details.paper, 72, title.isEmpty() ? heading : title, details.author.trimmed(),
        version, footerText(version), dry, {}, [&](Sheet& sheet) { compose(sheet, r, scale); },
        details.pipeReader);
}

ReportWritten writeReport(const QString& path, QWidget& mainWindow,
                          const std::array<QString, 3>& entries, const QString& version,
                          const QDateTime& when, const WindowPicture& picture,
                          const ReportDetails& details,
                          const std::optional<model::Tolerances>& tolerances)
{
    // encodeName turns the path into the local 8-bit file name.
    return writeReport(QFile::encodeName(path), mainWindow, entries, version, when, picture,
                       details, tolerances);
}

ReportWritten writeBalanceReport(const QString& path, const std::array<QString, 3>& entries,
                                 const model::WallFigures& figures, const QString& heading,
                                 const QString& version, const QDateTime& when,
                                 const ReportDetails& details,
                                 const std::optional<model::Tolerances>& tolerances)
{
    return writeBalanceReport(QFile::encodeName(path), entries, figures, heading, version, when,
                              details, tolerances);
}

QRectF reportWindowArea(QSize window, const ReportDetails& details)
{
    // Lays out the title block with one-line placeholders and the figure on a dry sheet, only to
    // learn where the figure's rectangle falls.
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
