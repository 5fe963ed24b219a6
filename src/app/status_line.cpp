#include "app/status_line.h"

#include "widgets/label.h"
#include "widgets/layer.h"

#include <QAccessible>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace app {

namespace {

constexpr const char* layer = "status";
constexpr QPoint at(700, 375);
constexpr int rightMargin = 10; // px kept free before the window's right edge

} // namespace

void showFailure(QWidget& mainWindow, const QString& message)
{
    clearFailure(mainWindow);
    QLabel* line = widgets::placeLabel(&mainWindow, message, "times 12", "red", "white", at);
    line->setObjectName(QStringLiteral("statusLine"));
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int room = mainWindow.width() - at.x() - rightMargin;
    if (line->width() > room) {
        line->setWordWrap(true);
        line->resize(room, line->heightForWidth(room));
    }
    widgets::addToLayer(line, layer);
    // Screen readers announce an alert as it appears.
    QAccessibleEvent alert(line, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void clearFailure(QWidget& mainWindow)
{
    widgets::deleteLayer(mainWindow, layer);
}

} // namespace app
