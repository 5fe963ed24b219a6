/*
 * A table model over rows it does not own: it keeps pointers to the caller's vectors, which must
 * outlive the model's use of them. It holds either case rows with the batch's columns or balance
 * rows with a filtered column set, and it can merge found rows in among the balance rows through
 * order_. Each setter wraps its change in a model reset, so views reread everything.
 */
#include "sweep/sweep_table.h"

#include "rows/case_row.h"

#include <QFont>
#include <QString>

namespace sweep {

void SweepTable::setRows(const std::vector<rows::CaseRow>* rows)
{
    // Setting case rows drops any balance and found rows, so at most one kind is ever listed.
    beginResetModel();
    rows_ = rows;
    balanceRows_ = nullptr;
    found_ = nullptr;
    order_.clear();
    endResetModel();
}

void SweepTable::setBalanceRows(const std::vector<rows::BalanceRow>* rows,
                                rows::FigureColumns carried)
{
    beginResetModel();
    rows_ = nullptr;
    balanceRows_ = rows;
    balanceColumns_.clear();
    // Non-figure columns are always kept; a figure column stays only when `carried` has its index
    // set.
    for (const rows::BalanceColumn& column : rows::balanceColumns)
        if (column.kind != rows::BalanceColumnKind::Figure || carried.test(column.index))
            balanceColumns_.push_back(column);
    found_ = nullptr;
    order_.clear();
    endResetModel();
}

void SweepTable::setFoundRows(const std::vector<rows::BalanceRow>* found,
                              std::vector<std::size_t> before, const QString& header,
                              const QString& tip)
{
    beginResetModel();
    // Found rows take effect only if they are non-null, non-empty and there are balance rows to
    // place them among; otherwise the table lists plain rows.
    found_ = found && !found->empty() && balanceRows_ ? found : nullptr;
    order_.clear();
    if (found_) {
        std::size_t k = 0;
        // i runs to the balance count inclusive, so found rows whose `before` equals that count
        // land after all balance rows. With 3 balance rows and before {1, 3}: order_ becomes [0,
        // ~0, 1, 2, ~1].
        for (std::size_t i = 0; i <= balanceRows_->size(); ++i) {
            for (; k < found_->size() && before[k] <= i; ++k)
                order_.push_back(~k);
            if (i < balanceRows_->size())
                order_.push_back(i);
        }
    }
    foundHeader_ = header;
    foundTip_ = tip;
    endResetModel();
}

bool SweepTable::isFound(int row) const
{
    // Complemented entries are at least the balance count, which marks a found row; found_ is
    // checked first because order_ is empty without it.
    return found_ && order_[static_cast<std::size_t>(row)] >= balanceRows_->size();
}

const rows::BalanceRow& SweepTable::balanceRow(int row) const
{
    if (!found_)
        return (*balanceRows_)[static_cast<std::size_t>(row)];
    const std::size_t from = order_[static_cast<std::size_t>(row)];
    // ~from undoes the complement, recovering k.
    return from < balanceRows_->size() ? (*balanceRows_)[from] : (*found_)[~from];
}

int SweepTable::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (balanceRows_)
        return static_cast<int>(found_ ? order_.size() : balanceRows_->size());
    return rows_ ? static_cast<int>(rows_->size()) : 0;
}

int SweepTable::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return balanceRows_ ? static_cast<int>(balanceColumns_.size())
                        : static_cast<int>(rows::columnCount);
}

QString SweepTable::cellText(const rows::CaseRow& row, int column)
{
    return QString::fromStdString(rows::cellText(row, static_cast<std::size_t>(column)));
}

bool SweepTable::holdsSentences(int column) const
{
    const auto c = static_cast<std::size_t>(column);
    return balanceRows_ ? rows::holdsSentences(balanceColumns_[c])
                        : rows::holdsSentences(rows::columns[c]);
}

QString SweepTable::text(int row, int column) const
{
    const auto r = static_cast<std::size_t>(row);
    if (balanceRows_) {
        const std::string_view cell = rows::balanceCellText(
            balanceRow(row), balanceColumns_[static_cast<std::size_t>(column)]);
        return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    }
    return cellText((*rows_)[r], column);
}

QVariant SweepTable::data(const QModelIndex& index, int role) const
{
    // Guards views that ask before any rows are set, or with a stale index after a reset.
    if ((!rows_ && !balanceRows_) || !index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return text(index.row(), index.column());
    case Qt::ToolTipRole: {
        // A found row's number cells show the shared tip; its sentence cells still show their own
        // text.
        if (isFound(index.row()) && !holdsSentences(index.column()))
            return foundTip_;
        const QString tip = holdsSentences(index.column()) ? text(index.row(), index.column())
                                                           : QString();
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::TextAlignmentRole:
        // Numbers are right-aligned; sentence columns keep the view's default alignment.
        return holdsSentences(index.column()) ? QVariant()
                                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole: {
        if (!isFound(index.row()))
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    default: return {};
    }
}

QVariant SweepTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical) {
        // Found rows are headed by foundHeader_ instead of a number.
        if (isFound(section))
            return foundHeader_;
        // A balance row keeps its number among the found rows.
        return found_ ? static_cast<int>(order_[static_cast<std::size_t>(section)]) + 1
                      : section + 1;
    }
    // Column names come from the filtered balance columns or from the batch's full column list,
    // matching columnCount.
    const std::string_view name = balanceRows_
                                      ? balanceColumns_[static_cast<std::size_t>(section)].name
                                      : rows::columns[static_cast<std::size_t>(section)].name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace sweep
