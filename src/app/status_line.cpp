#include "app/status_line.h"

#include "widgets/label.h"
#include "widgets/layer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace app {

// The failure line is a class of its own so that screen readers get an
// interface of its own for it, from its first accessibility query on.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

namespace {

constexpr const char* layer = "status";
constexpr widgets::LabelRow style{nullptr, "times 12", "red", {700, 375}};
constexpr int rightMargin = 10; // px kept free before the window's right edge

// A notification whose name is the message: AT-SPI carries it as role
// "notification", and screen readers speak one when it starts showing.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QWidget* line) : QAccessibleWidget(line, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* statusLineAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(StatusLine::staticMetaObject.className()) && object->isWidgetType())
        return new StatusLineAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void showFailure(QWidget& mainWindow, const QString& message)
{
    static const bool accessible = (QAccessible::installFactory(statusLineAccessible), true);
    Q_UNUSED(accessible);
    clearFailure(mainWindow);
    // Placing it shows it with its message: the bridge forwards that as "showing".
    QLabel* line = widgets::placeLabel(new StatusLine(&mainWindow), style, message);
    line->setObjectName(QStringLiteral("statusLine"));
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int room = mainWindow.width() - style.at.x() - rightMargin;
    if (line->width() > room) {
        line->setWordWrap(true);
        line->resize(room, line->heightForWidth(room));
    }
    widgets::addToLayer(line, layer);
    // For platforms whose bridge passes alerts on.
    QAccessibleEvent alert(line, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void clearFailure(QWidget& mainWindow)
{
    widgets::deleteLayer(mainWindow, layer);
}

} // namespace app

#include "status_line.moc"
