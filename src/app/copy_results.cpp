#include "app/copy_results.h"

#include "app/solve.h"
#include "model/balance_answer.h"
#include "model/solve_case.h"
#include "text/balance_answer_text.h"
#include "text/balance_check.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QString>
#include <QStringList>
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

QString cell(const QString& text, bool head = false)
{
    const QString tag = head ? QStringLiteral("th") : QStringLiteral("td");
    return u'<' + tag + u'>' + text.toHtmlEscaped() + QStringLiteral("</") + tag + u'>';
}

QString tableRow(const QStringList& cells, bool head = false)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& text : cells)
        row += cell(text, head);
    return row + QStringLiteral("</tr>\n");
}

QString utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The same summary as a table for what takes one: the entries, both answers side by side (as
// the iteration stopped, and where the wall's energy balance closes, for the classic wall),
// the balance's figures as far as they apply, and every notice of either answer.
QString summaryTable(const std::array<QString, 3>& entries, const model::SolvedCase& solved)
{
    const model::BalanceCase balance = model::solveBalanceCase(entries[0].toStdString(),
                                                               entries[1].toStdString(),
                                                               entries[2].toStdString(), {});
    const model::BalanceAnswer* answer = balance.answered() ? &*balance.outcome.answer : nullptr;
    QString table = QStringLiteral("<table>\n");
    for (int entry = 1; entry <= 3; ++entry)
        table += tableRow({utf8(text::entryName(entry)), entries[entry - 1].trimmed()});
    table += tableRow({QString(), utf8(text::iterationAnswerName), utf8(text::balanceAnswerName)},
                      true);
    for (Quantity q : summarised)
        table += tableRow(
            {summaryName(q),
             QString::fromStdString(text::shownText(q, *solved.solution, *solved.flows)),
             answer
                 ? QString::fromStdString(model::formatShown(text::shownBalanceValue(q, *answer)))
                 : QString()});
    if (answer) {
        table += tableRow(
            {utf8(text::rayleighRowName), QString(),
             QString::fromStdString(model::formatShown(text::shownRayleigh(*answer)))});
        table += tableRow(
            {utf8(text::regimeRowName), QString(), utf8(text::regimeName(answer->regime))});
    }
    for (const text::CheckField& field : text::checkFields) {
        const std::string value = text::shownCheckText(field.quantity, solved);
        if (!value.empty())
            table += tableRow({summaryName(field.name, field.unit), QString::fromStdString(value)});
    }
    for (const std::string& sentence : text::noticeSentences(solved))
        table += tableRow({utf8(text::noticeName), QString::fromStdString(sentence)});
    if (!answer) {
        std::string failure;
        text::appendBalanceFailure(failure, balance);
        table += tableRow(
            {utf8(text::balanceAnswerName), QString(), QString::fromStdString(failure)});
    }
    for (model::BalanceNotice notice : model::allBalanceNotices) {
        // The iteration's notices already say that the emissivity is not a real surface's.
        if (!model::applies(notice, balance) || notice == model::BalanceNotice::EmissivityUnreal)
            continue;
        std::string sentence;
        text::appendBalanceNotice(sentence, notice, balance);
        table += tableRow(
            {utf8(text::balanceNoticeName), QString(), QString::fromStdString(sentence)});
    }
    return table + QStringLiteral("</table>\n");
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
        if (!source->press)
            return;
        auto* copied = new QMimeData;
        copied->setText(summary(source->press->first, source->press->second));
        copied->setHtml(summaryTable(source->press->first, source->press->second));
        QGuiApplication::clipboard()->setMimeData(copied);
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
