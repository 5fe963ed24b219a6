#pragma once

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QLineEdit;
class QPushButton;

namespace results {
class NoticeLine;
class ResultsPanel;
class StatusLine;
} // namespace results

namespace app {

class ShownPress;

// The main window and the parts of it that code after start-up works on; all
// of them are children of `window` and live as long as it does.
struct MainWindowUi {
    std::unique_ptr<QWidget> window;
    std::array<QLineEdit*, 3> entries{}; // ambient, emissivity, inside
    QPushButton* solve = nullptr;
    results::StatusLine* statusLine = nullptr; // says why the last SOLVE failed, while it stands
    results::NoticeLine* noticeLine = nullptr; // what the shown results are worth, while shown
    results::ResultsPanel* results = nullptr;
    ShownPress* shownPress = nullptr; // the press whose results are on screen
    QAction* copyResults = nullptr;
    QAction* sweep = nullptr;
    QAction* saveReport = nullptr;
};

} // namespace app
