#include "study/sweep_table.h"

#include "cli/case_row.h"
#include "model/shown_results.h"

#include <QString>

namespace study {

namespace {

constexpr int inputColumns = 3;
constexpr int resultColumns = static_cast<int>(model::resultFields.size());
constexpr int passesColumn = inputColumns + resultColumns;
constexpr int errorColumn = passesColumn + 1;
constexpr int columns = errorColumn + 1;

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
    case passesColumn: return row.solved ? QString::number(row.passes) : QString();
    case errorColumn: return QString::fromUtf8(row.error);
    default: return QString::fromUtf8(row.texts[static_cast<std::size_t>(column - inputColumns)]);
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
        return index.column() == errorColumn && !row.solved ? QString::fromUtf8(row.error)
                                                            : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == errorColumn ? QVariant()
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
    static constexpr const char* inputs[] = {"ambient", "emissivity", "inside"};
    if (section < inputColumns)
        return QString::fromLatin1(inputs[section]);
    if (section < passesColumn) {
        const auto column = model::resultFields[static_cast<std::size_t>(section - inputColumns)]
                                .column;
        return QString::fromLatin1(column.data(), static_cast<qsizetype>(column.size()));
    }
    return section == passesColumn ? QStringLiteral("passes") : QStringLiteral("error");
}

} // namespace study
