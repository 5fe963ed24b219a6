#pragma once

class QAction;
class QWidget;

namespace app {

struct SolvedPress;

// "Copy results" on the window's context menu and Ctrl+Shift+C: the shown
// inputs and results as tab-separated lines on the clipboard, and for what pastes a table
// (a spreadsheet, a word processor), the same with the answer where the balance closes
// beside the iteration's.
QAction* installCopyResults(QWidget& mainWindow);

// After a press: keeps the summary of what it found, with the entries as it read
// them; after a failure (no press) there is nothing to copy.
void updateCopyResults(QAction& copyResults, const SolvedPress* press);

} // namespace app
