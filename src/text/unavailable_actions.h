#pragma once

#include <string_view>

namespace text {

// The window's actions that need results on screen.
enum class ResultsAction { CopyResults, SaveReport };

// Why such an action does nothing when asked for without results: after a failed SOLVE,
// or before any SOLVE.
std::string_view unavailableActionSentence(ResultsAction action, bool lastSolveFailed);

} // namespace text
