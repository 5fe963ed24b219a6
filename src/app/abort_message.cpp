#include "app/abort_message.h"

#include "app/main_window.h"
#include "model/shown_number.h"
#include "model/solve_abort.h"
#include "model/wall.h"

#include <string>

namespace app {

namespace {

// A temperature in a sentence: °C to 2 places, a whole number without its ".0".
QString sentenceCelsius(double kelvin)
{
    std::string text = model::formatShown(model::roundToPlaces(model::celsius(kelvin), 2));
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    if (text == "-0")
        text = "0";
    return QString::fromStdString(text);
}

} // namespace

QString abortMessage(const model::SolveAbort& abort)
{
    using model::AbortReason;
    switch (abort.reason()) {
    case AbortReason::EntryNotANumber:
        return QStringLiteral("%1 is not a number: type a decimal number such as 25, 0.9 or 1e2.")
            .arg(entryName(abort.entry()));
    case AbortReason::EntryNotFinite:
        return QStringLiteral("%1 must be a finite number, within about ±1.8e308.")
            .arg(entryName(abort.entry()));
    case AbortReason::FilmTemperatureZero:
        return QStringLiteral("The film temperature came to exactly 0 K and cannot be divided by: "
                              "change the ambient temperature.");
    case AbortReason::AssumedTemperatureZero:
        return QStringLiteral("The assumed surface temperature came to exactly 0 K and cannot be "
                              "divided by: change the ambient temperature.");
    case AbortReason::SquareTooLarge:
        return QStringLiteral("A temperature grew beyond about 1.3e154 K, too large to square: "
                              "enter smaller values.");
    case AbortReason::NoConvectionCorrelation:
        return QStringLiteral("No convection correlation applies: the ambient temperature lies "
                              "between about −136 °C and just above 0 °C, where they do not. "
                              "Change the ambient temperature.");
    case AbortReason::DidNotSettle:
        return QStringLiteral("The iteration did not settle within 100,000 passes: try a lower "
                              "inside or ambient temperature.");
    case AbortReason::BelowAbsoluteZero:
        return QStringLiteral("The iteration settled at or below absolute zero, which is no "
                              "answer: try a lower inside or ambient temperature.");
    case AbortReason::SurfaceOutOfRange:
        return QStringLiteral("The iteration settled at %1 °C, outside the range from the air "
                              "(%2 °C) to the inside (%3 °C) in which the wall's surface must "
                              "lie: these entries have no answer.")
            .arg(sentenceCelsius(abort.settled().T2cal), sentenceCelsius(abort.settled().Tinf),
                 sentenceCelsius(abort.settled().Tin));
    case AbortReason::FlowOutOfRange:
        return QStringLiteral("A heat flow came out beyond the range of a double: enter smaller "
                              "values.");
    }
    return QStringLiteral("The calculation failed.");
}

} // namespace app
