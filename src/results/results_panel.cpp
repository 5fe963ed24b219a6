#include "results/results_panel.h"

#include "model/shown_results.h"
#include "model/wall.h"
#include "widgets/canvas.h"
#include "widgets/font_string.h"
#include "widgets/label.h"
#include "widgets/layer.h"

#include <QLabel>
#include <QLineF>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace results {

namespace {

constexpr const char* layer = "results";

enum class Kind {
    Text,    // a fixed text
    Value,   // a quantity, shown as its result field says
    Bar,     // 100 × 10: the fraction bar with "=" to its right
    Divider, // 3 × 500: a vertical line between the columns
};

using model::Quantity;

using widgets::Colour;
using widgets::defaultColour;

struct Row {
    Kind kind;
    const char* text; // fixed text or canvas name; a value's words come from its quantity
    Quantity quantity;
    Colour colour;
    QPoint at;
    std::string_view font = "times 14 bold";
    Colour background = widgets::white;
};

constexpr const char* sentenceFont = "times 15 bold";
constexpr Quantity none = Quantity::Ts_out; // unused by rows that show no value

constexpr Row rows[] = {
    {Kind::Value, nullptr, Quantity::Q_total, "white", {270, 219}, "times 14 bold", "brown"},
    {Kind::Value, nullptr, Quantity::Q_rad, "blue", {450, 320}},
    {Kind::Value, nullptr, Quantity::Q_conv, "green", {450, 237}},
    {Kind::Value, nullptr, Quantity::Q_cond, "red", {450, 137}},
    {Kind::Text, "Conduction:", none, "red", {40, 500}},
    {Kind::Text, "kₐᵢᵣ = 0.03", none, "red", {50, 540}},
    {Kind::Text, "Qcond =        W", none, "red", {50, 580}},
    {Kind::Value, nullptr, Quantity::Q_cond, "red", {120, 580}},
    {Kind::Text, "Qcond", none, "red", {50, 630}},
    {Kind::Bar, "C6", none, defaultColour, {45, 660}},
    {Kind::Text, "Qtotal", none, "red", {50, 668}},
    {Kind::Value, nullptr, Quantity::share_cond, "red", {150, 650}},
    {Kind::Divider, "C5", none, defaultColour, {280, 500}},
    {Kind::Text, "h_nc =         W/m²K", none, "green", {330, 540}},
    {Kind::Value, nullptr, Quantity::h_nc, "green", {386, 540}},
    {Kind::Text, "Qconv =            W", none, "green", {330, 580}},
    {Kind::Value, nullptr, Quantity::Q_conv, "green", {410, 580}},
    {Kind::Text, "Qconv", none, "green", {330, 630}},
    {Kind::Bar, "C7", none, defaultColour, {325, 660}},
    {Kind::Text, "Qtotal", none, "green", {330, 668}},
    {Kind::Text, "Convection:", none, "green", {310, 500}},
    {Kind::Value, nullptr, Quantity::share_conv, "green", {430, 650}},
    {Kind::Divider, "C8", none, defaultColour, {550, 500}},
    {Kind::Text, "h_rad=        W/m²K", none, "blue", {600, 540}},
    {Kind::Value, nullptr, Quantity::h_rad, "blue", {656, 540}},
    {Kind::Text, "Qrad=            W", none, "blue", {600, 580}},
    {Kind::Value, nullptr, Quantity::Q_rad, "blue", {655, 580}},
    {Kind::Text, "Qrad", none, "blue", {600, 630}},
    {Kind::Bar, "C10", none, defaultColour, {595, 660}},
    {Kind::Text, "Qtotal", none, "blue", {600, 668}},
    {Kind::Text, "Radiation:", none, "blue", {600, 500}},
    {Kind::Value, nullptr, Quantity::share_rad, "blue", {700, 650}},
    {Kind::Divider, "C9", none, defaultColour, {800, 500}},
    {Kind::Text,
     "By iterative calculations, the value of outside wall temprature\n is determined as, Ts_out(°C):",
     none, defaultColour, {50, 430}, sentenceFont},
    {Kind::Value, nullptr, Quantity::Ts_out, defaultColour, {435, 454}, sentenceFont},
};

// What a value label is, with its unit: "Total heat flow (W)".
QString valueName(Quantity q)
{
    const model::ResultField& field = model::resultField(q);
    QString name = QString::fromUtf8(field.name);
    if (!field.unit.empty())
        name += QStringLiteral(" (%1)").arg(QString::fromUtf8(field.unit));
    return name;
}

QString shownText(const Row& row, const model::WallSolution& s, const model::HeatFlows& f)
{
    return QString::fromStdString(model::shownText(row.quantity, s, f));
}

// What a screen reader says for a value label: "Total heat flow: 500.81 W".
QString spokenValue(Quantity q, const QString& text)
{
    const model::ResultField& field = model::resultField(q);
    QString spoken = QString::fromUtf8(field.name) + QStringLiteral(": ") + text;
    if (!field.unit.empty())
        spoken += u' ' + QString::fromUtf8(field.unit);
    return spoken;
}

widgets::Canvas* placeCanvas(QWidget& mainWindow, const Row& row, QSize size)
{
    auto* canvas = new widgets::Canvas(&mainWindow, size, widgets::white);
    canvas->setObjectName(QString::fromLatin1(row.text));
    canvas->move(row.at);
    return canvas;
}

// The rows a summary lists: surface temperature, flows, total, shares, coefficients.
constexpr int summaryRows[] = {35, 4, 3, 2, 1, 12, 22, 32, 15, 25};

// Every widget of the table, in table order, which is also their stacking order.
void createResults(QWidget& mainWindow, const model::WallSolution& solution,
                   const model::HeatFlows& flows)
{
    int number = 0;
    for (const Row& row : rows) {
        ++number;
        QWidget* widget = nullptr;
        switch (row.kind) {
        case Kind::Text:
        case Kind::Value: {
            const QString text = row.kind == Kind::Text ? QString::fromUtf8(row.text)
                                                        : shownText(row, solution, flows);
            widget = widgets::placeLabel(&mainWindow, {nullptr, row.font, row.colour, row.at, row.background},
                                         text);
            widget->setObjectName(QStringLiteral("result%1").arg(number));
            widget->setAccessibleName(row.kind == Kind::Text ? QString::fromUtf8(row.text)
                                                             : spokenValue(row.quantity, text));
            break;
        }
        case Kind::Bar: {
            auto* bar = placeCanvas(mainWindow, row, QSize(100, 10));
            bar->addLine(QLineF(2, 2, 70, 2));
            bar->addText(QPointF(80, 5), QStringLiteral("="), widgets::fontFromString("times 14 bold"));
            widget = bar;
            break;
        }
        case Kind::Divider: {
            auto* divider = placeCanvas(mainWindow, row, QSize(3, 500));
            divider->addLine(QLineF(2, 2, 1, 980));
            widget = divider;
            break;
        }
        }
        widgets::addToLayer(widget, layer);
    }
}

} // namespace

void clearResults(QWidget& mainWindow)
{
    widgets::setLayerVisible(mainWindow, layer, false);
}

void drawResults(QWidget& mainWindow, const model::WallSolution& solution,
                 const model::HeatFlows& flows)
{
    // The first success creates the widgets; later ones write their values into them.
    if (!mainWindow.findChild<QLabel*>(QStringLiteral("result1"), Qt::FindDirectChildrenOnly)) {
        createResults(mainWindow, solution, flows);
        return;
    }
    int number = 0;
    for (const Row& row : rows) {
        ++number;
        if (row.kind != Kind::Value)
            continue;
        auto* label = mainWindow.findChild<QLabel*>(QStringLiteral("result%1").arg(number),
                                                    Qt::FindDirectChildrenOnly);
        const QString text = shownText(row, solution, flows);
        label->setText(text);
        label->setAccessibleName(spokenValue(row.quantity, text));
        label->adjustSize();
    }
    widgets::setLayerVisible(mainWindow, layer, true);
}

QString resultsSummary(const QWidget& mainWindow)
{
    QString summary;
    for (int row : summaryRows) {
        const auto* label = mainWindow.findChild<QLabel*>(QStringLiteral("result%1").arg(row),
                                                         Qt::FindDirectChildrenOnly);
        if (!label || label->isHidden())
            return {};
        summary += valueName(rows[row - 1].quantity) + u'\t' + label->text() + u'\n';
    }
    return summary;
}

} // namespace results
