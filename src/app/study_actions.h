#pragma once

#include "app/sweep_loader.h"
#include "report/case_report.h"

#include <QStringList>

#include <array>

class QAction;
class QLineEdit;
class QString;
class QWidget;

namespace app {

struct SolvedPress;

// The actions, as the window's context menu lists them.
struct StudyActions {
    QAction* sweep = nullptr;
    QAction* saveReport = nullptr;
};

// "Sweep…" (Ctrl+Shift+S) on the window's context menu: opens the sweep window
// (from the plugin at `sweepPlugin`) with the entries as its fixed inputs.
// Each entry's own menu lists the window's actions too, and the Menu key and Shift+F10
// open it.
// "Save report…" (Ctrl+Shift+R): the shown results as a one-page PDF, with the window as
// `picture` draws it (empty: as it stands).
StudyActions installStudyActions(QWidget& mainWindow, const std::array<QLineEdit*, 3>& entries,
                                 const QStringList& sweepPlugin = sweepPluginPaths(),
                                 const report::WindowPicture& picture = {});

// After a press: a report can be saved only of results on screen, with the
// entries as the press read them; after a failure (no press) there is none.
void updateSaveReport(QAction& saveReport, const SolvedPress* press);

} // namespace app
