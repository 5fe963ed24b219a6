/*
 * Presents a borrowed vector of case rows as a flat Qt table with one row per case. The columns
 * run as the three inputs, the result figures, passes, the balance check's figures, a notice and
 * an error. Their positions are worked out once by the constants below. cellText and headerData
 * both map a column number onto that layout. The vector is not owned: setRows only stores the
 * pointer, so the rows must outlive their use here.
 */
#include "study/sweep_table.h"

#include "cli/case_row.h"
#include "text/balance_check.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <QString>

namespace study {

namespace {

// Each index follows the previous block's width, so adding a result or check field shifts every
// later column. With ten result fields, passes would sit in column 13 and the balance figures
// would start at 14.
constexpr int inputCount = 3;
constexpr int resultColumns = static_cast<int>(text::resultFields.size());
constexpr int passesIndex = inputCount + resultColumns;
constexpr int balanceIndex = passesIndex + 1; // the first of the balance check's figures
constexpr int noticeIndex = balanceIndex + static_cast<int>(text::checkFields.size());
constexpr int errorIndex = noticeIndex + 1;
constexpr int columns = errorIndex + 1;

// The columns that hold sentences: read from the left, and whole in a tool tip.
bool holdsSentences(int column)
{
    return column == noticeIndex || column == errorIndex;
}

} // namespace

void SweepTable::setRows(const std::vector<cli::CaseRow>* rows)
{
    // The reset brackets the swap so attached views drop indexes into the old rows. A null pointer
    // is allowed and gives an empty table.
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int SweepTable::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no children. No rows set counts as zero rows.
    return parent.isValid() || !rows_ ? 0 : static_cast<int>(rows_->size());
}

int SweepTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QString SweepTable::cellText(const cli::CaseRow& row, int column)
{
    switch (column) {
    case 0: return QString::fromUtf8(row.ambient);
    case 1: return QString::fromUtf8(row.emissivity);
    case 2: return QString::fromUtf8(row.inside);
    // An unsolved row leaves passes blank rather than showing a count.
    case passesIndex: return row.solved ? QString::number(row.passes) : QString();
    case noticeIndex: return QString::fromUtf8(row.notice);
    case errorIndex: return QString::fromUtf8(row.error);
    default:
        // Passes, notice and error are matched above, so any column from balanceIndex on that
        // reaches here is a check figure. Anything earlier is a result figure, offset past the
        // three inputs.
        if (column >= balanceIndex)
            return QString::fromUtf8(
                row.checkTexts[static_cast<std::size_t>(column - balanceIndex)]);
        return QString::fromUtf8(row.texts[static_cast<std::size_t>(column - inputCount)]);
    }
}

QVariant SweepTable::data(const QModelIndex& index, int role) const
{
    // This also rejects an index left over from a larger vector.
    if (!rows_ || !index.isValid() || index.row() >= rowCount())
        return {};
    const cli::CaseRow& row = (*rows_)[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return cellText(row, index.column());
    case Qt::ToolTipRole: {
        const QString text = holdsSentences(index.column()) ? cellText(row, index.column())
                                                            : QString();
        // An empty text returns a null QVariant, so no empty tool tip box appears.
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole:
        // Figures are right-aligned, while sentence columns keep the view's default alignment.
        return holdsSentences(index.column()) ? QVariant()
                                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant SweepTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // The chain mirrors cellText's layout, block by block, so each header names its column's
    // content.
    const std::string_view name =
        section < inputCount ? text::inputColumns[static_cast<std::size_t>(section)]
        : section < passesIndex
            ? text::resultFields[static_cast<std::size_t>(section - inputCount)].column
        : section == passesIndex ? text::passesColumn
        : section < noticeIndex
            ? text::checkFields[static_cast<std::size_t>(section - balanceIndex)].column
        : section == noticeIndex ? text::noticeColumn
                                 : text::errorColumn;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace study
