/*
 * Words the target a sweep marks. targetName joins the quantity's result column, the value as
 * typed and the unit. The found sentence and the found row's tip are both built on it.
 */
#include "text/target_lines.h"

#include "text/find_text.h"

namespace text {

std::string targetName(Quantity quantity, std::string_view target)
{
    const ResultField& field = resultField(quantity);
    std::string name(field.column);
    name += " = ";
    name += target;
    name += spacedUnit(field.unit);
    return name;
}

std::string targetFoundSentence(Quantity quantity, std::string_view target, model::Unknown unknown,
                                const std::vector<std::string>& found)
{
    std::string sentence = targetName(quantity, target);
    // The first value is joined by " at " and each later one by " and at ". An empty list leaves
    // only the target's name and ".".
    for (std::size_t i = 0; i < found.size(); ++i) {
        sentence += i == 0 ? " at " : " and at ";
        sentence += unknownName(unknown);
        sentence += " = ";
        sentence += found[i];
        sentence += spacedUnit(unknownUnit(unknown));
    }
    return sentence + ".";
}

std::string foundRowTip(Quantity quantity, std::string_view target)
{
    std::string tip = "Found where ";
    tip += targetName(quantity, target);
    tip += ": solved there, not read off the curve.";
    return tip;
}

} // namespace text
