#pragma once

#include "captured_streams.h"

#include "app/main_window.h"
#include "results/status_line.h"
#include "results/results_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The window as the program builds it, shown, with everything it writes to
// standard output and error captured while it lives.
struct WindowFixture {
    WindowFixture() : ui(app::buildMainWindow()) { ui.window->show(); }

    // Types the three entries as given and clicks SOLVE.
    void press(const QString& ambient, const QString& emissivity, const QString& inside)
    {
        ui.entries[0]->setText(ambient);
        ui.entries[1]->setText(emissivity);
        ui.entries[2]->setText(inside);
        QTest::mouseClick(ui.solve, Qt::LeftButton);
    }

    QWidget& window() const { return *ui.window; }
    QLineEdit* entry(int n) const { return ui.entries[n - 1]; }
    // The failure line, or null while no failure stands.
    QLabel* statusLine() const { return ui.statusLine->line(); }
    QLabel* value(text::Quantity q, results::Place place) const
    {
        return ui.results->value(q, place);
    }

    CapturedStreams streams; // first, so that it outlives the window
    app::MainWindowUi ui;
};

// The first label of the window with this text, or null.
inline QLabel* labelWithText(const QWidget& window, const QString& text)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}
