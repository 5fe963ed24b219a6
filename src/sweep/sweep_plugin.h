#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <array>
#include <functional>

class QWidget;

namespace sweep {

// What the sweep plugin gives the program: the sweep window, made on request.
// The program loads the plugin at the first "Sweep…", so that starting needs
// none of the libraries the window draws with.
class SweepFactory {
public:
    virtual ~SweepFactory() = default;

    // A new sweep window, a window of its own owned by `parent`.
    virtual QWidget* makeSweepWindow(QWidget* parent) = 0;
    // The inputs that stay fixed, as the main window's entries hold them.
    virtual void setInputs(QWidget& sweep, const QString& ambient, const QString& emissivity,
                           const QString& inside) = 0;
    // What opening a case of the map does with its three fields: the program puts them in
    // its entries.
    virtual void setOpenCase(QWidget& sweep,
                             std::function<void(const std::array<QString, 3>&)> open) = 0;
};

} // namespace sweep

// The interface's name and version: a plugin built against another one does not load.
#define WALLHEAT_SWEEP_FACTORY_IID "org.example.wallheat.SweepFactory/2"
Q_DECLARE_INTERFACE(sweep::SweepFactory, WALLHEAT_SWEEP_FACTORY_IID)
