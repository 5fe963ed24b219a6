#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace app {

// The captions of the three entries, in entry order.
QString entryCaption(int entry);

// The one window: heading, schematic, input panel, SOLVE and the credits box,
// with SOLVE wired to the action.
std::unique_ptr<QWidget> buildMainWindow();

} // namespace app
