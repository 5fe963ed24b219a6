#pragma once

#include <QAbstractTableModel>

#include <vector>

namespace rows {
struct CaseRow;
}

namespace sweep {

// The sweep's rows with the batch's columns, as text.
class SweepTable : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the rows of a new sweep in one reset.
    void setRows(const std::vector<rows::CaseRow>* rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A cell's text: what the batch writes in that field, unquoted.
    static QString cellText(const rows::CaseRow& row, int column);

private:
    const std::vector<rows::CaseRow>* rows_ = nullptr;
};

} // namespace sweep
