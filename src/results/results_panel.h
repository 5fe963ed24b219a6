#pragma once

class QString;
class QWidget;

namespace model {
struct HeatFlows;
struct WallSolution;
} // namespace model

namespace results {

// Shows this press's results in place of an earlier press's: the flows on the
// schematic, the three columns and the sentence with the surface temperature.
void drawResults(QWidget& mainWindow, const model::WallSolution& solution,
                 const model::HeatFlows& flows);

// The shown results as lines of "what it is<TAB>its text", or nothing when none are shown.
QString resultsSummary(const QWidget& mainWindow);

// Takes every result off the screen, so that no number outlives the press that made it.
void clearResults(QWidget& mainWindow);

} // namespace results
