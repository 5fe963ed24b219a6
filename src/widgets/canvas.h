#pragma once

#include "widgets/colour.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <variant>
#include <vector>

namespace widgets {

// A drawing area with line, centred-text and picture items, drawn in the order
// added and clipped to the area. An optional frame surrounds the area.
class Canvas : public QWidget {
    Q_OBJECT

public:
    // The frame, when it has a width, is black unless a colour is given.
    Canvas(QWidget* parent, QSize area, Colour background, int frameWidth = 0,
           Colour frameColour = defaultColour);

    void addLine(const QLineF& line, qreal width = 1.0, Colour colour = defaultColour);
    void addText(QPointF centre, const QString& text, const QFont& font,
                 Colour colour = defaultColour);
    // A picture from `path`; on a screen of twice the pixel density the file
    // with "@2x" before its extension is drawn instead, when there is one.
    void addPicture(QPointF topLeft, const QString& path);

    // The colour a canvas has when none is set.
    static QColor defaultBackground();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QLineF line;
        qreal width;
        QColor colour;
    };
    struct Text {
        QPointF centre;
        QString text;
        QFont font;
        QColor colour;
    };
    struct Picture {
        QPointF topLeft;
        QString path;
        QPixmap pixmap; // decoded on first use, once per pixel density
        QPointF partAt; // where the pixmap starts in the picture, when only a part of it shows
    };

    const QPixmap& pixmapFor(Picture& picture);

    std::vector<std::variant<Line, Text, Picture>> items_;
    QSize area_;
    int frameWidth_;
    QColor frameColour_;
};

} // namespace widgets
