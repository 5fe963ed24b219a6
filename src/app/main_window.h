#pragma once

#include "app/main_window_ui.h"

namespace app {

// The one window: heading, schematic, input panel, SOLVE and the credits box,
// with SOLVE wired to the action.
MainWindowUi buildMainWindow();

} // namespace app
