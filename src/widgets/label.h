#pragma once

#include <QPoint>

#include <string_view>

class QLabel;
class QString;
class QWidget;

namespace widgets {

// A label sized to its text, each line centred, its top-left corner at `at`.
// A null foreground means the default black text.
QLabel* placeLabel(QWidget* parent, const QString& text, std::string_view font,
                   const char* foreground, const char* background, QPoint at);

// The same for a label made by the caller, of a class of its own.
QLabel* placeLabel(QLabel* label, const QString& text, std::string_view font,
                   const char* foreground, const char* background, QPoint at);

} // namespace widgets
