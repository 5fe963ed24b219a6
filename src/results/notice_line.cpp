#include "results/notice_line.h"

#include "results/announced_label.h"
#include "results/status_line.h"
#include "widgets/label.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace results {

// The line's label: its text one paragraph, wrapped to the line's width (inside a word
// too long for a line as well), and cut short with "…" where there is no room for more.
class NoticeLabel : public AnnouncedLabel {
    Q_OBJECT

public:
    using AnnouncedLabel::AnnouncedLabel;

    // Lays the text out at most `width` wide and `height` tall, and takes the size it needs.
    void fit(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
};

namespace {

// Small enough that every notice that can apply to one case, with the one that the entries
// have changed, fits between the status line's place and the columns.
constexpr widgets::LabelRow row{nullptr, "times 9", widgets::defaultColour, {700, 375}};
constexpr int rightMargin = 10; // px kept free before the window's right edge, as the status line
constexpr int columnsTop = 500; // where the results' columns and the formulas begin
constexpr int gap = 4;          // px between the line and the status line or the columns

// The row's font and colours; its Latin text laid out without a shaper's ligatures and
// kerning, which leaves its advances as they are and halves the cost of each change.
void style(NoticeLabel& line)
{
    widgets::styleLabel(&line, row, QString());
    QFont font = line.font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    line.setFont(font);
}

} // namespace

void NoticeLabel::fit(int width, int height)
{
    const QFontMetrics metrics(font());
    const int inner = width - 2 * margin();
    const qsizetype room = std::max(1, (height - 2 * margin()) / metrics.lineSpacing());
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    lines_.clear();
    bool cut = false;
    int lastStart = 0;
    double widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(inner);
        if (lines_.size() == room) {
            // The last line that fits ends where the room does.
            lines_.back() = metrics.elidedText(text().mid(lastStart), Qt::ElideRight, inner);
            cut = true;
            break;
        }
        lastStart = line.textStart();
        lines_ << text().mid(line.textStart(), line.textLength());
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    // What is cut short can still be read in full where the pointer rests.
    setToolTip(cut ? text() : QString());
    const int used = lines_.size() == 1 ? std::min(inner, qCeil(widest)) : inner;
    resize(used + 2 * margin(),
           static_cast<int>(lines_.size()) * metrics.lineSpacing() + 2 * margin());
}

void NoticeLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    int baseline = margin() + metrics.ascent();
    for (const QString& line : lines_) {
        painter.drawText(margin(), baseline, line);
        baseline += metrics.lineSpacing();
    }
}

NoticeLine::NoticeLine(QWidget& mainWindow, const StatusLine& statusLine)
    : QObject(&mainWindow), mainWindow_(mainWindow), statusLine_(statusLine)
{
    // A refusal's line may come or go while the notices stand: the line makes way for it.
    connect(&statusLine, &StatusLine::changed, this, [this] {
        if (line_)
            place(*line_, false);
    });
}

void NoticeLine::show(const QStringList& sentences)
{
    if (sentences.isEmpty()) {
        clear();
        return;
    }
    if (!line_) {
        installAnnouncedLabels();
        line_ = new NoticeLabel(&mainWindow_);
        line_->setObjectName(QStringLiteral("noticeLine"));
        line_->setTextFormat(Qt::PlainText);
        style(*line_);
    }
    // One line kept from press to press, styled once; hidden while it changes and shown again
    // once laid out: the bridge forwards its showing, so a screen reader speaks every change.
    line_->hide();
    line_->setText(sentences.join(u' '));
    place(*line_, false);
    line_->show();
    alert(*line_);
}

void NoticeLine::clear()
{
    delete line_;
    line_ = nullptr;
}

QLabel* NoticeLine::line() const
{
    return line_;
}

std::unique_ptr<QLabel> NoticeLine::picture(const QStringList& sentences) const
{
    if (sentences.isEmpty())
        return nullptr;
    auto line = std::make_unique<NoticeLabel>();
    line->setTextFormat(Qt::PlainText);
    style(*line);
    line->setText(sentences.join(u' '));
    place(*line, true);
    return line;
}

void NoticeLine::place(NoticeLabel& line, bool alone) const
{
    int top = row.at.y();
    if (const QLabel* status = statusLine_.line(); status && !alone)
        top = std::max(top, status->geometry().bottom() + 1 + gap);
    line.move(row.at.x(), top);
    line.fit(mainWindow_.width() - row.at.x() - rightMargin, columnsTop - gap - top);
}

} // namespace results

#include "notice_line.moc"
