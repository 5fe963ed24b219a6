#include "results/formulas_panel.h"

#include "widgets/label.h"

#include <QWidget>

namespace results {

namespace {

using widgets::defaultColour;

// The dashes come before the formula, so the formula's label lies over them;
// "dx" stands under the dashes, making the stacked dT/dx.
constexpr widgets::LabelRow rows[] = {
    {"Formulas:", "times 20 bold", defaultColour, {800, 500}},
    {"----", "times 14 bold", "red", {1006, 545}},
    {"Q_conduction = -k x A x dT", "times 14 bold", "red", {805, 530}},
    {"dx", "times 14 bold", "red", {1009, 565}},
    {"Q_convection = hnc x A x (Ts-T∞)", "times 14 bold", "green", {805, 600}},
    {"Q_radiation = hrad x A x (Ts-T∞)", "times 14 bold", "blue", {805, 660}},
};

} // namespace

void drawFormulas(QWidget& mainWindow)
{
    widgets::placeLabels(&mainWindow, rows);
}

} // namespace results
