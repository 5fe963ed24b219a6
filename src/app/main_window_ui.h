#pragma once

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QLineEdit;
class QPushButton;

namespace results {
class ResultsPanel;
class StatusLine;
} // namespace results

namespace app {

// The main window and the parts of it that code after start-up works on; all
// of them are children of `window` and live as long as it does.
struct MainWindowUi {
    std::unique_ptr<QWidget> window;
    std::array<QLineEdit*, 3> entries{}; // ambient, emissivity, inside
    QPushButton* solve = nullptr;
    results::StatusLine* statusLine = nullptr; // says why the last SOLVE failed, while it stands
    results::ResultsPanel* results = nullptr;
    QAction* copyResults = nullptr;
    QAction* sweep = nullptr;
    QAction* saveReport = nullptr;
};

} // namespace app
