#include "app/study_actions.h"

#include "study/report.h"
#include "study/sweep_window.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

namespace app {

namespace {

QString entryText(const QWidget& mainWindow, int entry)
{
    return mainWindow.findChild<QLineEdit*>(QStringLiteral("entry%1").arg(entry))->text();
}

QAction* addAction(QWidget& mainWindow, const char* name, const QString& text, QKeyCombination key)
{
    auto* action = new QAction(text, &mainWindow);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    mainWindow.addAction(action);
    return action;
}

void openSweep(QWidget& mainWindow)
{
    auto* sweep = mainWindow.findChild<study::SweepWindow*>(QStringLiteral("sweepWindow"),
                                                           Qt::FindDirectChildrenOnly);
    if (!sweep)
        sweep = new study::SweepWindow(&mainWindow);
    sweep->setInputs(entryText(mainWindow, 1), entryText(mainWindow, 2), entryText(mainWindow, 3));
    sweep->show();
    sweep->raise();
    sweep->activateWindow();
}

void saveReport(QWidget& mainWindow, const QAction& action)
{
    const QStringList shown = action.data().toStringList();
    if (shown.size() != 3)
        return;
    const QString path = QFileDialog::getSaveFileName(&mainWindow, QStringLiteral("Save report"),
                                                      QStringLiteral("wallheat-report.pdf"),
                                                      QStringLiteral("PDF documents (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!study::writeReport(path, mainWindow, {shown[0], shown[1], shown[2]},
                            QStringLiteral(WALLHEAT_VERSION), QDateTime::currentDateTime()))
        QMessageBox::warning(&mainWindow, QStringLiteral("Save report"),
                             QStringLiteral("Could not write %1.").arg(path));
}

} // namespace

void installStudyActions(QWidget& mainWindow)
{
    QAction* sweep = addAction(mainWindow, "sweep", QStringLiteral("Sweep…"), Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QObject::connect(sweep, &QAction::triggered, &mainWindow, [&mainWindow] { openSweep(mainWindow); });
    QAction* report =
        addAction(mainWindow, "saveReport", QStringLiteral("Save report…"), Qt::CTRL | Qt::SHIFT | Qt::Key_R);
    report->setEnabled(false);
    QObject::connect(report, &QAction::triggered, &mainWindow,
                     [&mainWindow, report] { saveReport(mainWindow, *report); });
    mainWindow.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void updateSaveReport(QWidget& mainWindow, bool resultsShown)
{
    auto* action = mainWindow.findChild<QAction*>(QStringLiteral("saveReport"));
    QStringList shown;
    if (resultsShown)
        for (int entry = 1; entry <= 3; ++entry)
            shown << entryText(mainWindow, entry);
    action->setData(shown);
    action->setEnabled(resultsShown);
}

} // namespace app
