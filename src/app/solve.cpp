#include "app/solve.h"

#include "app/abort_message.h"
#include "app/copy_results.h"
#include "app/status_line.h"
#include "app/study_actions.h"
#include "model/entry.h"
#include "model/wall.h"
#include "results/formulas_panel.h"
#include "results/results_panel.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <iostream>
#include <string>

namespace app {

void solve(QWidget& mainWindow)
{
    const auto entryText = [&mainWindow](const char* name) {
        return mainWindow.findChild<QLineEdit*>(QString::fromLatin1(name))->text().toStdString();
    };
    try {
        const std::string ambient = entryText("entry1");
        const std::string emissivity = entryText("entry2");
        const std::string inside = entryText("entry3");
        const model::WallInputs inputs = model::readEntries(ambient, emissivity, inside);
        const model::WallSolution solution = model::findSurfaceTemperature(inputs);
        std::cout << model::diagnosticLine(solution) << std::endl;
        const model::HeatFlows flows = model::computeHeatFlows(solution);
        // Nothing below can fail: a press draws a complete set of results or none.
        clearFailure(mainWindow);
        results::drawResults(mainWindow, solution, flows);
        results::drawFormulas(mainWindow);
        updateCopyResults(mainWindow, true);
        updateSaveReport(mainWindow, true);
    } catch (const model::SolveAbort& abort) {
        // Earlier results no longer belong to the entries: remove them and say why.
        const QString message = abortMessage(abort);
        results::clearResults(mainWindow);
        updateCopyResults(mainWindow, false);
        updateSaveReport(mainWindow, false);
        showFailure(mainWindow, message);
        std::cerr << "wallheat: " << message.toStdString() << std::endl;
    }
}

} // namespace app
