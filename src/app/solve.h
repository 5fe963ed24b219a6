#pragma once

#include <QString>

#include <array>

class QAction;
class QLineEdit;

namespace model {
struct SolvedCase;
}

namespace results {
class ResultsPanel;
class StatusLine;
} // namespace results

namespace app {

class ShownPress;

// A press that found an answer: the entries as SOLVE read them, and what they gave.
struct SolvedPress {
    std::array<QString, 3> entries;
    const model::SolvedCase& solved;
};

// Shows a press that found an answer: its results and notices, and what they allow.
void showPress(const SolvedPress& press, results::ResultsPanel& results,
               results::StatusLine& statusLine, QAction& copyResults, QAction& saveReport,
               ShownPress& shown);

// The SOLVE action: reads the entries and solves them by the one sequence, whose
// line goes to standard output as the iteration settles, then shows the results and
// their notices; a failure takes them off the screen, says why and ends with one line
// on standard error.
void solve(const std::array<QLineEdit*, 3>& entries, results::ResultsPanel& results,
           results::StatusLine& statusLine, QAction& copyResults, QAction& saveReport,
           ShownPress& shown);

} // namespace app
