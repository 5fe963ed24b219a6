#pragma once

// Qt first: moc cannot read <concepts>, which the rows bring, before Qt has set its macros.
#include <QAbstractTableModel>

#include "rows/balance_row.h"

#include <QString>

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
    // Rows found to meet a target among the balance rows: `found[k]` is listed before the
    // balance row `before[k]` (ascending; the count of rows for after them all), headed
    // `header`, in bold with `tip`. None (null) until set; new balance rows take them away.
    void setFoundRows(const std::vector<rows::BalanceRow>* found, std::vector<std::size_t> before,
                      const QString& header, const QString& tip);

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
    // The balance row or found row listed at `row`.
    const rows::BalanceRow& balanceRow(int row) const;
    bool isFound(int row) const;

    const std::vector<rows::CaseRow>* rows_ = nullptr;
    const std::vector<rows::BalanceRow>* balanceRows_ = nullptr;
    std::vector<rows::BalanceColumn> balanceColumns_; // those the balance rows carry
    const std::vector<rows::BalanceRow>* found_ = nullptr;
    // Where each row listed comes from: a balance row's index, or ~k for found row k.
    std::vector<std::size_t> order_;
    QString foundHeader_, foundTip_;
};

} // namespace sweep
