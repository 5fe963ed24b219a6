#pragma once

class QWidget;

namespace widgets {

// Widgets drawn by one action carry the name of their layer, so that a later
// action can hide, show or remove them together.
void addToLayer(QWidget* widget, const char* layer);

// Deletes at once every direct child of `parent` in `layer`.
void deleteLayer(QWidget& parent, const char* layer);

// Shows or hides every direct child of `parent` in `layer`.
void setLayerVisible(QWidget& parent, const char* layer, bool visible);

} // namespace widgets
