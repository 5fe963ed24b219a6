/*
 * Gives every AnnouncedLabel an accessible interface with the Notification role, named by the
 * label's current text, and raises alerts on labels. installAnnouncedLabels registers the factory,
 * which Qt then asks for each widget's interface.
 */
#include "results/announced_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

namespace results {

namespace {

class AnnouncedLabelAccessible : public QAccessibleWidget {
public:
    explicit AnnouncedLabelAccessible(QWidget* line)
        : QAccessibleWidget(line, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The name is read from the label each time it is asked for, so the text spoken is the
        // current one.
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// Asked for each class of an object, most derived first, so it meets every subclass too.
QAccessibleInterface* announcedLabelAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(AnnouncedLabel::staticMetaObject.className())
        && object->isWidgetType())
        return new AnnouncedLabelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installAnnouncedLabels()
{
    // A static's initializer runs once, so the factory is never registered twice, however often
    // this is called.
    static const bool installed = (QAccessible::installFactory(announcedLabelAccessible), true);
    Q_UNUSED(installed);
}

void alert(QLabel& line)
{
    QAccessibleEvent alert(&line, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace results
