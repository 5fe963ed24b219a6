#include "results/status_line.h"

#include "widgets/label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace results {

// The line's label is a class of its own so that screen readers get an
// interface of its own for it, from its first accessibility query on.
class StatusLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

namespace {

constexpr widgets::LabelRow style{nullptr, "times 12", "red", {700, 375}};
constexpr int rightMargin = 10; // px kept free before the window's right edge

// A notification whose name is the message: AT-SPI carries it as role
// "notification", and screen readers speak one when it starts showing.
class StatusLabelAccessible : public QAccessibleWidget {
public:
    explicit StatusLabelAccessible(QWidget* line)
        : QAccessibleWidget(line, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* statusLabelAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(StatusLabel::staticMetaObject.className())
        && object->isWidgetType())
        return new StatusLabelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

StatusLine::StatusLine(QWidget& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow)
{
}

void StatusLine::show(const QString& message)
{
    static const bool accessible = (QAccessible::installFactory(statusLabelAccessible), true);
    Q_UNUSED(accessible);
    clear();
    // A new line each time: placing it shows it with its message, and the bridge
    // forwards that as "showing", so a screen reader speaks every failure.
    line_ = widgets::placeLabel(new StatusLabel(&mainWindow_), style, message);
    line_->setObjectName(QStringLiteral("statusLine"));
    line_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int room = mainWindow_.width() - style.at.x() - rightMargin;
    if (line_->width() > room) {
        line_->setWordWrap(true);
        line_->resize(room, line_->heightForWidth(room));
    }
    // For platforms whose bridge passes alerts on.
    QAccessibleEvent alert(line_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void StatusLine::clear()
{
    delete line_;
    line_ = nullptr;
}

} // namespace results

#include "status_line.moc"
