#pragma once

class QWidget;

namespace results {

// The block of the three textbook formulas, over the results; drawn once.
void drawFormulas(QWidget& mainWindow);

} // namespace results
