#pragma once

#include <QStringList>

#include <array>

class QAction;
class QLineEdit;
class QString;
class QWidget;

namespace study {
class SweepFactory;
}

namespace app {

struct SolvedPress;

// The actions, as the window's context menu lists them.
struct StudyActions {
    QAction* sweep = nullptr;
    QAction* saveReport = nullptr;
};

// Where the sweep plugin is looked for, in order: where the package installs it,
// where an install under another prefix puts it beside the program, and, for a
// program run from the build tree, where the build writes it. Never the current
// directory or the environment.
QStringList sweepPluginPaths();

// The sweep plugin from the first of `paths` that exists, loaded once and kept;
// null, with the reason in `error`, when there is none or it does not load.
study::SweepFactory* loadSweepFactory(const QStringList& paths, QString& error);

// "Sweep…" (Ctrl+Shift+S) on the window's context menu: opens the sweep window
// (from the plugin at `sweepPlugin`) with the entries as its fixed inputs.
// "Save report…" (Ctrl+Shift+R): the shown results as a one-page PDF.
StudyActions installStudyActions(QWidget& mainWindow, const std::array<QLineEdit*, 3>& entries,
                                 const QStringList& sweepPlugin = sweepPluginPaths());

// After a press: a report can be saved only of results on screen, with the
// entries as the press read them; after a failure (no press) there is none.
void updateSaveReport(QAction& saveReport, const SolvedPress* press);

} // namespace app
