#include "sweep/count_box.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace sweep {

CountBox::CountBox(QWidget* parent, std::function<void(const QString&)> refused)
    : QSpinBox(parent), refused_(std::move(refused))
{
}

bool CountBox::acceptable() const
{
    QString text = cleanText();
    int pos = 0;
    return QSpinBox::validate(text, pos) == QValidator::Acceptable;
}

bool CountBox::refuse()
{
    if (acceptable())
        return false;
    refused_(cleanText());
    return true;
}

QValidator::State CountBox::validate(QString& input, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    // Digits past the range: kept as typed, so that they can be refused.
    QString digits = input.trimmed();
    digits.remove(locale().groupSeparator());
    bool number = false;
    digits.toLongLong(&number);
    return number ? QValidator::Intermediate : QValidator::Invalid;
}

void CountBox::keyPressEvent(QKeyEvent* event)
{
    // Refused before the box reads its text back as its last value; no compute follows.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && refuse()) {
        selectAll();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void CountBox::focusOutEvent(QFocusEvent* event)
{
    refuse(); // before the box puts its last value back
    QSpinBox::focusOutEvent(event);
}

} // namespace sweep
