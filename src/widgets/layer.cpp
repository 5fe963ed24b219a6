#include "widgets/layer.h"

#include <QVariant>
#include <QWidget>

namespace widgets {

namespace {

constexpr const char* layerProperty = "wallheatLayer";

} // namespace

void addToLayer(QWidget* widget, const char* layer)
{
    widget->setProperty(layerProperty, QString::fromLatin1(layer));
}

void deleteLayer(QWidget& parent, const char* layer)
{
    const QString name = QString::fromLatin1(layer);
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->property(layerProperty).toString() == name)
            delete child;
}

} // namespace widgets
