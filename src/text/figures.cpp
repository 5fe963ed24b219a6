#include "text/figures.h"

#include "text/failures.h"

#include <algorithm>

namespace text {

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string named(model::Figure figure)
{
    const FigureField& field = figureField(figure);
    std::string words;
    words.reserve(field.name.size() + 1 + field.column.size());
    words += static_cast<char>(field.name[0] - 'a' + 'A');
    words.append(field.name.substr(1));
    words += ' ';
    words.append(field.column);
    return words;
}

} // namespace

const FigureField& figureField(model::Figure figure)
{
    return *std::find_if(figureFields.begin(), figureFields.end(),
                         [figure](const FigureField& f) { return f.figure == figure; });
}

std::optional<model::Figure> figureNamed(std::string_view name)
{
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
    return list;
}

} // namespace text
