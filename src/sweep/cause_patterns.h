#pragma once

#include <QBrush>
#include <QColor>

namespace model {
enum class AbortReason;
}

namespace text {
enum class BalanceCause;
}

namespace sweep {

// What a case without an answer is drawn in: a neutral light grey under a grey pattern, one
// pattern per cause, so that no colour of a scale or a curve is mistaken for it.
QColor gapBackground();
QBrush causeBrush(model::AbortReason reason);
QBrush causeBrush(text::BalanceCause cause);

} // namespace sweep
