#pragma once

#include <QString>

#include <array>

class QAction;
class QLineEdit;

namespace model {
struct HeatFlows;
struct WallSolution;
} // namespace model

namespace results {
class ResultsPanel;
}

namespace app {

class FailureLine;

// A press that found an answer: the entries as SOLVE read them, and what they gave.
struct SolvedPress {
    std::array<QString, 3> entries;
    const model::WallSolution& solution;
    const model::HeatFlows& flows;
};

// The SOLVE action: reads the entries, runs the iteration, writes the line to
// standard output and shows the results; a failure takes them off the screen,
// says why and ends with one line on standard error.
void solve(const std::array<QLineEdit*, 3>& entries, results::ResultsPanel& results,
           FailureLine& failure, QAction& copyResults, QAction& saveReport);

} // namespace app
