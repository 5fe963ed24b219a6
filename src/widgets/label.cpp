/*
 * Builds styled labels from table rows and sizes them to their text. The placeLabel overloads
 * create a QLabel or take one from the caller, styleLabel sets the text, font, colours and
 * centring, and fitLabel sizes the label. Moving and showing are layered on top of styling, so a
 * label drawn only into a picture gets the same look and size without ever appearing.
 */
#include "widgets/label.h"

#include "widgets/font_string.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QTextDocument>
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
    // A row whose background is defaultColour gets white, as does a row that leaves the field out.
    palette.setColor(QPalette::Window, row.background.toQColor(Qt::white));
    label->setPalette(palette);
    // Without auto-fill, the Window colour set in the palette would not be painted behind the
    // text.
    label->setAutoFillBackground(true);
    fitLabel(label);
    return label;
}

void fitLabel(QLabel* label)
{
    const bool plain = label->textFormat() == Qt::PlainText
                       || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    // Any case in which QLabel's hint depends on more than the text goes to adjustSize: rich text,
    // word wrap, a frame, an indent, a buddy, a pixmap or a top-level label.
    if (!plain || label->text().isEmpty() || label->wordWrap() || label->frameWidth() != 0 || label->indent() > 0
        || label->buddy() || !label->pixmap().isNull() || label->isWindow()) {
        label->adjustSize();
        return;
    }
    // What QLabel's hint takes for a plain, unwrapped text: its bounding box laid out left
    // and top aligned (centring only moves it) in 2000 px, tabs expanded, with the margin
    // on every side and the contents margins around it.
    const int margin = 2 * label->margin();
    const QMargins contents = label->contentsMargins();
    const int flags = (label->alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter))
                      | Qt::TextExpandTabs;
    const QRect box = label->fontMetrics().boundingRect(
        0, 0, 2000 - margin - contents.left() - contents.right(), 2000, flags, label->text());
    const QSize size(box.width() + margin + contents.left() + contents.right(),
                     box.height() + margin + contents.top() + contents.bottom());
    // expandedTo keeps the label from shrinking below any minimum size set on it.
    label->resize(size.expandedTo(label->minimumSize()));
}

void placeLabels(QWidget* parent, std::span<const LabelRow> rows)
{
    // Each row makes a new child label, and later children stack above earlier ones.
    for (const LabelRow& row : rows)
        placeLabel(parent, row);
}

} // namespace widgets
