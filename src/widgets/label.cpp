#include "widgets/label.h"

#include "widgets/font_string.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>

namespace widgets {

QLabel* placeLabel(QWidget* parent, const QString& text, std::string_view font,
                   const char* foreground, const char* background, QPoint at)
{
    return placeLabel(new QLabel(parent), text, font, foreground, background, at);
}

QLabel* placeLabel(QLabel* label, const QString& text, std::string_view font,
                   const char* foreground, const char* background, QPoint at)
{
    label->setText(text);
    label->setFont(fontFromString(font));
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(1);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, foreground ? QColor(foreground) : QColor(Qt::black));
    palette.setColor(QPalette::Window, QColor(background));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->adjustSize();
    label->move(at);
    label->show();
    return label;
}

} // namespace widgets
