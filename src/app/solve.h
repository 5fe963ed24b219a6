#pragma once

class QWidget;

namespace app {

// The SOLVE action: reads the entries, runs the iteration, writes the line to
// standard output; a failure ends it with one line on standard error.
void solve(QWidget& mainWindow);

} // namespace app
