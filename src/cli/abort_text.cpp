/*
 * Turns each SolveAbort reason into one English sentence. Entry faults name the entry by its
 * window caption, and an out-of-range surface quotes the settled state's three temperatures in °C.
 * A reason that matches no case gets a generic sentence.
 */
#include "cli/abort_text.h"

#include "model/shown_number.h"
#include "model/solve_abort.h"
#include "model/wall.h"

namespace cli {

namespace {

// The window's entry captions without their closing " :" or ":".
constexpr std::string_view entryNames[] = {
    "Ambient Temprature, T∞ (°C)",
    "Emissivity of the wall, ϵ",
    "Ts_in(°C)",
};

// A temperature in a sentence: °C to 2 places, a whole number without its ".0".
std::string sentenceCelsius(double kelvin)
{
    // Example: a value that rounds to -0.0 °C formats as "-0.0", loses its ".0" to become "-0",
    // and is then printed as "0".
    std::string text = model::formatShown(model::roundToPlaces(model::celsius(kelvin), 2));
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace

std::string_view entryName(int entry)
{
    // Any other entry number gives an empty name, so the sentence starts with " is not a number".
    return entry >= 1 && entry <= 3 ? entryNames[entry - 1] : std::string_view();
}

std::string abortText(const model::SolveAbort& abort)
{
    using model::AbortReason;
    switch (abort.reason()) {
    case AbortReason::EntryNotANumber:
        return std::string(entryName(abort.entry()))
               + " is not a number: type a decimal number such as 25, 0.9 or 1e2.";
    case AbortReason::EntryNotFinite:
        return std::string(entryName(abort.entry()))
               + " must be a finite number, within about ±1.8e308.";
    case AbortReason::FilmTemperatureZero:
        return "The film temperature came to exactly 0 K and cannot be divided by: "
               "change the ambient temperature.";
    case AbortReason::AssumedTemperatureZero:
        return "The assumed surface temperature came to exactly 0 K and cannot be "
               "divided by: change the ambient temperature.";
    case AbortReason::SquareTooLarge:
        return "A temperature grew beyond about 1.3e154 K, too large to square: "
               "enter smaller values.";
    case AbortReason::NoConvectionCorrelation:
        return "No convection correlation applies: the ambient temperature lies "
               "between about −136 °C and just above 0 °C, where they do not. "
               "Change the ambient temperature.";
    case AbortReason::DidNotSettle:
        return "The iteration did not settle within 100,000 passes: try a lower "
               "inside or ambient temperature.";
    case AbortReason::BelowAbsoluteZero:
        return "The iteration settled at or below absolute zero, which is no "
               "answer: try a lower inside or ambient temperature.";
    case AbortReason::SurfaceOutOfRange:
        // T2cal, Tinf and Tin are kelvins; sentenceCelsius turns each one into °C for the
        // sentence.
        return "The iteration settled at " + sentenceCelsius(abort.settled().T2cal)
               + " °C, outside the range from the air (" + sentenceCelsius(abort.settled().Tinf)
               + " °C) to the inside (" + sentenceCelsius(abort.settled().Tin)
               + " °C) in which the wall's surface must lie: these entries have no answer.";
    case AbortReason::FlowOutOfRange:
        return "A heat flow came out beyond the range of a double: enter smaller "
               "values.";
    }
    // Reached only for a reason value that matches none of the cases above.
    return "The calculation failed.";
}

} // namespace cli
