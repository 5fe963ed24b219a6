#pragma once

class QWidget;

namespace widgets {

// Widgets drawn by one action carry the name of their layer, so that the next
// action can remove them all before drawing its own.
void addToLayer(QWidget* widget, const char* layer);

// Deletes at once every direct child of `parent` in `layer`.
void deleteLayer(QWidget& parent, const char* layer);

} // namespace widgets
