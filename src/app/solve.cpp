/*
 * Carries a SOLVE press from the entries to the screen. solve reads and solves the three texts
 * and, on an answer, hands off to showPress, which the report command also calls. On a failure,
 * solve hides the results, gives the actions no press and tells ShownPress why.
 */
#include "app/solve.h"

#include "app/copy_results.h"
#include "app/shown_press.h"
#include "app/study_actions.h"
#include "model/solve_case.h"
#include "model/wall.h"
#include "process/output_stream.h"
#include "results/results_panel.h"
#include "results/status_line.h"
#include "text/balance_check.h"

#include <QLineEdit>

namespace app {

void showPress(const SolvedPress& press, results::ResultsPanel& results,
               results::StatusLine& statusLine, QAction& copyResults, QAction& saveReport,
               ShownPress& shown)
{
    statusLine.clear();
    // solution and flows are dereferenced unchecked, so callers come here only with a case that
    // solved.
    results.show(*press.solved.solution, *press.solved.flows);
    shown.pressed(press);
    // Each action gets the press, so that it works on these texts and results.
    updateCopyResults(copyResults, &press);
    updateSaveReport(saveReport, &press);
}

void solve(const std::array<QLineEdit*, 3>& entries, results::ResultsPanel& results,
           results::StatusLine& statusLine, QAction& copyResults, QAction& saveReport,
           ShownPress& shown)
{
    // Read once and untrimmed; the same copy is both solved and recorded, so later edits are
    // compared with exactly what was solved.
    const std::array<QString, 3> typed{entries[0]->text(), entries[1]->text(), entries[2]->text()};
    const model::SolvedCase solved = model::solveCase(typed[0].toStdString(),
                                                      typed[1].toStdString(),
                                                      typed[2].toStdString(),
                                                      [](const model::WallSolution& solution) {
                                                          // Printed to standard output as the iteration
                                                          // settles, before any result appears on screen.
                                                          process::printLine(
                                                              model::surfaceLine(solution));
                                                      });
    if (solved.solved()) {
        showPress({typed, solved}, results, statusLine, copyResults, saveReport, shown);
        return;
    }
    // Earlier results no longer belong to the entries: remove them and say why.
    const std::string message = text::failureLine(solved);
    // The panel and actions lose the old results before failed() puts up the failure line; the
    // line on standard error comes last.
    results.hide();
    updateCopyResults(copyResults, nullptr);
    updateSaveReport(saveReport, nullptr);
    shown.failed(typed, QString::fromStdString(message));
    process::printError("wallheat: " + message);
}

} // namespace app
