/*
 * Builds the results display on the main window from one fixed table of rows and keeps it in step
 * with each solve. Each row becomes a text label, a value label, a bar canvas or a divider canvas.
 * The first call to show creates every widget in table order and then draws the formulas over
 * them. Later calls only rewrite the value labels and show everything again, and hide only hides
 * them. The panel's widget list is indexed exactly as the table is, so widgets_[i] is the widget
 * built from rows[i], and both show and value rely on that.
 */
#include "results/results_panel.h"

#include "results/formulas_panel.h"
#include "text/shown_results.h"
#include "widgets/canvas.h"
#include "widgets/font_string.h"
#include "widgets/label.h"

#include <QLabel>
#include <QLineF>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>
#include <string_view>

namespace results {

namespace {

// The kind picks the branch of createWidget that builds a row; only Value rows are rewritten after
// they are created.
enum class Kind {
    Text,    // a fixed text
    Value,   // a quantity, shown as its result field says
    Bar,     // 100 × 10: the fraction bar with "=" to its right
    Divider, // 3 × 500: a vertical line between the columns
};

using text::Quantity;
using widgets::Colour;
using widgets::defaultColour;

// Rows that are not values still fill quantity and place with placeholders (Ts_out, Column), and
// value() ignores them because it tests the kind first.
struct Row {
    Kind kind;
    const char* canvas;      // a bar's or divider's object name
    Quantity quantity;       // a value's; its words and text come from its result field
    Place place;             // where a value stands
    widgets::LabelRow label; // a text's or value's label; every row's top-left corner
};

// Also the font of the "=" drawn beside each fraction bar.
constexpr std::string_view columnFont = "times 14 bold";
constexpr std::string_view sentenceFont = "times 15 bold";

// A text row carries its words in the label, so the quantity and place are placeholders.
constexpr Row text(const char* text, Colour colour, QPoint at, std::string_view font = columnFont)
{
    return {Kind::Text, nullptr, Quantity::Ts_out, Place::Column, {text, font, colour, at}};
}
// The label's text is left null here; createWidget fills it from the result field when the widget
// is made, and the background is white unless given, as for the brown total on the schematic.
constexpr Row value(Quantity quantity, Place place, Colour colour, QPoint at,
                    std::string_view font = columnFont, Colour background = widgets::white)
{
    return {Kind::Value, nullptr, quantity, place, {nullptr, font, colour, at, background}};
}
// A bar row uses only its name and label.at, which becomes the canvas's position; the font and
// colour are unused.
constexpr Row bar(const char* name, QPoint at)
{
    return {Kind::Bar, name, Quantity::Ts_out, Place::Column, {nullptr, {}, defaultColour, at}};
}
constexpr Row divider(const char* name, QPoint at)
{
    return {Kind::Divider, name, Quantity::Ts_out, Place::Column, {nullptr, {}, defaultColour, at}};
}

// The order is both the stacking order and the index into widgets_, so moving a row changes what
// lies over what. Each pair of quantity and place appears once; Q_cond, Q_conv and Q_rad are told
// apart only by Schematic versus Column.
constexpr std::array rows{
    value(Quantity::Q_total, Place::Schematic, "white", {270, 219}, columnFont, "brown"),
    value(Quantity::Q_rad, Place::Schematic, "blue", {450, 320}),
    value(Quantity::Q_conv, Place::Schematic, "green", {450, 237}),
    value(Quantity::Q_cond, Place::Schematic, "red", {450, 137}),
    text("Conduction:", "red", {40, 500}),
    text("kₐᵢᵣ = 0.03", "red", {50, 540}),
    text("Qcond =        W", "red", {50, 580}),
    value(Quantity::Q_cond, Place::Column, "red", {120, 580}),
    text("Qcond", "red", {50, 630}),
    bar("C6", {45, 660}),
    text("Qtotal", "red", {50, 668}),
    value(Quantity::share_cond, Place::Column, "red", {150, 650}),
    divider("C5", {280, 500}),
    text("h_nc =         W/m²K", "green", {330, 540}),
    value(Quantity::h_nc, Place::Column, "green", {386, 540}),
    text("Qconv =            W", "green", {330, 580}),
    value(Quantity::Q_conv, Place::Column, "green", {410, 580}),
    text("Qconv", "green", {330, 630}),
    bar("C7", {325, 660}),
    text("Qtotal", "green", {330, 668}),
    text("Convection:", "green", {310, 500}),
    value(Quantity::share_conv, Place::Column, "green", {430, 650}),
    divider("C8", {550, 500}),
    text("h_rad=        W/m²K", "blue", {600, 540}),
    value(Quantity::h_rad, Place::Column, "blue", {656, 540}),
    text("Qrad=            W", "blue", {600, 580}),
    value(Quantity::Q_rad, Place::Column, "blue", {655, 580}),
    text("Qrad", "blue", {600, 630}),
    bar("C10", {595, 660}),
    text("Qtotal", "blue", {600, 668}),
    text("Radiation:", "blue", {600, 500}),
    value(Quantity::share_rad, Place::Column, "blue", {700, 650}),
    divider("C9", {800, 500}),
    // "temprature" is the window's own spelling, kept letter for letter.
    text("By iterative calculations, the value of outside wall temprature\n is determined as, "
         "Ts_out(°C):",
         defaultColour, {50, 430}, sentenceFont),
    value(Quantity::Ts_out, Place::Sentence, defaultColour, {435, 454}, sentenceFont),
};

// Converts the std::string that text::shownText gives into a QString for the label.
QString shownText(const Row& row, const model::WallSolution& s, const model::HeatFlows& f)
{
    return QString::fromStdString(text::shownText(row.quantity, s, f));
}

// What a screen reader says for a value label: "Total heat flow: 500.81 W".
QString spokenValue(Quantity q, const QString& text)
{
    const text::ResultField& field = text::resultField(q);
    QString spoken = QString::fromUtf8(field.name) + QStringLiteral(": ") + text;
    // A quantity whose field has no unit gets no trailing space.
    if (!field.unit.empty())
        spoken += u' ' + QString::fromUtf8(field.unit);
    return spoken;
}

// "Q_cond.column": the quantity's batch column and where it stands.
QString valueObjectName(Quantity q, Place place)
{
    // Indexed by Place's underlying value, so this order must follow the enum: Place::Column is 1,
    // giving "column".
    static constexpr const char* places[] = {"schematic", "column", "sentence"};
    return QString::fromUtf8(text::resultField(q).column) + u'.'
           + QString::fromLatin1(places[static_cast<std::size_t>(place)]);
}

// The canvas is parented to the main window, is named after row.canvas (for example "C6"), and
// stands at the row's top-left corner.
widgets::Canvas* placeCanvas(QWidget& mainWindow, const Row& row, QSize size)
{
    auto* canvas = new widgets::Canvas(&mainWindow, size, widgets::white);
    canvas->setObjectName(QString::fromLatin1(row.canvas));
    canvas->move(row.label.at);
    return canvas;
}

// Builds one row's widget as a child of the main window, with the object and accessible names that
// tests and screen readers find.
QWidget* createWidget(QWidget& mainWindow, const Row& row, const model::WallSolution& solution,
                      const model::HeatFlows& flows)
{
    switch (row.kind) {
    case Kind::Text: {
        QLabel* label = widgets::placeLabel(&mainWindow, row.label);
        label->setAccessibleName(label->text());
        return label;
    }
    case Kind::Value: {
        const QString text = shownText(row, solution, flows);
        QLabel* label = widgets::placeLabel(&mainWindow, row.label, text);
        label->setObjectName(valueObjectName(row.quantity, row.place));
        label->setAccessibleName(spokenValue(row.quantity, text));
        return label;
    }
    case Kind::Bar: {
        // A 100 × 10 canvas with the bar drawn from x = 2 to 70 at y = 2 and "=" at (80, 5).
        auto* bar = placeCanvas(mainWindow, row, QSize(100, 10));
        bar->addLine(QLineF(2, 2, 70, 2));
        bar->addText(QPointF(80, 5), QStringLiteral("="), widgets::fontFromString(columnFont));
        return bar;
    }
    case Kind::Divider: {
        auto* divider = placeCanvas(mainWindow, row, QSize(3, 500));
        // Drawn as ever towards y = 980; the 500 px canvas clips it, and the
        // report's page, which does not clip, whitens what lies below the window.
        divider->addLine(QLineF(2, 2, 1, 980));
        return divider;
    }
    }
    // Reached only for a Kind outside its enumerators.
    return nullptr;
}

} // namespace

// Parenting to the main window ties the panel's lifetime to the window's.
ResultsPanel::ResultsPanel(QWidget& mainWindow) : QObject(&mainWindow), mainWindow_(mainWindow)
{
}

// An empty widget list marks the first call; that call builds the widgets, and every later one
// reuses them.
void ResultsPanel::show(const model::WallSolution& solution, const model::HeatFlows& flows)
{
    if (widgets_.empty()) {
        // In table order, which is also their stacking order; the formulas lie over them.
        for (const Row& row : rows)
            widgets_.push_back(createWidget(mainWindow_, row, solution, flows));
        drawFormulas(mainWindow_);
        return;
    }
    // Value rows were built as QLabel by createWidget, so widgets_[i] for such a row is the label
    // the cast expects.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.kind != Kind::Value)
            continue;
        auto* label = static_cast<QLabel*>(widgets_[i]);
        const QString text = shownText(row, solution, flows);
        label->setText(text);
        label->setAccessibleName(spokenValue(row.quantity, text));
        // Called after the text changes, so widgets::fitLabel works from the new number.
        widgets::fitLabel(label);
    }
    for (QWidget* widget : widgets_)
        widget->setVisible(true);
}

// The widgets are kept and only hidden; before the first show the list is empty and nothing
// happens.
void ResultsPanel::hide()
{
    for (QWidget* widget : widgets_)
        widget->setVisible(false);
}

// Loops over widgets_ rather than rows, so it returns null before the first show; otherwise it
// returns the single row matching kind, quantity and place.
QLabel* ResultsPanel::value(Quantity quantity, Place place) const
{
    for (std::size_t i = 0; i < widgets_.size(); ++i)
        if (rows[i].kind == Kind::Value && rows[i].quantity == quantity && rows[i].place == place)
            return static_cast<QLabel*>(widgets_[i]);
    return nullptr;
}

} // namespace results
