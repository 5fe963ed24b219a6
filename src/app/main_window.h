#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace app {

// The captions of the three entries (1 to 3), as the window shows them.
QString entryCaption(int entry);

// The caption as a sentence names its entry: "Ts_in(°C):" becomes "Ts_in(°C)".
QString entryName(int entry);

// The one window: heading, schematic, input panel, SOLVE and the credits box,
// with SOLVE wired to the action.
std::unique_ptr<QWidget> buildMainWindow();

} // namespace app
