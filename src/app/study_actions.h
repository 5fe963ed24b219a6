#pragma once

class QWidget;

namespace app {

// "Sweep…" (Ctrl+Shift+S) on the window's context menu: opens the sweep window
// with the entries as its fixed inputs. "Save report…" (Ctrl+Shift+R): the shown
// results as a one-page PDF.
void installStudyActions(QWidget& mainWindow);

// After a press: a report can be saved only of results on screen, with the
// entries that produced them.
void updateSaveReport(QWidget& mainWindow, bool resultsShown);

} // namespace app
