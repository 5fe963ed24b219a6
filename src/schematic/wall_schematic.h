#pragma once

class QWidget;

namespace schematic {

// The inside region, the brick wall and the outside region with the flow arrows
// and their captions, drawn once into the upper left of the window.
void drawWallSchematic(QWidget& mainWindow);

} // namespace schematic
