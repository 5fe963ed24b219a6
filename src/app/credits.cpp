#include "app/credits.h"

#include "widgets/canvas.h"
#include "widgets/label.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace app {

void drawCreditsBox(QWidget& mainWindow)
{
    auto* frame = new widgets::Canvas(&mainWindow, QSize(250, 110), QColor("white"), 1, QColor("black"));
    frame->setObjectName(QStringLiteral("C12"));
    frame->move(800, 70);

    struct Line {
        const char* text;
        const char* font;
        const char* colour;
        QPoint at;
    };
    constexpr Line lines[] = {
        {"Developed by:", "times 12 underline", "black", {850, 75}},
        {"The wallheat project\nand its contributors", "times 12", "red", {850, 100}},
        {"Email:- wallheat@example.org", "times 10", "red", {850, 140}},
        {"Web: https://wallheat.example.org", "times 10", "red", {850, 160}},
    };
    for (const Line& line : lines)
        widgets::placeLabel(&mainWindow, QString::fromUtf8(line.text), line.font, line.colour,
                            "white", line.at);
}

} // namespace app
