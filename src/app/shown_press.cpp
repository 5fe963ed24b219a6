#include "app/shown_press.h"

#include "app/solve.h"
#include "model/solve_case.h"
#include "results/notice_line.h"
#include "text/balance_check.h"

#include <QLineEdit>

#include <string>
#include <string_view>

namespace app {

ShownPress::ShownPress(QWidget& mainWindow, const std::array<QLineEdit*, 3>& entries,
                       results::NoticeLine& noticeLine, const results::StatusLine& statusLine)
    : QObject(&mainWindow), mainWindow_(mainWindow), entries_(entries), noticeLine_(noticeLine),
      statusLine_(statusLine)
{
    // The texts as they stand, not as the signal has them: a refused paste is taken back
    // inside the same change.
    for (QLineEdit* entry : entries_)
        connect(entry, &QLineEdit::textChanged, this, [this] { entriesEdited(); });
}

void ShownPress::pressed(const SolvedPress& press)
{
    texts_ = press.entries;
    sentences_.clear();
    for (const std::string& sentence : text::noticeSentences(press.solved))
        sentences_ << QString::fromStdString(sentence);
    edited_ = false;
    noticeLine_.show(sentences_);
}

void ShownPress::failed()
{
    texts_.reset();
    sentences_.clear();
    edited_ = false;
    noticeLine_.clear();
}

void ShownPress::entriesEdited()
{
    if (!texts_)
        return;
    bool edited = false;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        edited = edited || entries_[i]->text() != (*texts_)[i];
    if (edited == edited_)
        return;
    edited_ = edited;
    noticeLine_.show(shownSentences());
}

QStringList ShownPress::shownSentences() const
{
    if (!edited_)
        return sentences_;
    std::array<std::string, 3> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = (*texts_)[i].trimmed().toStdString();
    return QStringList{QString::fromStdString(text::staleNotice({texts[0], texts[1], texts[2]}))}
           + sentences_;
}

} // namespace app
