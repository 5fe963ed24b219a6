/*
 * Keeps a list of line, text and picture items and draws them on every repaint, in the order they
 * were added, clipped to a fixed area inside an optional frame. The add methods only append to
 * items_ and call update(), so nothing is drawn until paintEvent runs. Pictures are decoded lazily
 * by pixmapFor during painting and cached in their own item until the screen's pixel ratio
 * changes. When storedPngPart accepts a resource's bytes, only the part of the picture that falls
 * inside the area is read; otherwise the whole file is loaded.
 */
#include "widgets/canvas.h"

#include "widgets/stored_png.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <QResource>
#include <QStyle>

#include <utility>

namespace widgets {

// The widget is fixed at the area plus the frame on each side: an area of 400x300 with frameWidth
// 5 gives 410x310. It is shown as soon as it is built.
Canvas::Canvas(QWidget* parent, QSize area, Colour background, int frameWidth, Colour frameColour)
    : QWidget(parent), area_(area), frameWidth_(frameWidth),
      frameColour_(frameColour.toQColor(Qt::black))
{
    QPalette palette = this->palette();
    // With defaultColour the background is the style's standard window colour rather than the
    // palette inherited from the parent.
    palette.setColor(QPalette::Window, background.toQColor(defaultBackground()));
    setPalette(palette);
    // Auto-fill paints the Window colour before paintEvent runs, which is the only background a
    // canvas without a frame gets.
    setAutoFillBackground(true);
    setFixedSize(area + QSize(2 * frameWidth, 2 * frameWidth));
    show();
}

QColor Canvas::defaultBackground()
{
    return QApplication::style()->standardPalette().color(QPalette::Window);
}

void Canvas::addLine(const QLineF& line, qreal width, Colour colour)
{
    items_.push_back(Line{line, width, colour.toQColor(Qt::black)});
    update();
}

void Canvas::addText(QPointF centre, const QString& text, const QFont& font, Colour colour)
{
    items_.push_back(Text{centre, text, font, colour.toQColor(Qt::black)});
    update();
}

void Canvas::addPicture(QPointF topLeft, const QString& path)
{
    items_.push_back(Picture{topLeft, path, {}, {}});
    update();
}

// Takes a non-const Picture because it caches the decoded pixmap and its offset in the item
// itself.
const QPixmap& Canvas::pixmapFor(Picture& picture)
{
    // The ratio is snapped to 1 or 2: any ratio above 1, such as 1.5, asks for the @2x file. A
    // cached pixmap is rebuilt when its ratio differs, as it does after the window moves to a
    // screen of another density.
    const qreal ratio = devicePixelRatioF() > 1 ? 2 : 1;
    if (picture.pixmap.isNull() || picture.pixmap.devicePixelRatio() != ratio) {
        QString path = picture.path;
        if (ratio == 2) {
            const qsizetype dot = path.lastIndexOf(u'.');
            const QString dense = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
            if (QFile::exists(dense))
                path = dense;
        }
        // When no @2x file exists, the 1x file is kept at ratio 1 even on a dense screen, so it is
        // drawn at its own logical size.
        const qreal pixelRatio = path == picture.path ? 1 : ratio;
        // Only what lies inside the area shows: a picture stored uncompressed in
        // the program is read that far and no further.
        const QResource resource(path);
        QImage part;
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
            // The area expressed in the picture's pixels, relative to its top-left corner. For a
            // picture at (10,20), an area of 400x300 and ratio 2, this is (-20,-40) sized 800x600;
            // toAlignedRect rounds fractional edges outward.
            const QRect shown = QRectF(-picture.topLeft * pixelRatio, QSizeF(area_) * pixelRatio)
                                    .toAlignedRect();
            part = storedPngPart(QByteArrayView(resource.data(), resource.size()), shown);
        }
        // The part's pixel offset is turned back into logical units. A null part has a zero
        // offset, so a whole picture starts at topLeft.
        picture.partAt = QPointF(part.offset()) / pixelRatio;
        // Falls back to loading the entire file: a compressed resource, a file on disk, or any PNG
        // that storedPngPart refuses.
        picture.pixmap = part.isNull() ? QPixmap(path) : QPixmap::fromImage(std::move(part));
        picture.pixmap.setDevicePixelRatio(pixelRatio);
    }
    return picture.pixmap;
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Frame colour fills the whole widget, then the inner rectangle is refilled with the
    // background, which leaves a band frameWidth_ wide.
    if (frameWidth_ > 0) {
        painter.fillRect(rect(), frameColour_);
        painter.fillRect(rect().adjusted(frameWidth_, frameWidth_, -frameWidth_, -frameWidth_),
                         palette().color(QPalette::Window));
    }
    // After the translation, item coordinates are relative to the area's top-left corner. The clip
    // keeps items from drawing over the frame.
    painter.translate(frameWidth_, frameWidth_);
    painter.setClipRect(QRect(QPoint(0, 0), area_));

    // Text centred on its point: a box far larger than any caption, aligned centre.
    constexpr qreal textBox = 2000;
    for (auto& item : items_) {
        if (const auto* line = std::get_if<Line>(&item)) {
            // Thin lines stay crisp; the 2.5 px strokes are smoothed.
            painter.setRenderHint(QPainter::Antialiasing, line->width > 1);
            // A flat cap ends the stroke exactly at the line's endpoints instead of extending it
            // by half the width.
            painter.setPen(QPen(line->colour, line->width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(line->line);
        } else if (const auto* text = std::get_if<Text>(&item)) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(text->colour);
            painter.setFont(text->font);
            // The box is centred on the item's point, so a centre of (100,50) gives a box starting
            // at (-900,-950). AlignCenter then puts the middle of the text at (100,50).
            painter.drawText(QRectF(text->centre - QPointF(textBox, textBox) / 2,
                                    QSizeF(textBox, textBox)),
                             Qt::AlignCenter, text->text);
        } else if (auto* picture = std::get_if<Picture>(&item)) {
            const QPixmap& pixmap = pixmapFor(*picture);
            painter.drawPixmap(picture->topLeft + picture->partAt, pixmap);
        }
    }
}

} // namespace widgets
