#include "app/solve.h"

#include "app/abort_message.h"
#include "model/wall.h"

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
    } catch (const model::SolveAbort& abort) {
        std::cerr << "wallheat: " << abortMessage(abort).toStdString() << std::endl;
    }
}

} // namespace app
