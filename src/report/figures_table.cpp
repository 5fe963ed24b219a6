/*
 * Writes a report's data table onto a Sheet. There is one row for each figure in
 * model::allFigures, taken from the wall's figures or, for the varied figure, from the study's own
 * row. After those rows come the radiation constant's row, a legend (only when some row differs)
 * and the balance's assumptions as bullets. Rows that differ are set in bold.
 */
#include "report/figures_table.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

namespace report {

namespace {

// Passes the length explicitly, so the view need not end in a null character.
QString qt(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

void figuresTable(Sheet& sheet, const model::WallFigures& figures,
                  const std::optional<VariedFigure>& varied)
{
    using Style = Sheet::Style;
    const double w = sheet.width();
    // The widths are fractions of the sheet's width that add up to 1.0 (0.36+0.08+0.16+0.1+0.3).
    // The `true` on the second column sets its symbol as a formula.
    const std::vector<Sheet::Column> columns{{w * 0.36},
                                             {w * 0.08, Qt::AlignLeft, true},
                                             {w * 0.16, Qt::AlignRight},
                                             {w * 0.1},
                                             {w * 0.3}};
    // The heading asks for room for two body rows below it, so it moves to the next page rather
    // than stand alone at a page's foot.
    sheet.heading(qt(text::report::dataHeading),
                  2 * sheet.rowHeight(columns, {QStringLiteral("X")}, Style::Body));
    bool anyDiffers = false;
    for (model::Figure figure : model::allFigures) {
        // The varied figure's row replaces the computed one, so its cells say it is varied instead
        // of giving a value.
        const text::report::FigureRow row = varied && varied->figure == figure
                                                ? varied->row
                                                : text::report::figureRow(figure, figures);
        anyDiffers = anyDiffers || row.differs;
        sheet.row(columns,
                  {QString::fromStdString(row.name), qt(row.symbol),
                   QString::fromStdString(row.value), qt(row.unit),
                   QString::fromStdString(row.note)},
                  row.differs ? Style::Bold : Style::Body);
    }
    const text::report::DataRow& sigma = text::report::stefanBoltzmannRow();
    sheet.row(columns,
              {qt(sigma.name), qt(sigma.symbol), qt(sigma.text), qt(sigma.unit), qt(sigma.note)},
              Style::Body);
    sheet.space(3);
    if (anyDiffers) {
        sheet.paragraph(qt(text::report::differsLegend), Style::Small, sheet.points(2));
        sheet.space(2);
    }
    for (std::string_view assumption : text::report::balanceAssumptions)
        sheet.paragraph(QStringLiteral("• ") + qt(assumption), Style::Small, sheet.points(2));
}

} // namespace report
