#include "results/results_panel.h"

#include "model/shown_number.h"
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
    Value,   // a quantity, rounded to `places` when `places` is not negative
    Bar,     // 100 × 10: the fraction bar with "=" to its right
    Divider, // 3 × 500: a vertical line between the columns
};

enum class Quantity { None, Qtotal, Qrad, Qconv, Qcond, Qcondf, Qconvf, Qradf, hnc, hrad, Ts };

struct Row {
    Kind kind;
    const char* text; // fixed text, canvas name, or what a value is (its accessible name)
    Quantity quantity;
    int places;
    const char* colour;
    QPoint at;
    const char* font = "times 14 bold";
    const char* background = "white";
};

constexpr int asIs = -1;
constexpr const char* sentenceFont = "times 15 bold";

constexpr Row rows[] = {
    {Kind::Value, "Total heat flow (W)", Quantity::Qtotal, 2, "white", {270, 219}, "times 14 bold", "brown"},
    {Kind::Value, "Radiative heat flow (W)", Quantity::Qrad, asIs, "blue", {450, 320}},
    {Kind::Value, "Convective heat flow (W)", Quantity::Qconv, asIs, "green", {450, 237}},
    {Kind::Value, "Conductive heat flow (W)", Quantity::Qcond, asIs, "red", {450, 137}},
    {Kind::Text, "Conduction:", Quantity::None, asIs, "red", {40, 500}},
    {Kind::Text, "kₐᵢᵣ = 0.03", Quantity::None, asIs, "red", {50, 540}},
    {Kind::Text, "Qcond =        W", Quantity::None, asIs, "red", {50, 580}},
    {Kind::Value, "Conductive heat flow (W)", Quantity::Qcond, asIs, "red", {120, 580}},
    {Kind::Text, "Qcond", Quantity::None, asIs, "red", {50, 630}},
    {Kind::Bar, "C6", Quantity::None, asIs, nullptr, {45, 660}},
    {Kind::Text, "Qtotal", Quantity::None, asIs, "red", {50, 668}},
    {Kind::Value, "Share of conduction in the total", Quantity::Qcondf, 4, "red", {150, 650}},
    {Kind::Divider, "C5", Quantity::None, asIs, nullptr, {280, 500}},
    {Kind::Text, "h_nc =         W/m²K", Quantity::None, asIs, "green", {330, 540}},
    {Kind::Value, "Convection coefficient h_nc (W/m²K)", Quantity::hnc, 2, "green", {386, 540}},
    {Kind::Text, "Qconv =            W", Quantity::None, asIs, "green", {330, 580}},
    {Kind::Value, "Convective heat flow (W)", Quantity::Qconv, asIs, "green", {410, 580}},
    {Kind::Text, "Qconv", Quantity::None, asIs, "green", {330, 630}},
    {Kind::Bar, "C7", Quantity::None, asIs, nullptr, {325, 660}},
    {Kind::Text, "Qtotal", Quantity::None, asIs, "green", {330, 668}},
    {Kind::Text, "Convection:", Quantity::None, asIs, "green", {310, 500}},
    {Kind::Value, "Share of convection in the total", Quantity::Qconvf, 4, "green", {430, 650}},
    {Kind::Divider, "C8", Quantity::None, asIs, nullptr, {550, 500}},
    {Kind::Text, "h_rad=        W/m²K", Quantity::None, asIs, "blue", {600, 540}},
    {Kind::Value, "Radiation coefficient h_rad (W/m²K)", Quantity::hrad, 2, "blue", {656, 540}},
    {Kind::Text, "Qrad=            W", Quantity::None, asIs, "blue", {600, 580}},
    {Kind::Value, "Radiative heat flow (W)", Quantity::Qrad, asIs, "blue", {655, 580}},
    {Kind::Text, "Qrad", Quantity::None, asIs, "blue", {600, 630}},
    {Kind::Bar, "C10", Quantity::None, asIs, nullptr, {595, 660}},
    {Kind::Text, "Qtotal", Quantity::None, asIs, "blue", {600, 668}},
    {Kind::Text, "Radiation:", Quantity::None, asIs, "blue", {600, 500}},
    {Kind::Value, "Share of radiation in the total", Quantity::Qradf, 4, "blue", {700, 650}},
    {Kind::Divider, "C9", Quantity::None, asIs, nullptr, {800, 500}},
    {Kind::Text,
     "By iterative calculations, the value of outside wall temprature\n is determined as, Ts_out(°C):",
     Quantity::None, asIs, nullptr, {50, 430}, sentenceFont},
    {Kind::Value, "Outside surface temperature Ts_out (°C)", Quantity::Ts, 2, nullptr, {435, 454}, sentenceFont},
};

model::ShownNumber quantity(Quantity q, const model::WallSolution& s, const model::HeatFlows& f)
{
    switch (q) {
    case Quantity::Qtotal: return f.Qtotal;
    case Quantity::Qrad: return f.Qrad;
    case Quantity::Qconv: return f.Qconv;
    case Quantity::Qcond: return f.Qcond;
    case Quantity::Qcondf: return f.Qcondf;
    case Quantity::Qconvf: return f.Qconvf;
    case Quantity::Qradf: return f.Qradf;
    case Quantity::hnc: return s.hnc;
    case Quantity::hrad: return s.hrad;
    case Quantity::Ts: return model::outsideSurfaceCelsius(s);
    case Quantity::None: break;
    }
    return model::ShownNumber::wholeZero();
}

QString shownText(const Row& row, const model::WallSolution& s, const model::HeatFlows& f)
{
    model::ShownNumber value = quantity(row.quantity, s, f);
    if (row.places != asIs)
        value = model::roundToPlaces(value, row.places);
    return QString::fromStdString(model::formatShown(value));
}

widgets::Canvas* placeCanvas(QWidget& mainWindow, const Row& row, QSize size)
{
    auto* canvas = new widgets::Canvas(&mainWindow, size, QColor("white"));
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
            widget = widgets::placeLabel(&mainWindow, text, row.font, row.colour, row.background,
                                         row.at);
            widget->setObjectName(QStringLiteral("result%1").arg(number));
            widget->setAccessibleName(QString::fromUtf8(row.text));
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
        label->setText(shownText(row, solution, flows));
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
        summary += label->accessibleName() + u'\t' + label->text() + u'\n';
    }
    return summary;
}

} // namespace results
