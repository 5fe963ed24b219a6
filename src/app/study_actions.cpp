/*
 * Puts two actions on the main window, "Sweep…" and "Save report…", and gives each entry a context
 * menu that lists them after its editing actions. Sweep loads the plugin factory on every trigger
 * but makes the sweep window only once; the window is held in a QPointer that lives inside the
 * action's lambda, and the current entries are pushed into it each time it is shown. Save report
 * stays disabled until updateSaveReport stores a solved press's three entry strings in the
 * action's data. When triggered, saveReport reads those strings back, asks for a path and writes
 * the PDF.
 */
#include "app/study_actions.h"

#include "app/solve.h"
#include "app/sweep_loader.h"
#include "report/case_report.h"
#include "report/report_dialog.h"
#include "sweep/sweep_plugin.h"
#include "text/report_text.h"
#include "text/sweep_lines.h"
#include "text/version.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace app {

namespace {

// The action is parented to the main window and added to it, so its shortcut works anywhere in
// that window and the ActionsContextMenu policy set in installStudyActions lists it.
QAction* addAction(QWidget& mainWindow, const char* name, const QString& text, QKeyCombination key)
{
    auto* action = new QAction(text, &mainWindow);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    mainWindow.addAction(action);
    return action;
}

// The one sweep window, made at the first request and kept, with the entries as they are now.
// Without the plugin the main window says so and carries on.
void openSweep(QWidget& mainWindow, QPointer<QWidget>& sweep,
               const std::array<QLineEdit*, 3>& entries, const QStringList& pluginPaths)
{
    QString error;
    sweep::SweepFactory* factory = loadSweepFactory(pluginPaths, error);
    if (!factory) {
        QMessageBox::warning(&mainWindow, QStringLiteral("Sweep"),
                             QString::fromStdString(
                                 text::sweepNotLoadedSentence(error.toStdString())));
        return;
    }
    // The QPointer turns null once the sweep window is destroyed, so a new one is made then;
    // otherwise the same window is reused and its open-case callback is not installed again.
    if (!sweep) {
        sweep = factory->makeSweepWindow(&mainWindow);
        // A case opened on the map comes into the entries, ready for SOLVE.
        factory->setOpenCase(*sweep, [entries](const std::array<QString, 3>& fields) {
            for (std::size_t i = 0; i < 3; ++i)
                entries[i]->setText(fields[i]);
        });
    }
    // The inputs are refreshed on every trigger, also for a window that already exists, so it
    // always shows the entries as they stand now.
    factory->setInputs(*sweep, entries[0]->text(), entries[1]->text(), entries[2]->text());
    sweep->show();
    sweep->raise();
    sweep->activateWindow();
}

void saveReport(QWidget& mainWindow, const QAction& action, const report::WindowPicture& picture)
{
    // An empty list, as updateSaveReport stores after a failure, or any list that is not exactly
    // three strings ends the action quietly.
    const QStringList shown = action.data().toStringList();
    if (shown.size() != 3)
        return;
    const std::optional<report::ReportRequest> request =
        report::askForReport(&mainWindow, QStringLiteral("wallheat-report.pdf"));
    // No request means the dialog was cancelled, and nothing is written.
    if (!request)
        return;
    const report::ReportWritten written = report::writeReport(request->path, mainWindow,
                                                              {shown[0], shown[1], shown[2]},
                                                              QString::fromUtf8(
                                                                  text::programVersion),
                                                              QDateTime::currentDateTime(), picture,
                                                              request->details);
    // The caption is built with an explicit length from its data() and size(), then shown with the
    // writer's error text.
    if (!written)
        QMessageBox::warning(&mainWindow,
                             QString::fromUtf8(text::report::saveCaption.data(),
                                               static_cast<qsizetype>(
                                                   text::report::saveCaption.size())),
                             written.error);
}

// Each entry's own menu with the window's actions after its editing ones, opened alike by the
// pointer, the Menu key and Shift+F10, so that the actions are reachable from the keyboard.
class EntryMenus : public QObject {
public:
    explicit EntryMenus(QWidget& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* entry = qobject_cast<QLineEdit*>(watched);
        // Only line edits are handled; every other watched object and event passes through
        // unchanged.
        if (!entry)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The modifiers must match exactly, so Ctrl+Menu or Ctrl+Shift+F10 stay with the
            // entry.
            const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
            const bool shiftF10 = key->key() == Qt::Key_F10
                                  && key->modifiers() == Qt::ShiftModifier;
            if (!menuKey && !shiftF10)
                return false;
            // A key press has no pointer position, so the menu opens at the entry's bottom-left
            // corner.
            open(*entry, entry->rect().bottomLeft());
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            open(*entry, static_cast<QContextMenuEvent*>(event)->pos());
            return true;
        }
        return false;
    }

private:
    void open(QLineEdit& entry, QPoint at)
    {
        // The menu is new on each opening, and popup() does not block, so WA_DeleteOnClose is what
        // frees it.
        QMenu* menu = entry.createStandardContextMenu();
        menu->setObjectName(QStringLiteral("entryMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        // The main window's actions are read at the moment the menu opens, so any action added
        // later appears too.
        menu->addActions(mainWindow_.actions());
        menu->popup(entry.mapToGlobal(at));
    }

    QWidget& mainWindow_;
};

} // namespace

StudyActions installStudyActions(QWidget& mainWindow, const std::array<QLineEdit*, 3>& entries,
                                 const QStringList& sweepPlugin,
                                 const report::WindowPicture& picture)
{
    QAction* sweep = addAction(mainWindow, "sweep", QStringLiteral("Sweep…"),
                               Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QObject::connect(sweep, &QAction::triggered, &mainWindow,
                     [&mainWindow, entries, sweepPlugin, window = QPointer<QWidget>()]() mutable {
                         openSweep(mainWindow, window, entries, sweepPlugin);
                     });
    QAction* report = addAction(mainWindow, "saveReport", QStringLiteral("Save report…"),
                                Qt::CTRL | Qt::SHIFT | Qt::Key_R);
    // The action stays disabled until updateSaveReport is called with a solved press.
    report->setEnabled(false);
    QObject::connect(report, &QAction::triggered, &mainWindow,
                     [&mainWindow, report, picture] { saveReport(mainWindow, *report, picture); });
    // A right-click on the window itself lists its actions, while the entries get their own menus
    // from EntryMenus.
    mainWindow.setContextMenuPolicy(Qt::ActionsContextMenu);
    // One filter, owned by the main window, serves all three entries.
    auto* menus = new EntryMenus(mainWindow);
    for (QLineEdit* entry : entries)
        entry->installEventFilter(menus);
    return {sweep, report};
}

// A null press stores an empty list and disables the action. Otherwise the press's entries become
// the list that saveReport checks for exactly three strings.
void updateSaveReport(QAction& saveReport, const SolvedPress* press)
{
    QStringList shown;
    if (press)
        shown = QStringList(press->entries.begin(), press->entries.end());
    saveReport.setData(shown);
    saveReport.setEnabled(press != nullptr);
}

} // namespace app
