#pragma once

#include "captured_streams.h"

#include "app/main_window.h"
#include "results/notice_line.h"
#include "results/results_panel.h"
#include "results/status_line.h"
#include "text/shown_results.h"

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
    // The notice line, or null while there is nothing to say of the shown results.
    QLabel* noticeLine() const { return ui.noticeLine->line(); }
    QLabel* value(text::Quantity q, results::Place place) const
    {
        return ui.results->value(q, place);
    }

    CapturedStreams streams; // first, so that it outlives the window
    app::MainWindowUi ui;
};

// The entries' captions and the names sentences and screen readers give them, as the
// user reads them: written out here so that a changed word shows as a failure.
struct EntryWords {
    const char* caption;
    const char* name;
};
inline constexpr EntryWords entryWords[] = {
    {"Ambient Temprature, T∞ (°C) :", "Ambient Temprature, T∞ (°C)"},
    {"Emissivity of the wall, ϵ:", "Emissivity of the wall, ϵ"},
    {"Ts_in(°C):", "Ts_in(°C)"},
};

// What each result is called and its unit, as the report and a screen reader say it.
struct ResultWords {
    text::Quantity quantity;
    const char* name;
    const char* unit;
};
inline constexpr ResultWords resultWords[] = {
    {text::Quantity::Ts_out, "Outside surface temperature Ts_out", "°C"},
    {text::Quantity::Q_total, "Total heat flow", "W"},
    {text::Quantity::Q_cond, "Conductive heat flow", "W"},
    {text::Quantity::Q_conv, "Convective heat flow", "W"},
    {text::Quantity::Q_rad, "Radiative heat flow", "W"},
    {text::Quantity::share_cond, "Share of conduction in the total", ""},
    {text::Quantity::share_conv, "Share of convection in the total", ""},
    {text::Quantity::share_rad, "Share of radiation in the total", ""},
    {text::Quantity::h_nc, "Convection coefficient h_nc", "W/m²K"},
    {text::Quantity::h_rad, "Radiation coefficient h_rad", "W/m²K"},
};

// The first label of the window with this text, or null.
inline QLabel* labelWithText(const QWidget& window, const QString& text)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}
