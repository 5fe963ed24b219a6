#include "app/copy_results.h"

#include "app/entries.h"
#include "results/results_panel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace app {

namespace {

QAction* copyAction(QWidget& mainWindow)
{
    return mainWindow.findChild<QAction*>(QStringLiteral("copyResults"));
}

} // namespace

void installCopyResults(QWidget& mainWindow)
{
    auto* action = new QAction(QStringLiteral("Copy results"), &mainWindow);
    action->setObjectName(QStringLiteral("copyResults"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
    QObject::connect(action, &QAction::triggered, action, [action] {
        QGuiApplication::clipboard()->setText(action->data().toString());
    });
    mainWindow.addAction(action);
    mainWindow.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void updateCopyResults(QWidget& mainWindow, bool resultsShown)
{
    QAction* action = copyAction(mainWindow);
    QString summary;
    if (resultsShown) {
        for (int entry = 1; entry <= 3; ++entry) {
            const auto* edit = mainWindow.findChild<QLineEdit*>(QStringLiteral("entry%1").arg(entry));
            summary += entryName(entry) + u'\t' + edit->text().trimmed() + u'\n';
        }
        summary += results::resultsSummary(mainWindow);
    }
    action->setData(summary);
    action->setEnabled(resultsShown);
}

} // namespace app
