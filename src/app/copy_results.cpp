#include "app/copy_results.h"

#include "app/solve.h"
#include "model/solve_case.h"
#include "text/balance_check.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace app {

namespace {

using text::Quantity;

// The results a summary lists: surface temperature, flows, total, shares, coefficients.
constexpr Quantity summarised[] = {
    Quantity::Ts_out,  Quantity::Q_cond,     Quantity::Q_conv,     Quantity::Q_rad,
    Quantity::Q_total, Quantity::share_cond, Quantity::share_conv, Quantity::share_rad,
    Quantity::h_nc,    Quantity::h_rad,
};

// What a figure is, with its unit: "Total heat flow (W)".
QString summaryName(std::string_view what, std::string_view unit)
{
    QString name = QString::fromUtf8(what);
    if (!unit.empty())
        name += QStringLiteral(" (%1)").arg(QString::fromUtf8(unit));
    return name;
}

QString summaryName(Quantity q)
{
    const text::ResultField& field = text::resultField(q);
    return summaryName(field.name, field.unit);
}

// Lines of "what it is<TAB>its text": the entries, then the results as the window shows
// them, where the wall's energy balance closes, as far as it applies, and the notices.
QString summary(const std::array<QString, 3>& entries, const model::SolvedCase& solved)
{
    const SolvedPress press{entries, solved};
    QString lines;
    for (int entry = 1; entry <= 3; ++entry)
        lines += QString::fromUtf8(text::entryName(entry)) + u'\t'
                 + press.entries[entry - 1].trimmed() + u'\n';
    for (Quantity q : summarised)
        lines += summaryName(q) + u'\t'
                 + QString::fromStdString(
                     text::shownText(q, *press.solved.solution, *press.solved.flows))
                 + u'\n';
    for (const text::CheckField& field : text::checkFields) {
        const std::string value = text::shownCheckText(field.quantity, press.solved);
        if (!value.empty())
            lines += summaryName(field.name, field.unit) + u'\t' + QString::fromStdString(value)
                     + u'\n';
    }
    for (const std::string& sentence : text::noticeSentences(press.solved))
        lines += QString::fromUtf8(text::noticeName) + u'\t' + QString::fromStdString(sentence)
                 + u'\n';
    return lines;
}

// The last press's entries and findings, kept by the action: the summary is written when
// it is copied, not at every press.
class CopySource : public QObject {
public:
    using QObject::QObject;
    std::optional<std::pair<std::array<QString, 3>, model::SolvedCase>> press;
};

} // namespace

QAction* installCopyResults(QWidget& mainWindow)
{
    auto* action = new QAction(QStringLiteral("Copy results"), &mainWindow);
    action->setObjectName(QStringLiteral("copyResults"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(false);
    auto* source = new CopySource(action);
    QObject::connect(action, &QAction::triggered, source, [source] {
        if (source->press)
            QGuiApplication::clipboard()->setText(
                summary(source->press->first, source->press->second));
    });
    mainWindow.addAction(action);
    mainWindow.setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}

void updateCopyResults(QAction& copyResults, const SolvedPress* press)
{
    auto* source = copyResults.findChild<CopySource*>(QString(), Qt::FindDirectChildrenOnly);
    if (press)
        source->press.emplace(press->entries, press->solved);
    else
        source->press.reset();
    copyResults.setEnabled(press != nullptr);
}

} // namespace app
