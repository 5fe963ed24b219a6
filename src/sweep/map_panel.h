#pragma once

// Qt first: moc cannot read <concepts>, which the grid brings, before Qt has set its macros.
#include "sweep/compute_job.h"

#include "studies/grid.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace report {
struct ReportDetails;
}

namespace sweep {

class CountBox;
class MapView;

// The sweep window's second mode: two inputs varied on a grid, the third kept, one result of
// every case drawn as a colour map; the cases are solved off the window's thread.
class MapPanel : public QWidget {
    Q_OBJECT

public:
    explicit MapPanel(QWidget* parent = nullptr);
    ~MapPanel() override;

    // The inputs as the main window's entries hold them; the map keeps the one not varied.
    void setInputs(const QString& ambient, const QString& emissivity, const QString& inside);
    // What a click on a case, or Return on it, does with its three fields.
    void setOpenCase(std::function<void(const std::array<QString, 3>&)> open)
    {
        openCase_ = std::move(open);
    }

    // Starts solving the grid the controls describe; a compute still running is dropped.
    void compute();
    // Stops the compute that runs, keeping the map on screen.
    void cancel();
    bool computing() const { return job_.running(); }
    void setWorkers(int workers) { workers_ = workers; }

    // The cases on screen: those of the last compute that finished.
    const studies::Grid& grid() const { return *grid_; }
    MapView* view() const { return view_; }

    // The name an export suggests, of the map's inputs and figure.
    QString suggestedFileName(const QString& extension) const;
    // Every case's row as the batch writes it, row by row of the grid.
    // Each export is written whole or not at all: false, with the sentence why in `error`.
    bool writeCsv(const QString& path, QString* error = nullptr) const;
    // The map as a picture, its title naming the inputs.
    bool writePng(const QString& path, QString* error = nullptr) const;
    // The report of the map on screen, headed `heading`; false, with the reason, when none
    // is written.
    bool writeReport(const QString& path, const QString& heading,
                     const report::ReportDetails& details, QString* error = nullptr) const;
    // The same, asked for with the report dialog.
    void saveReport(const QString& heading);

    // The line under the map for case `index`: its inputs and every figure with its unit, or
    // why it has no answer.
    QString describe(int index) const;

signals:
    // A compute finished and its map is on screen.
    void computed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Shown {
        int across = -1, up = -1;
        std::string acrossFrom, acrossTo, upFrom, upTo, fixed;
        bool operator==(const Shown&) const = default;
    };

    Shown controls() const;
    void inputsChanged(QComboBox* changed);
    void stopJob();
    void showProgress();
    void draw();
    void showLine();
    void hovered(int index, bool byPointer);
    void activated(int index);
    QString figureName() const;
    std::string inputsOf(const Shown& shown) const;

    std::array<QComboBox*, 2> inputBoxes_{};    // across, up
    std::array<QLineEdit*, 2> froms_{}, tos_{}; // across, up
    std::array<CountBox*, 2> steps_{};          // columns, rows
    QLabel* fixedCaption_ = nullptr;
    QLineEdit* fixed_ = nullptr;
    QComboBox* figure_ = nullptr;
    QPushButton* computeButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    MapView* view_ = nullptr;
    QLabel* line_ = nullptr;     // staleness, Cancel, a refused count
    QLabel* failures_ = nullptr; // the cases without an answer, by cause
    QLabel* pointLine_ = nullptr;
    std::array<QPushButton*, 2> exports_{};
    QPushButton* reportButton_ = nullptr;
    QTimer* poll_ = nullptr;

    std::array<QString, 3> inputs_; // the fixed input of each choice, as last typed or given
    int shownFixed_ = 1;            // the input the fixed field holds
    std::unique_ptr<studies::Grid> grid_;
    Shown shown_;
    std::string shownInputs_;
    QString said_; // after Cancel or a refused count, until the controls change or Compute
    ComputeJob<studies::Grid> job_;
    int computingCases_ = 0; // of the compute that runs
    int workers_ = 1;
    std::function<void(const std::array<QString, 3>&)> openCase_;
};

} // namespace sweep
