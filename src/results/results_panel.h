#pragma once

class QWidget;

namespace model {
struct HeatFlows;
struct WallSolution;
} // namespace model

namespace results {

// Replaces the results of an earlier press by this one's: the flows on the
// schematic, the three columns and the sentence with the surface temperature.
void drawResults(QWidget& mainWindow, const model::WallSolution& solution,
                 const model::HeatFlows& flows);

// Removes every result widget, so that no number outlives the press that made it.
void clearResults(QWidget& mainWindow);

} // namespace results
