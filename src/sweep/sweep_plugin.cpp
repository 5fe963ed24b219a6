/*
 * Implements the sweep plugin's factory: makeSweepWindow builds a SweepWindow, and the other two
 * calls pass the fixed inputs and the map's open-case callback on to a window made that way.
 */
#include "sweep/sweep_plugin.h"
#include "sweep/map_panel.h"
#include "sweep/sweep_window.h"

#include <QObject>
#include <QString>
#include <QWidget>

namespace sweep {

namespace {

// The plugin's one object: makes sweep windows for the program.
class SweepPlugin : public QObject, public SweepFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WALLHEAT_SWEEP_FACTORY_IID)
    Q_INTERFACES(sweep::SweepFactory)

public:
    QWidget* makeSweepWindow(QWidget* parent) override { return new SweepWindow(parent); }

    void setInputs(QWidget& sweep, const QString& ambient, const QString& emissivity,
                   const QString& inside) override
    {
        // qobject_cast gives null for a widget that is not a SweepWindow, so such a widget is left
        // as it is instead of being miscast.
        if (auto* window = qobject_cast<SweepWindow*>(&sweep))
            window->setInputs(ambient, emissivity, inside);
    }

    void setOpenCase(QWidget& sweep,
                     std::function<void(const std::array<QString, 3>&)> open) override
    {
        if (auto* window = qobject_cast<SweepWindow*>(&sweep))
            window->map()->setOpenCase(std::move(open));
    }
};

} // namespace

} // namespace sweep

#include "sweep_plugin.moc"
