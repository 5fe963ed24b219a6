#include "widgets/label.h"

#include "widgets/font_string.h"

#include <QLabel>
#include <QPalette>
#include <QString>

namespace widgets {

QLabel* placeLabel(QWidget* parent, const LabelRow& row)
{
    return placeLabel(new QLabel(parent), row, QString::fromUtf8(row.text));
}

QLabel* placeLabel(QWidget* parent, const LabelRow& row, const QString& text)
{
    return placeLabel(new QLabel(parent), row, text);
}

QLabel* placeLabel(QLabel* label, const LabelRow& row, const QString& text)
{
    styleLabel(label, row, text);
    label->move(row.at);
    label->show();
    return label;
}

QLabel* styleLabel(QLabel* label, const LabelRow& row, const QString& text)
{
    label->setText(text);
    label->setFont(fontFromString(row.font));
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(1);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, row.foreground.toQColor(Qt::black));
    palette.setColor(QPalette::Window, row.background.toQColor(Qt::white));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->adjustSize();
    return label;
}

void placeLabels(QWidget* parent, std::span<const LabelRow> rows)
{
    for (const LabelRow& row : rows)
        placeLabel(parent, row);
}

} // namespace widgets
