/*
 * Builds the text that names the wall's figures and refuses bad ones, all read off the
 * figureFields table: lookups by figure or by column name, the help list, and sentences for
 * refused figures and layers. named() turns a row into a capitalised phrase ending in its column,
 * and both figureFailureSentence and figureTextSentence begin from that phrase; a figure whose
 * text is no number is handed to entryFailureSentence with it.
 */
#include "text/figures.h"

#include "text/failures.h"

#include <algorithm>

namespace text {

namespace {

char lower(char c)
{
    // ASCII letters only; every other byte, including each byte of a UTF-8 character, comes back
    // unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string named(model::Figure figure)
{
    const FigureField& field = figureField(figure);
    std::string words;
    words.reserve(field.name.size() + 1 + field.column.size());
    // Capitalises by ASCII arithmetic, so the row's name must begin with a lowercase letter, as
    // every name in figureFields does: "the wall's height" with column L becomes "The wall's
    // height L".
    words += static_cast<char>(field.name[0] - 'a' + 'A');
    words.append(field.name.substr(1));
    words += ' ';
    words.append(field.column);
    return words;
}

} // namespace

const FigureField& figureField(model::Figure figure)
{
    // The figure must have a row in figureFields, since the result of find_if is dereferenced
    // without a check.
    return *std::find_if(figureFields.begin(), figureFields.end(),
                         [figure](const FigureField& f) { return f.figure == figure; });
}

std::optional<model::Figure> figureNamed(std::string_view name)
{
    // Compares the whole name with the whole column in any letter case, so "K_AIR" finds k_air
    // while "k" or "k_airs" find nothing.
    for (const FigureField& field : figureFields)
        if (std::equal(name.begin(), name.end(), field.column.begin(), field.column.end(),
                       [](char a, char b) { return lower(a) == lower(b); }))
            return field.figure;
    return std::nullopt;
}

std::string figureFailureSentence(const model::FigureRefusal& refusal)
{
    const FigureField& field = figureField(refusal.figure);
    std::string sentence = named(refusal.figure);
    switch (refusal.fault) {
    case model::FigureFault::NotANumber:
        sentence += " must be a finite number, within about ±1.8e308.";
        break;
    case model::FigureFault::NotAboveZero:
        sentence += " must be above 0";
        // Pr has no unit, so its sentence ends "must be above 0." with no unit after it.
        if (!field.unit.empty()) {
            sentence += ' ';
            sentence += field.unit;
        }
        sentence += '.';
        break;
    case model::FigureFault::BelowZero: sentence += " cannot be negative."; break;
    case model::FigureFault::AtOrBelowZeroK:
        sentence += " lies at or below 0 K: give a temperature above it.";
        break;
    }
    return sentence;
}

std::string figureTextSentence(model::Figure figure, const model::SolveAbort& abort)
{
    return entryFailureSentence(named(figure), abort);
}

std::string figureList()
{
    std::string list;
    for (const FigureField& field : figureFields) {
        list += "  ";
        list += field.column;
        // Pads each column to eight characters: "R" gets 7 spaces, "T_surr" 2, and a column of
        // seven or more still gets one.
        list.append(8 - std::min<std::size_t>(field.column.size(), 7), ' ');
        list += field.name;
        if (!field.unit.empty()) {
            list += ", ";
            list += field.unit;
        }
        list += " (";
        list += field.byDefault;
        list += ")\n";
    }
    // The layers line is padded by hand to match; its example is 0.1/0.72 + 0.1/0.04, about 0.139
    // + 2.5 = 2.639.
    list += "  layers  instead of R: the wall's layers, THICKNESS:CONDUCTIVITY joined by +,\n"
            "          m and W/m·K, their resistances added (0.1:0.72+0.1:0.04 is 2.639)\n";
    return list;
}

std::string layerFailureSentence(const model::LayerRefusal& refusal)
{
    const bool thickness = refusal.part == model::LayerPart::Thickness;
    const std::string named = std::string(thickness ? "The thickness" : "The conductivity")
                              + " of layer " + std::to_string(refusal.layer + 1);
    // With an abort the layer's text was no number; without one the number was not above 0.
    if (refusal.abort)
        return entryFailureSentence(named, *refusal.abort);
    return named + (thickness ? " must be above 0 m." : " must be above 0 W/m·K.");
}

std::string figureWithoutBalance(std::string_view name)
{
    return std::string(name)
           + " applies only to answer=\"balance\": the classic iteration answers the classic "
             "wall alone.";
}

std::string unknownAnswerArgument(std::string_view answer)
{
    return "Unknown answer \"" + std::string(answer) + "\": use \"classic\" or \"balance\".";
}

} // namespace text
