#pragma once

#include <QObject>

#include <vector>

class QLabel;
class QWidget;

namespace model {
struct HeatFlows;
struct WallSolution;
} // namespace model

namespace text {
enum class Quantity;
}

namespace results {

// Where a value stands: on the schematic's arrows, in its column below, or in
// the sentence with the surface temperature. Q_cond, Q_conv and Q_rad stand twice.
enum class Place { Schematic, Column, Sentence };

// The flows on the schematic, the three columns and the sentence with the
// surface temperature; the formulas go over them. Owned by the main window.
class ResultsPanel : public QObject {
    Q_OBJECT

public:
    explicit ResultsPanel(QWidget& mainWindow);

    // Shows this press's results in place of an earlier press's. The first
    // success creates the widgets, then the formulas; later ones rewrite the values.
    void show(const model::WallSolution& solution, const model::HeatFlows& flows);

    // Takes every result off the screen, so that no number outlives the press that made it.
    void hide();

    // The label showing `quantity` at `place`; null before the first success or
    // where the quantity does not stand. Its object name is, e.g., "Q_cond.column".
    QLabel* value(text::Quantity quantity, Place place) const;

    // Every widget of the panel, in creation order; none before the first success.
    const std::vector<QWidget*>& widgets() const { return widgets_; }

private:
    QWidget& mainWindow_;
    std::vector<QWidget*> widgets_; // one for each row of the table
};

} // namespace results
