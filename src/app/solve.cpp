#include "app/solve.h"

#include "app/abort_message.h"
#include "app/copy_results.h"
#include "app/status_line.h"
#include "app/study_actions.h"
#include "model/entry.h"
#include "model/wall.h"
#include "results/results_panel.h"

#include <QLineEdit>

#include <iostream>

namespace app {

void solve(const std::array<QLineEdit*, 3>& entries, results::ResultsPanel& results,
           FailureLine& failure, QAction& copyResults, QAction& saveReport)
{
    const std::array<QString, 3> typed{entries[0]->text(), entries[1]->text(), entries[2]->text()};
    try {
        const model::WallInputs inputs = model::readEntries(typed[0].toStdString(),
                                                            typed[1].toStdString(),
                                                            typed[2].toStdString());
        const model::WallSolution solution = model::findSurfaceTemperature(inputs);
        std::cout << model::diagnosticLine(solution) << std::endl;
        const model::HeatFlows flows = model::computeHeatFlows(solution);
        // Nothing below can fail: a press draws a complete set of results or none.
        const SolvedPress press{typed, solution, flows};
        failure.clear();
        results.show(solution, flows);
        updateCopyResults(copyResults, &press);
        updateSaveReport(saveReport, &press);
    } catch (const model::SolveAbort& abort) {
        // Earlier results no longer belong to the entries: remove them and say why.
        const QString message = abortMessage(abort);
        results.hide();
        updateCopyResults(copyResults, nullptr);
        updateSaveReport(saveReport, nullptr);
        failure.show(message);
        std::cerr << "wallheat: " << message.toStdString() << std::endl;
    }
}

} // namespace app
