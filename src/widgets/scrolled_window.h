#pragma once

#include <QSize>

#include <memory>

class QScrollArea;
class QWidget;

namespace widgets {

// The window's size for a drawing on a screen whose available area is
// `available`: the drawing's size where it fits, else no larger than the
// screen, with room for the scroll bars it then needs (`scrollBar` px each).
QSize fittedWindowSize(QSize drawing, QSize available, int scrollBar);

// Puts the drawing in a top-level window that scrolls it, sized to the screen,
// and shows that window; the drawing keeps its size and never stretches.
std::unique_ptr<QScrollArea> showScrolling(std::unique_ptr<QWidget> drawing);

} // namespace widgets
