#pragma once

// Qt first: moc cannot read <concepts>, which the grid brings, before Qt has set its macros.
#include "sweep/study_panel.h"

#include "studies/grid.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace sweep {

class CountBox;
class MapView;
class WallFields;

// The sweep window's second mode: two inputs varied on a grid, the third kept, one result of
// every case drawn as a colour map; the cases are solved off the window's thread.
class MapPanel : public StudyPanel {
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
    void compute() override;

    // The cases on screen: those of the last compute that finished.
    const studies::Grid& grid() const { return *grid_; }
    MapView* view() const { return view_; }

    // The name an export suggests, of the map's inputs and figure.
    QString suggestedFileName(const QString& extension) const override;
    QString reportHeading() const override;
    // Every case's row as the batch writes it, row by row of the grid.
    bool writeCsv(const QString& path, QString* error = nullptr) const;
    // The map as a picture, its title naming the inputs.
    bool writePng(const QString& path, QString* error = nullptr) const;
    // The report of the map on screen, headed `heading`.
    bool writeReport(const QString& path, const QString& heading,
                     const report::ReportDetails& details, QString* error = nullptr) const override;

    // The line under the map for case `index`: its inputs and every figure with its unit, or
    // why it has no answer.
    QString describe(int index) const;

private:
    struct Shown {
        int across = -1, up = -1; // an input, or 3 and on for the figures
        std::string acrossFrom, acrossTo, upFrom, upTo, fixed;
        int answer = 0;
        std::array<std::string, 2> more;    // the other fixed inputs, when a figure is an axis
        std::array<std::string, 9> figures; // the varied ones left empty
        bool operator==(const Shown&) const = default;
    };

    QGridLayout* createControls();
    void createSide(QGridLayout& controls, int side);
    void createLines();
    void createAnswerRow(QGridLayout& controls);
    void connectControls();

    bool stale() const override;
    std::string staleSentence() const override;
    std::string cancelledSentence(int done, int cases) const override;
    std::string progressText(int done, int cases) const override;
    void showResult() override;

    Shown controls() const;
    void inputsChanged(QComboBox* changed);
    void setRange(int side, int item);
    void showFixed();
    // The figure an axis varies, if it varies one rather than an input.
    std::optional<model::Figure> axisFigure(int side) const;
    bool atBalance() const { return grid_->answer == studies::Answer::Balance; }
    QString describeBalance(int index) const;
    void draw();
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
    QComboBox* answerBox_ = nullptr;
    QToolButton* wallToggle_ = nullptr;
    WallFields* wall_ = nullptr;
    std::array<QLabel*, 2> moreCaptions_{}; // the other fixed inputs, when a figure is an axis
    std::array<QLineEdit*, 2> more_{};
    std::array<int, 2> moreInputs_{-1, -1};
    std::array<int, 2> axisItems_{0, 2}; // each axis box's item, as last chosen
    MapView* view_ = nullptr;
    QLabel* line_ = nullptr;     // staleness, Cancel, a refused count
    QLabel* failures_ = nullptr; // the cases without an answer, by cause
    QLabel* pointLine_ = nullptr;

    std::array<QString, 3> inputs_; // the fixed input of each choice, as last typed or given
    int shownFixed_ = 1;            // the input the fixed field holds
    std::unique_ptr<studies::Grid> grid_;
    Shown shown_;
    ComputeJob<studies::Grid> job_;
    std::function<void(const std::array<QString, 3>&)> openCase_;
};

} // namespace sweep
