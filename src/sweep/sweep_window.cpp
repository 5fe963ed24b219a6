/*
 * A top-level window holding two tabs, the one-input sweep panel and the two-input map panel, and
 * passing the main window's fixed inputs to both. Window-wide shortcuts close it (Ctrl+W) or save
 * the report of whichever tab is in front (Ctrl+Shift+R). Return and Enter that reach the window
 * itself compute the sweep panel; Escape without modifiers closes it.
 */
#include "sweep/sweep_window.h"

#include "sweep/map_panel.h"
#include "sweep/sweep_panel.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sweep {

// Qt::Window makes it a separate top-level window even though `parent` owns it.
SweepWindow::SweepWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("sweepWindow"));
    setWindowTitle(QStringLiteral("Sweep: Conduction, Convection & Radiation in a plane wall"));
    resize(1000, 900);

    // Two modes: the sweep of one input, and the map over two.
    sweep_ = new SweepPanel(this);
    map_ = new MapPanel(this);
    modes_ = new QTabWidget(this);
    modes_->setObjectName(QStringLiteral("modes"));
    modes_->addTab(sweep_, QStringLiteral("S&weep one input"));
    modes_->addTab(map_, QStringLiteral("&Map over two inputs"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(modes_);

    // Ctrl+W closes the window as Escape does.
    auto* closeAction = new QAction(this);
    closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // WindowShortcut makes the shortcut fire wherever focus is inside this window.
    closeAction->setShortcutContext(Qt::WindowShortcut);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);
    auto* reportAction = new QAction(this);
    reportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    reportAction->setShortcutContext(Qt::WindowShortcut);
    connect(reportAction, &QAction::triggered, this, &SweepWindow::saveReport);
    addAction(reportAction);
}

void SweepWindow::setInputs(const QString& ambient, const QString& emissivity,
                            const QString& inside)
{
    sweep_->setInputs(ambient, emissivity, inside);
    map_->setInputs(ambient, emissivity, inside);
}

void SweepWindow::saveReport()
{
    // Only the map tab reports the map; any other current widget falls back to the sweep panel.
    StudyPanel* shown = modes_->currentWidget() == map_ ? static_cast<StudyPanel*>(map_) : sweep_;
    shown->saveReport();
}

void SweepWindow::keyPressEvent(QKeyEvent* event)
{
    // Return outside the panels' fields (on the tabs) computes the sweep, as in the main window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // This always computes the sweep panel, even when the map tab is in front.
        sweep_->compute();
        return;
    }
    // Escape with any modifier held goes on to QWidget's own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sweep
