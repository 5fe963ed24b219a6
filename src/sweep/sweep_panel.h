#pragma once

#include "studies/sweep.h"
#include "sweep/study_panel.h"

#include <QPointF>

#include <array>
#include <string>
#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QGraphicsEllipseItem;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;

namespace rows {
struct CaseRow;
}

namespace sweep {

class CountBox;
class SweepGaps;
class SweepTable;

// The sweep window's first mode: one input varied over a range, the results plotted against
// it and listed with the batch's columns, and exported.
class SweepPanel : public StudyPanel {
    Q_OBJECT

public:
    explicit SweepPanel(QWidget* parent = nullptr);
    ~SweepPanel() override;

    // Starts solving every case of the sweep the controls describe, off this thread; the
    // rows are drawn and listed when all are solved. A compute still running is dropped.
    void compute() override;

    // The inputs that stay fixed, as the main window's entries hold them.
    void setInputs(const QString& ambient, const QString& emissivity, const QString& inside);

    // The rows on screen: those of the last compute that finished.
    const std::vector<rows::CaseRow>& rows() const { return rows_; }
    studies::Varied varied() const { return shownVaried_; }

    // The name an export suggests, of the plot's inputs: "sweep-emissivity-0-1-ambient-25-
    // inside-100.csv" for `extension` "csv".
    QString suggestedFileName(const QString& extension) const override;

    // The rows exactly as the batch writes them for the same cases.
    bool writeCsv(const QString& path, QString* error = nullptr) const;
    // The plot on screen as a picture and as vector graphics.
    bool writePng(const QString& path, QString* error = nullptr) const;
    bool writeSvg(const QString& path, QString* error = nullptr) const;
    // The report of the plot and rows on screen.
    bool writeReport(const QString& path, const QString& heading,
                     const report::ReportDetails& details, QString* error = nullptr) const override;

    // The line shown for a case when the pointer rests on the plot near it.
    QString describe(const rows::CaseRow& row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGridLayout* createControls();
    QSplitter* createPlotAndTable();
    QWidget* createPlotArea();
    void createTable();
    void connectControls();

    void variedChanged(int index);
    void drawRows(const QString& problem);
    void drawPlot(const QString& problem);
    void hovered(QPointF point, bool state);
    void pointerMoved(QPoint at);
    void layOut() const;

    bool stale() const override;
    std::string staleSentence() const override;
    std::string cancelledSentence(int done, int cases) const override;
    std::string progressText(int done, int cases) const override;
    void showResult() override;

    QComboBox* variedBox_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    CountBox* points_ = nullptr;
    std::array<QLineEdit*, 3> inputs_{};
    QChart* chart_ = nullptr;
    QChartView* plot_ = nullptr;
    QLabel* failures_ = nullptr;
    QLabel* pointLine_ = nullptr;
    QLabel* plotInputs_ = nullptr;
    QTableView* tableView_ = nullptr;
    SweepTable* table_ = nullptr;
    QGraphicsEllipseItem* mark_ = nullptr; // the point the readout is of
    QCheckBox* logFlows_ = nullptr;
    SweepGaps* gaps_ = nullptr;

    std::vector<rows::CaseRow> rows_;
    studies::Varied shownVaried_ = studies::Varied::Emissivity;
    // The controls as they stood for the rows on screen (empty with no rows).
    struct Shown {
        int varied = -1;
        std::string from, to;
        std::array<std::string, 3> fixed;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
    ComputeJob<studies::SweepRows> job_;
    studies::ComputeFault fault_ = studies::ComputeFault::None; // how the last compute ended
};

} // namespace sweep
