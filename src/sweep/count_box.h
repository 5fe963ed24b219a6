#pragma once

#include <QSpinBox>

#include <functional>

namespace sweep {

// A count of points or steps. A count typed beyond the range is let stand until Return or
// leaving the box, and then refused with a sentence instead of cut to fit.
class CountBox : public QSpinBox {
public:
    CountBox(QWidget* parent, std::function<void(const QString&)> refused);

    // Whether the text is a count the box takes.
    bool acceptable() const;

    // Refuses the typed count, if it is not one the box takes; says whether it did.
    bool refuse();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(const QString&)> refused_;
};

} // namespace sweep
