#include "sweep/sweep_table.h"

#include "rows/case_row.h"

#include <QString>

namespace sweep {

void SweepTable::setRows(const std::vector<rows::CaseRow>* rows)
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
    return parent.isValid() ? 0 : static_cast<int>(rows::columnCount);
}

QString SweepTable::cellText(const rows::CaseRow& row, int column)
{
    return QString::fromStdString(rows::cellText(row, static_cast<std::size_t>(column)));
}

QVariant SweepTable::data(const QModelIndex& index, int role) const
{
    if (!rows_ || !index.isValid() || index.row() >= rowCount())
        return {};
    const rows::CaseRow& row = (*rows_)[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return cellText(row, index.column());
    case Qt::ToolTipRole: {
        const QString text = rows::holdsSentences(
                                 rows::columns[static_cast<std::size_t>(index.column())])
                                 ? cellText(row, index.column())
                                 : QString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::TextAlignmentRole:
        return rows::holdsSentences(rows::columns[static_cast<std::size_t>(index.column())])
                   ? QVariant()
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
    const std::string_view name = rows::columns[static_cast<std::size_t>(section)].name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace sweep
