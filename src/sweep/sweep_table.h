#pragma once

// Qt first: moc cannot read <concepts>, which the rows bring, before Qt has set its macros.
#include <QAbstractTableModel>

#include "rows/balance_row.h"

#include <vector>

namespace rows {
struct CaseRow;
}

namespace sweep {

// The sweep's rows with the batch's columns, as text; at the balance, the balance answer's
// columns with the varied figure's own.
class SweepTable : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the rows of a new sweep in one reset.
    void setRows(const std::vector<rows::CaseRow>* rows);
    void setBalanceRows(const std::vector<rows::BalanceRow>* rows, rows::FigureColumns carried);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A cell's text: what the batch writes in that field, unquoted.
    static QString cellText(const rows::CaseRow& row, int column);

private:
    bool holdsSentences(int column) const;
    QString text(int row, int column) const;

    const std::vector<rows::CaseRow>* rows_ = nullptr;
    const std::vector<rows::BalanceRow>* balanceRows_ = nullptr;
    std::vector<rows::BalanceColumn> balanceColumns_; // those the balance rows carry
};

} // namespace sweep
