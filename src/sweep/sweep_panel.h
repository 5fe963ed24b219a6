#pragma once

// Qt first: moc cannot read <concepts>, which the rows bring, before Qt has set its macros.
#include "sweep/study_panel.h"

#include "studies/sweep.h"

#include <QPointF>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QGraphicsEllipseItem;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;
class QToolButton;

namespace rows {
struct CaseRow;
}

namespace sweep {

class CountBox;
class SweepGaps;
class SweepTable;
class WallFields;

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

    // The rows on screen: those of the last compute that finished, the iteration's or, under
    // the balance answer, the balance's.
    const std::vector<rows::CaseRow>& rows() const { return rows_; }
    const std::vector<rows::BalanceRow>& balanceRows() const { return balanceRows_; }
    studies::Varied varied() const { return shownVaried_; }
    studies::Answer answer() const { return shownAnswer_; }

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
    QString describe(const rows::BalanceRow& row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGridLayout* createControls();
    QHBoxLayout* createAnswerRow();
    QHBoxLayout* createTargetRow();
    QSplitter* createPlotAndTable();
    QWidget* createPlotArea();
    void createTable();
    void connectControls();

    void variedChanged(int index);
    // The figures the fields give, the varied one's left classic; false, with the sentence in
    // `problem`, when a field is no number.
    bool readFigures(studies::SweepCases& cases, QString& problem) const;
    // The figures' texts that are not the classic case's, the varied one's left out.
    std::array<std::string, 9> changedFigures(int varied) const;
    bool atBalance() const { return shownAnswer_ == studies::Answer::Balance; }
    bool anyRows() const { return !rows_.empty() || !balanceRows_.empty(); }
    // The varied input's or figure's column, and the x axis' title.
    std::string_view variedColumn() const;
    QString variedTitle() const;
    void drawRows(const QString& problem);
    void drawPlot(const QString& problem);
    void hovered(QPointF point, bool state);
    void pointerMoved(QPoint at);
    void layOut() const;
    // The target of the balance sweep on screen, solved over its range: the values found as
    // rows, and the sentence that says what was found.
    void findTargets();
    void drawTargetMarks();
    void showTargetRows();
    void retarget();
    void targetFigureChanged();

    bool stale() const override;
    std::string staleSentence() const override;
    std::string cancelledSentence(int done, int cases) const override;
    std::string progressText(int done, int cases) const override;
    void showResult() override;

    QComboBox* variedBox_ = nullptr;
    QComboBox* answerBox_ = nullptr;
    QToolButton* wallToggle_ = nullptr;
    WallFields* wall_ = nullptr;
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
    QComboBox* targetFigure_ = nullptr;
    QLineEdit* targetValue_ = nullptr;
    QLabel* targetUnit_ = nullptr;
    QLabel* targetLine_ = nullptr;

    std::vector<rows::CaseRow> rows_;
    std::vector<rows::BalanceRow> balanceRows_;
    std::vector<double> balanceXs_; // each balance row's varied value
    studies::Varied shownVaried_ = studies::Varied::Emissivity;
    std::optional<model::Figure> shownFigure_; // the figure varied instead of an input
    model::WallFigures shownWall_;             // the balance answer's wall and air, for its report
    studies::Answer shownAnswer_ = studies::Answer::Iteration;
    // The controls as they stood for the rows on screen (empty with no rows).
    struct Shown {
        int varied = -1; // an input, or 3 and on for the figures
        std::string from, to;
        std::array<std::string, 3> fixed;
        int answer = 0;
        std::array<std::string, 9> figures; // the varied figure's left empty
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
    ComputeJob<studies::SweepRows> job_;
    studies::ComputeFault fault_ = studies::ComputeFault::None; // how the last compute ended
    std::optional<studies::SweepCases> sweptCases_;             // the cases of the rows on screen
    std::vector<rows::BalanceRow> foundRows_; // each value found to meet the target
    std::vector<double> foundXs_;
    std::optional<double> target_; // the target drawn, when its figure's text is a number
};

} // namespace sweep
