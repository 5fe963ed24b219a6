/*
 * Keeps the notice and failure lines in step with the entries after each SOLVE, and paints the
 * window as the last answered press left it. pressed and failed record the texts a press read, and
 * every later textChanged runs entriesEdited. That method compares the entries with those texts
 * and reshows a line only when the comparison changes. The status line's changed signal drops the
 * failure record unless showFailure itself put the line up, which showingFailure_ marks.
 */
#include "app/shown_press.h"

#include "app/solve.h"
#include "model/solve_case.h"
#include "results/notice_line.h"
#include "results/status_line.h"
#include "text/balance_check.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <string>
#include <string_view>

namespace app {

namespace {

// Used only when no results are shown: the background and every child in one render.
constexpr QWidget::RenderFlags drawn = QWidget::DrawWindowBackground | QWidget::DrawChildren;

} // namespace

// Parented to the main window, so Qt deletes it along with the window.
ShownPress::ShownPress(QWidget& mainWindow, const std::array<QLineEdit*, 3>& entries,
                       results::NoticeLine& noticeLine, results::StatusLine& statusLine)
    : QObject(&mainWindow), mainWindow_(mainWindow), entries_(entries), noticeLine_(noticeLine),
      statusLine_(statusLine)
{
    // The texts as they stand, not as the signal has them: a refused paste is taken back
    // inside the same change.
    for (QLineEdit* entry : entries_)
        connect(entry, &QLineEdit::textChanged, this, [this] { entriesEdited(); });
    // Any other line in its place (a refused text, a press that solves) ends the failure's.
    connect(&statusLine_, &results::StatusLine::changed, this, [this] {
        // Only a line put up elsewhere forgets the failed texts, since showFailure marks its own;
        // after that, edits no longer reshow the failure.
        if (!showingFailure_)
            failedTexts_.reset();
    });
}

void ShownPress::pressed(const SolvedPress& press)
{
    texts_ = press.entries;
    sentences_.clear();
    for (const std::string& sentence : text::noticeSentences(press.solved))
        sentences_ << QString::fromStdString(sentence);
    edited_ = false;
    failed_ = false;
    noticeLine_.show(sentences_);
}

void ShownPress::failed(const std::array<QString, 3>& entries, const QString& failure)
{
    // With no results left, entriesEdited stops comparing against a press, and failed_ makes
    // refuse speak of this failure.
    texts_.reset();
    sentences_.clear();
    edited_ = false;
    failed_ = true;
    noticeLine_.clear();
    failedTexts_ = entries;
    failure_ = failure;
    // The entries hold exactly the failed texts at this moment, so the line starts plain.
    failureEdited_ = false;
    showFailure();
}

void ShownPress::showFailure()
{
    QString line = failure_;
    // Once the entries differ, the line names the failed texts, trimmed, ahead of the failure.
    if (failureEdited_) {
        const std::array<std::string, 3> texts = named(*failedTexts_);
        line = QString::fromStdString(
            text::staleFailureLine({texts[0], texts[1], texts[2]}, failure_.toStdString()));
    }
    showingFailure_ = true;
    statusLine_.show(line);
    showingFailure_ = false;
}

void ShownPress::refuse(text::ResultsAction action)
{
    // Results are on screen, so there is nothing to explain.
    if (texts_)
        return;
    const std::string_view sentence = text::unavailableActionSentence(action, failed_);
    noticeLine_.show({QString::fromUtf8(sentence.data(), static_cast<qsizetype>(sentence.size()))});
}

bool ShownPress::entriesDiffer(const std::array<QString, 3>& texts) const
{
    // Compared by index, so texts must follow the order of entries_; one differing text is enough.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->text() != texts[i])
            return true;
    return false;
}

std::array<std::string, 3> ShownPress::named(const std::array<QString, 3>& texts)
{
    std::array<std::string, 3> named;
    // Only the names are trimmed: entriesDiffer compares the raw text, so a blank added to an
    // entry still counts as an edit.
    for (std::size_t i = 0; i < named.size(); ++i)
        named[i] = texts[i].trimmed().toStdString();
    return named;
}

void ShownPress::entriesEdited()
{
    // Each line is reshown only when its edited state flips.
    if (failedTexts_) {
        const bool edited = entriesDiffer(*failedTexts_);
        if (edited != failureEdited_) {
            failureEdited_ = edited;
            showFailure();
        }
    }
    if (!texts_)
        return;
    const bool edited = entriesDiffer(*texts_);
    // With 25 read by the press, typing 252 flips edited_ and puts the stale notice up; erasing
    // the 2 flips it back and the notice goes.
    if (edited == edited_)
        return;
    edited_ = edited;
    noticeLine_.show(shownSentences());
}

QStringList ShownPress::shownSentences() const
{
    if (!edited_)
        return sentences_;
    // The stale notice comes first, ahead of the press's own notices.
    const std::array<std::string, 3> texts = named(*texts_);
    return QStringList{QString::fromStdString(text::staleNotice({texts[0], texts[1], texts[2]}))}
           + sentences_;
}

void ShownPress::drawPicture(QPainter& painter) const
{
    // No results: the window is drawn as it stands now.
    if (!texts_) {
        mainWindow_.render(&painter, QPoint(), QRegion(), drawn);
        return;
    }
    // Widget by widget, as the window draws them, leaving out what has come since the
    // press: a PDF keeps the text of whatever is painted over, so nothing is drawn to be hidden.
    mainWindow_.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // Direct children only, each drawing its own children; the notice line is skipped here and
    // drawn last from the press's sentences.
    for (QWidget* widget : mainWindow_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget->isHidden() || widget->isWindow() || widget == statusLine_.line()
            || widget == noticeLine_.line())
            continue;
        const auto entry = std::find(entries_.begin(), entries_.end(), widget);
        const std::size_t i = static_cast<std::size_t>(entry - entries_.begin());
        // For a widget that is not an entry, i is 3 and never used, because the test against end()
        // comes first.
        if (entry == entries_.end() || (*entry)->text() == (*texts_)[i]) {
            widget->render(&painter, widget->pos(), QRegion(), QWidget::DrawChildren);
            continue;
        }
        // An edited entry is drawn by a stand-in that looks the same and holds what the press read.
        QLineEdit standIn;
        // The copied look makes it paint like the entry; the maximum length is set before the text
        // because setText cuts to it.
        standIn.setStyleSheet(widget->styleSheet());
        standIn.setFont(widget->font());
        standIn.setPalette(widget->palette());
        standIn.setMaxLength((*entry)->maxLength());
        standIn.resize(widget->size());
        standIn.setText((*texts_)[i]);
        standIn.render(&painter, widget->pos(), QRegion(), QWidget::DrawChildren);
    }
    // Drawn from sentences_ alone, so without the stale notice, and only when picture returns a
    // line.
    if (const auto line = noticeLine_.picture(sentences_))
        line->render(&painter, line->pos(), QRegion(), QWidget::DrawChildren);
}

} // namespace app
