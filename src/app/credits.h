#pragma once

class QWidget;

namespace app {

// The framed box naming who made the program and how to reach them.
void drawCreditsBox(QWidget& mainWindow);

} // namespace app
