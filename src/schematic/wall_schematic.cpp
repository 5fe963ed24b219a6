/*
 * Builds the wall schematic from one constant table of rows, walked once in order: canvas rows
 * create a widgets::Canvas on the window at their rectangle, picture, line and text rows draw onto
 * a canvas looked up by name, and label rows place a label straight on the window. A consteval
 * check proves at compile time that every drawing row names a canvas created by an earlier row,
 * which is what lets the look-up go unchecked. Each call creates new canvases and labels; nothing
 * here removes ones from an earlier call.
 */
#include "schematic/wall_schematic.h"

#include "widgets/canvas.h"
#include "widgets/font_string.h"
#include "widgets/label.h"

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace schematic {

namespace {

enum class Kind { Canvas, Picture, Line, Text, Label };

using widgets::Colour;
using widgets::defaultColour;

// One row of the drawing, in creation order. Canvas: `area` is its rectangle in
// the window, `colour` its background. Picture: top-left at `from`, `text` its
// path. Line: `from` to `to`. Text: centred on `from`. Label: `label`, in the window.
struct Row {
    Kind kind;
    // For a Canvas row the name it creates; for picture, line and text rows the canvas drawn on;
    // empty for a label.
    std::string_view canvas;
    QRect area;
    QPointF from;
    QPointF to;
    // A picture's resource path or a text's caption; null for canvases, lines and labels.
    const char* text;
    std::string_view font;
    Colour colour;
    // Used only by label rows; every other row leaves it value-initialised.
    widgets::LabelRow label{};
};

constexpr qreal strokeWidth = 2.5; // px

// The helpers fill Row by position, so their order must follow the fields above.
constexpr Row canvas(std::string_view name, QRect area, Colour background)
{
    return {Kind::Canvas, name, area, {}, {}, nullptr, {}, background};
}
constexpr Row line(std::string_view name, QPointF from, QPointF to)
{
    // Every line is drawn black; its width is strokeWidth.
    return {Kind::Line, name, {}, from, to, nullptr, {}, "black"};
}
constexpr Row text(std::string_view name, QPointF at, const char* text, std::string_view font,
                   Colour colour)
{
    return {Kind::Text, name, {}, at, {}, text, font, colour};
}
constexpr Row label(widgets::LabelRow row)
{
    // Its canvas name stays empty, which the compile-time check skips.
    return {Kind::Label, {}, {}, {}, {}, nullptr, {}, defaultColour, row};
}

// Positions inside a canvas are relative to its top-left; the canvases sit side by side, C2 over x
// 0 to 150, C1 over 150 to 350 and C3 over 350 to 570, each 300 high from y 100. Arrows are three
// lines meeting at one tip: on C1 the shaft ends at (60, 180) and the strokes come from (50, 165)
// and (50, 195). C1 is created before its picture and C2 before its rows.
constexpr std::array rows{
    canvas("C1", QRect(150, 100, 200, 300), defaultColour),
    Row{Kind::Picture,
        "C1",
        {},
        QPointF(1, 0),
        {},
        ":/schematic/assets/brick-wall.png",
        {},
        defaultColour},
    canvas("C2", QRect(0, 100, 150, 300), "white"),
    text("C2", QPointF(50, 20), "Inside", "times 18 bold", "black"),
    text("C2", QPointF(130, 260), "Tₛ_ᵢₙ", "times 18 bold", "red"),
    line("C2", QPointF(110, 180), QPointF(152, 180)),
    line("C1", QPointF(0, 180), QPointF(60, 180)),
    line("C1", QPointF(50, 165), QPointF(60, 180)),
    line("C1", QPointF(50, 195), QPointF(60, 180)),
    text("C1", QPointF(60, 130), "Qₜₒₜ(W)", "times 18 bold", "white"),
    label({"k_wall = 1 W/m K", "times 14 bold", defaultColour, {150, 70}}),
    canvas("C3", QRect(350, 100, 220, 300), "white"),
    line("C3", QPointF(0, 150), QPointF(40, 80)),
    line("C3", QPointF(25, 85), QPointF(40, 80)),
    line("C3", QPointF(45, 97), QPointF(40, 80)),
    line("C3", QPointF(0, 180), QPointF(50, 180)),
    line("C3", QPointF(43, 167), QPointF(50, 180)),
    line("C3", QPointF(45, 192), QPointF(50, 180)),
    line("C3", QPointF(0, 210), QPointF(40, 280)),
    line("C3", QPointF(40, 264), QPointF(40, 280)),
    line("C3", QPointF(25, 268), QPointF(40, 280)),
    text("C3", QPointF(50, 20), "Outside", "times 18 bold", "black"),
    text("C3", QPointF(50, 50), "Qcond(W):", "times 14 bold", "red"),
    text("C3", QPointF(50, 150), "Qconv(W):", "times 14 bold", "green"),
    text("C3", QPointF(60, 235), "Qrad(W):", "times 14 bold", "blue"),
    text("C3", QPointF(70, 270), "Tₛ_ₒᵤₜ", "times 18 bold", "red"),
};

// Whether every picture, line and text row names a canvas that an earlier row creates.
template <std::size_t N>
consteval bool drawsOnlyOnEarlierCanvases(const std::array<Row, N>& table)
{
    // Each drawing row is searched for only among the rows before it, so a canvas created later
    // does not count.
    for (auto row = table.begin(); row != table.end(); ++row) {
        if (row->kind == Kind::Canvas || row->kind == Kind::Label)
            continue;
        if (std::none_of(table.begin(), row, [row](const Row& earlier) {
                return earlier.kind == Kind::Canvas && earlier.canvas == row->canvas;
            }))
            return false;
    }
    return true;
}
// drawWallSchematic's look-up reads past the end for a canvas no earlier row creates.
static_assert(drawsOnlyOnEarlierCanvases(rows),
              "a picture, line or text row names a canvas that no earlier row creates");

} // namespace

void drawWallSchematic(QWidget& mainWindow)
{
    // The canvases by name, as the rows before create them; the static_assert above
    // makes sure each name looked up is among them.
    std::vector<std::pair<std::string_view, widgets::Canvas*>> canvases;
    // The search returns the first canvas of that name.
    const auto find = [&canvases](std::string_view name) {
        return std::find_if(canvases.begin(), canvases.end(),
                            [name](const auto& c) { return c.first == name; })
            ->second;
    };
    for (const Row& row : rows) {
        switch (row.kind) {
        case Kind::Canvas: {
            // Created at the rectangle's size and background, then moved to its top-left, so
            // `area` gives the canvas's place in the window.
            auto* c = new widgets::Canvas(&mainWindow, row.area.size(), row.colour);
            // The name's length is passed since a string_view need not end in a null.
            c->setObjectName(QString::fromUtf8(row.canvas.data(), row.canvas.size()));
            c->move(row.area.topLeft());
            canvases.emplace_back(row.canvas, c);
            break;
        }
        case Kind::Picture:
            find(row.canvas)->addPicture(row.from, QString::fromUtf8(row.text));
            break;
        case Kind::Line:
            find(row.canvas)->addLine(QLineF(row.from, row.to), strokeWidth, row.colour);
            break;
        case Kind::Text:
            find(row.canvas)
                ->addText(row.from, QString::fromUtf8(row.text), widgets::fontFromString(row.font),
                          row.colour);
            break;
        // Labels go on the window itself, not on a canvas.
        case Kind::Label: widgets::placeLabel(&mainWindow, row.label); break;
        }
    }
}

} // namespace schematic
