/*
 * Tags widgets with a layer name stored in a dynamic Qt property, then finds the direct children
 * of a parent that carry a given name so they can be deleted, shown or hidden together. A tagged
 * widget nested deeper than a direct child is never found.
 */
#include "widgets/layer.h"

#include <QVariant>
#include <QWidget>

namespace widgets {

namespace {

constexpr const char* layerProperty = "wallheatLayer";

QList<QWidget*> layerWidgets(QWidget& parent, const char* layer)
{
    const QString name = QString::fromLatin1(layer);
    QList<QWidget*> widgets;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->property(layerProperty).toString() == name)
            widgets.append(child);
    return widgets;
}

} // namespace

void addToLayer(QWidget* widget, const char* layer)
{
    widget->setProperty(layerProperty, QString::fromLatin1(layer));
}

void deleteLayer(QWidget& parent, const char* layer)
{
    // The matching children are collected first and deleted afterwards, so the deletions do not
    // disturb the search through the children.
    qDeleteAll(layerWidgets(parent, layer));
}

void setLayerVisible(QWidget& parent, const char* layer, bool visible)
{
    for (QWidget* widget : layerWidgets(parent, layer))
        widget->setVisible(visible);
}

} // namespace widgets
