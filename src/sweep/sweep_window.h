#pragma once

#include "studies/sweep.h"
#include "sweep/compute_job.h"

#include <QPointF>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QGraphicsEllipseItem;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTimer;

namespace rows {
struct CaseRow;
}

namespace report {
struct ReportDetails;
}

namespace sweep {

class MapPanel;
class SweepGaps;
class SweepTable;

// The second window: one input varied over a range, the results plotted
// against it and listed with the batch's columns, and exported.
class SweepWindow : public QWidget {
    Q_OBJECT

public:
    explicit SweepWindow(QWidget* parent = nullptr);
    ~SweepWindow() override;

    // The inputs that stay fixed, as the main window's entries hold them.
    void setInputs(const QString& ambient, const QString& emissivity, const QString& inside);

    // The second mode: the map over two inputs.
    MapPanel* map() const { return map_; }

    // Starts solving every case of the sweep the controls describe, off this thread; the
    // rows are drawn and listed when all are solved. A compute still running is dropped.
    void compute();
    // Stops the compute that runs, keeping the plot on screen.
    void cancel();
    // Whether a compute runs.
    bool computing() const { return job_.running(); }
    // How many threads solve the cases: as many as the machine has cores, unless set.
    void setWorkers(int workers) { workers_ = workers; }

    // The rows on screen: those of the last compute that finished.
    const std::vector<rows::CaseRow>& rows() const { return rows_; }
    studies::Varied varied() const { return shownVaried_; }

    // The name an export suggests, of the plot's inputs: "sweep-emissivity-0-1-ambient-25-
    // inside-100.csv" for `extension` "csv".
    QString suggestedFileName(const QString& extension) const;

    // The rows exactly as the batch writes them for the same cases.
    // Each export is written whole or not at all: false, with the sentence why in `error`.
    bool writeCsv(const QString& path, QString* error = nullptr) const;
    // The plot as a picture and as vector graphics.
    bool writePng(const QString& path, QString* error = nullptr) const;
    bool writeSvg(const QString& path, QString* error = nullptr) const;
    // The report of the plot and rows on screen, asked for with the report dialog.
    void saveReport();
    bool writeReport(const QString& path, const report::ReportDetails& details,
                     QString* error = nullptr) const;

    // The line shown for a case when the pointer rests on the plot near it.
    QString describe(const rows::CaseRow& row) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A compute finished and its rows are on screen.
    void computed();

private:
    void variedChanged(int index);
    void stopJob();
    void showProgress();
    void drawRows(const QString& problem);
    void drawPlot(const QString& problem);
    void controlsChanged();
    void showPlotInputs();
    void hovered(QPointF point, bool state);
    void pointerMoved(QPoint at);
    void exportTo(const QString& title, const QString& fileName, const QString& filter,
                  bool (SweepWindow::*write)(const QString&, QString*) const);

    QComboBox* variedBox_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QSpinBox* points_ = nullptr;
    std::array<QLineEdit*, 3> inputs_{};
    QChart* chart_ = nullptr;
    QChartView* plot_ = nullptr;
    QLabel* failures_ = nullptr;
    QLabel* pointLine_ = nullptr;
    QTableView* tableView_ = nullptr;
    SweepTable* table_ = nullptr;
    std::array<QPushButton*, 3> exports_{};
    QPushButton* reportButton_ = nullptr;
    QPushButton* computeButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* plotInputs_ = nullptr;
    QTimer* poll_ = nullptr;
    QGraphicsEllipseItem* mark_ = nullptr; // the point the readout is of
    QTabWidget* modes_ = nullptr;
    QCheckBox* logFlows_ = nullptr;
    SweepGaps* gaps_ = nullptr;
    MapPanel* map_ = nullptr;

    std::vector<rows::CaseRow> rows_;
    studies::Varied shownVaried_ = studies::Varied::Emissivity;
    // The controls as they stood for the rows on screen, and text::sweepInputs of them
    // (empty with no rows).
    struct Shown {
        int varied = -1;
        std::string from, to;
        std::array<std::string, 3> fixed;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
    std::string shownInputs_;
    QString cancelled_; // the line after Cancel, until the controls change or Compute
    ComputeJob<std::vector<rows::CaseRow>> job_;
    int computingPoints_ = 0; // of the compute that runs
    int workers_ = 1;
};

} // namespace sweep
