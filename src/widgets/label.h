#pragma once

#include "widgets/colour.h"

#include <QPoint>

#include <span>
#include <string_view>

class QLabel;
class QString;
class QWidget;

namespace widgets {

// One label of a table: its UTF-8 text, its font string ("times 14 bold"), its
// text colour on its background, and its top-left corner.
struct LabelRow {
    const char* text;
    std::string_view font;
    Colour foreground;
    QPoint at;
    Colour background = white;
};

// A label sized to its text, each line centred, its top-left corner at the row's
// point; with `text`, that text in the row's style instead of the row's own.
QLabel* placeLabel(QWidget* parent, const LabelRow& row);
QLabel* placeLabel(QWidget* parent, const LabelRow& row, const QString& text);

// The same for a label made by the caller, of a class of its own.
QLabel* placeLabel(QLabel* label, const LabelRow& row, const QString& text);

// Gives a label the row's font, colours and text, sized to it, without placing or showing
// it: for a label drawn in a picture only.
QLabel* styleLabel(QLabel* label, const LabelRow& row, const QString& text);

// Sizes a label to its text as adjustSize() does, laying the text out once where QLabel's
// size hint lays a plain text out three times.
void fitLabel(QLabel* label);

// Every row of a table, in table order, which is also their stacking order.
void placeLabels(QWidget* parent, std::span<const LabelRow> rows);

} // namespace widgets
