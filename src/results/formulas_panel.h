#pragma once

class QWidget;

namespace results {

// The block of the three textbook formulas, over the results. Its texts never
// change: the results panel draws it once, after its own first widgets.
void drawFormulas(QWidget& mainWindow);

} // namespace results
