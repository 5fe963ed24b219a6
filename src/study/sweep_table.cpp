#include "study/sweep_table.h"

#include "cli/case_row.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <QString>

namespace study {

namespace {

constexpr int inputCount = 3;
constexpr int resultColumns = static_cast<int>(text::resultFields.size());
constexpr int passesIndex = inputCount + resultColumns;
constexpr int errorIndex = passesIndex + 1;
constexpr int columns = errorIndex + 1;

} // namespace

void SweepTable::setRows(const std::vector<cli::CaseRow>* rows)
{
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int SweepTable::rowCount(const QModelIndex& parent) const
{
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
    case passesIndex: return row.solved ? QString::number(row.passes) : QString();
    case errorIndex: return QString::fromUtf8(row.error);
    default: return QString::fromUtf8(row.texts[static_cast<std::size_t>(column - inputCount)]);
    }
}

QVariant SweepTable::data(const QModelIndex& index, int role) const
{
    if (!rows_ || !index.isValid() || index.row() >= rowCount())
        return {};
    const cli::CaseRow& row = (*rows_)[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return cellText(row, index.column());
    case Qt::ToolTipRole:
        return index.column() == errorIndex && !row.solved ? QString::fromUtf8(row.error)
                                                           : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == errorIndex ? QVariant()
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
    const std::string_view name =
        section < inputCount ? text::inputColumns[static_cast<std::size_t>(section)]
        : section < passesIndex
            ? text::resultFields[static_cast<std::size_t>(section - inputCount)].column
        : section == passesIndex ? text::passesColumn
                                 : text::errorColumn;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace study
