#include "app/copy_results.h"

#include "app/solve.h"
#include "model/solve_case.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QString>
#include <QWidget>

namespace app {

namespace {

using text::Quantity;

// The results a summary lists: surface temperature, flows, total, shares, coefficients.
constexpr Quantity summarised[] = {
    Quantity::Ts_out,  Quantity::Q_cond,     Quantity::Q_conv,     Quantity::Q_rad,
    Quantity::Q_total, Quantity::share_cond, Quantity::share_conv, Quantity::share_rad,
    Quantity::h_nc,    Quantity::h_rad,
};

// What a result is, with its unit: "Total heat flow (W)".
QString summaryName(Quantity q)
{
    const text::ResultField& field = text::resultField(q);
    QString name = QString::fromUtf8(field.name);
    if (!field.unit.empty())
        name += QStringLiteral(" (%1)").arg(QString::fromUtf8(field.unit));
    return name;
}

// Lines of "what it is<TAB>its text": the entries, then the results as the window shows them.
QString summary(const SolvedPress& press)
{
    QString lines;
    for (int entry = 1; entry <= 3; ++entry)
        lines += QString::fromUtf8(text::entryName(entry)) + u'\t'
                 + press.entries[entry - 1].trimmed() + u'\n';
    for (Quantity q : summarised)
        lines += summaryName(q) + u'\t'
                 + QString::fromStdString(
                     text::shownText(q, *press.solved.solution, *press.solved.flows))
                 + u'\n';
    return lines;
}

} // namespace

QAction* installCopyResults(QWidget& mainWindow)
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
    return action;
}

void updateCopyResults(QAction& copyResults, const SolvedPress* press)
{
    copyResults.setData(press ? summary(*press) : QString());
    copyResults.setEnabled(press != nullptr);
}

} // namespace app
