#pragma once

#include <QObject>

class QLabel;
class QString;
class QWidget;

namespace results {

// The one line below the input panel that says why the last SOLVE failed, or
// why a text was refused. It stands only while that failure does; owned by the
// main window.
class StatusLine : public QObject {
    Q_OBJECT

public:
    explicit StatusLine(QWidget& mainWindow);

    // Puts up a new line with the message, in place of any earlier one.
    void show(const QString& message);
    void clear();

    // The line on screen, or null.
    QLabel* line() const { return line_; }

signals:
    // The line came, went or was replaced.
    void changed();

private:
    QWidget& mainWindow_;
    QLabel* line_ = nullptr;
};

} // namespace results
