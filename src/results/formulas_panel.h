#pragma once

class QWidget;

namespace results {

// The block of the three textbook formulas, drawn anew over the results.
void drawFormulas(QWidget& mainWindow);

} // namespace results
