#pragma once

class QWidget;

namespace app {

// "Copy results" on the window's context menu and Ctrl+Shift+C: the shown
// inputs and results as tab-separated lines on the clipboard.
void installCopyResults(QWidget& mainWindow);

// After a press: keeps the summary of what it showed, with the entries that
// produced it; after a failure there is nothing to copy.
void updateCopyResults(QWidget& mainWindow, bool resultsShown);

} // namespace app
