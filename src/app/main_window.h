#pragma once

#include <memory>

class QWidget;

namespace app {

// The one window: heading, schematic, input panel, SOLVE and the credits box,
// with SOLVE wired to the action.
std::unique_ptr<QWidget> buildMainWindow();

} // namespace app
