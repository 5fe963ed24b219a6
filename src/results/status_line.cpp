#include "results/status_line.h"

#include "results/announced_label.h"
#include "widgets/label.h"

#include <QLabel>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace results {

// The line's label is a class of its own, announced as a notification.
class StatusLabel : public AnnouncedLabel {
    Q_OBJECT

public:
    using AnnouncedLabel::AnnouncedLabel;
};

namespace {

constexpr widgets::LabelRow style{nullptr, "times 12", "red", {700, 375}};
constexpr int rightMargin = 10; // px kept free before the window's right edge

} // namespace

StatusLine::StatusLine(QWidget& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow)
{
}

void StatusLine::show(const QString& message)
{
    installAnnouncedLabels();
    delete line_;
    // A new line each time: placing it shows it with its message, and the bridge
    // forwards that as "showing", so a screen reader speaks every failure.
    line_ = widgets::placeLabel(new StatusLabel(&mainWindow_), style, message);
    line_->setObjectName(QStringLiteral("statusLine"));
    line_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int room = mainWindow_.width() - style.at.x() - rightMargin;
    if (line_->width() > room) {
        line_->setWordWrap(true);
        line_->resize(room, line_->heightForWidth(room));
    }
    alert(*line_);
    emit changed();
}

void StatusLine::clear()
{
    if (!line_)
        return;
    delete line_;
    line_ = nullptr;
    emit changed();
}

} // namespace results

#include "status_line.moc"
