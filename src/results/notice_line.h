#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QLabel;
class QWidget;

namespace results {

class NoticeLabel;
class StatusLine;

// The line below the input panel that says what the shown results are worth where the
// iteration's answer falls short, and that they are no longer the entries' once those are
// edited. Black, in the free band above the results' columns, below the status line while
// that stands; owned by the main window.
class NoticeLine : public QObject {
    Q_OBJECT

public:
    NoticeLine(QWidget& mainWindow, const StatusLine& statusLine);

    // Puts up a new line with the sentences, one after another, in place of any earlier
    // one; with none, no line.
    void show(const QStringList& sentences);
    void clear();

    // The line on screen, or null.
    QLabel* line() const;

    // The line these sentences make where it stands alone, for a picture of the window:
    // of no window and never shown; null for no sentences.
    std::unique_ptr<QLabel> picture(const QStringList& sentences) const;

private:
    // Below the status line while that stands, and no taller than the room above the columns.
    void place(NoticeLabel& line, bool alone) const;

    QWidget& mainWindow_;
    const StatusLine& statusLine_;
    NoticeLabel* line_ = nullptr;
};

} // namespace results
