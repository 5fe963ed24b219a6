/*
 * Draws the credits box: a fixed-size white canvas placed at (800, 70) on the main window, with
 * the rows of text laid over it by placeLabels.
 */
#include "app/credits.h"

#include "widgets/canvas.h"
#include "widgets/label.h"

#include <QSize>
#include <QString>
#include <QWidget>

namespace app {

namespace {

// The texts' positions around x 850 and y 75 to 160 fall inside the 250 by 110 frame drawn from
// (800, 70).
constexpr widgets::LabelRow lines[] = {
    {"Developed by:", "times 12 underline", "black", {850, 75}},
    {"The wallheat project\nand its contributors", "times 12", "red", {850, 100}},
    {"Email:- wallheat@example.org", "times 10", "red", {850, 140}},
    {"Web: https://wallheat.example.org", "times 10", "red", {850, 160}},
};

} // namespace

void drawCreditsBox(QWidget& mainWindow)
{
    auto* frame = new widgets::Canvas(&mainWindow, QSize(250, 110), widgets::white, 1, "black");
    frame->setObjectName(QStringLiteral("C12"));
    frame->move(800, 70);
    widgets::placeLabels(&mainWindow, lines);
}

} // namespace app
