/*
 * Names the unknowns and targets of a --find search and builds its sentences, for the command line
 * and for the Python module's find(). Unknowns that are figures of the wall take their names and
 * units from figureFields through model::figureOf, so --find, --wall and the help call them alike.
 * Numbers put into sentences go through plain(), which drops a trailing ".0", and figures of the
 * answer are first rounded as the rows show them. The usage and python namespaces hold the
 * refusals of what --find and find() were given, most of them naming the unknown through
 * unknownName.
 */
#include "text/find_text.h"

#include "model/shown_number.h"
#include "text/figures.h"

#include <algorithm>

namespace text {

namespace {

// ASCII letters only; other bytes are compared as they are.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    // Both views must have the same length, so a name matches only in full.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

// A number in its shortest text, a whole one without its ".0".
std::string plain(double x)
{
    // A text ending in ".0" loses it, so a whole number that formats as "1000.0" shows as "1000",
    // while "2.5" stays.
    std::string text = model::formatShown(x);
    if (text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

// A figure of the answer as its rows show it: 2 places, the shares 4.
std::string shownFigure(Quantity quantity, double x)
{
    // The three shares are rounded to 4 places and every other figure to 2, so a sentence quotes
    // the same digits as the rows.
    const bool share = quantity == Quantity::share_cond || quantity == Quantity::share_conv
                       || quantity == Quantity::share_rad;
    return plain(model::roundToPlaces(x, share ? 4 : 2).value());
}

// "inside from 25 to 1000 °C"
std::string rangeWords(model::Unknown unknown, double from, double to)
{
    // The emissivity has no unit, so its range reads "emissivity from 0.1 to 0.9" with nothing
    // after it.
    return std::string(unknownName(unknown)) + " from " + plain(from) + " to " + plain(to)
           + spacedUnit(unknownUnit(unknown));
}

} // namespace

// " °C", or nothing for a figure without a unit.
std::string spacedUnit(std::string_view unit)
{
    // An empty unit gives an empty string, so callers can append the result without checking.
    std::string spaced;
    if (!unit.empty()) {
        spaced += ' ';
        spaced += unit;
    }
    return spaced;
}

std::string_view unknownName(model::Unknown unknown)
{
    switch (unknown) {
    case model::Unknown::ambient: return "ambient";
    case model::Unknown::emissivity: return "emissivity";
    case model::Unknown::inside: return "inside";
    case model::Unknown::R:
    case model::Unknown::L:
    case model::Unknown::g:
    case model::Unknown::k_air:
    case model::Unknown::nu:
    case model::Unknown::Pr:
    case model::Unknown::T_surr:
    case model::Unknown::area:
    // Each of these unknowns must map to a figure, since the result of figureOf is dereferenced
    // unchecked; the name is then that figure's column.
    case model::Unknown::offset: return figureField(*model::figureOf(unknown)).column;
    }
    // Reached only for a value outside the enumerators; it gives an empty name.
    return {};
}

std::string_view unknownUnit(model::Unknown unknown)
{
    switch (unknown) {
    case model::Unknown::ambient:
    case model::Unknown::inside: return "°C";
    // The emissivity is a pure number, so its unit is empty and spacedUnit adds nothing.
    case model::Unknown::emissivity: return "";
    case model::Unknown::R:
    case model::Unknown::L:
    case model::Unknown::g:
    case model::Unknown::k_air:
    case model::Unknown::nu:
    case model::Unknown::Pr:
    case model::Unknown::T_surr:
    case model::Unknown::area:
    case model::Unknown::offset: return figureField(*model::figureOf(unknown)).unit;
    }
    return {};
}

std::optional<model::Unknown> unknownNamed(std::string_view name)
{
    // Walks allUnknowns in order and returns the first whose name matches in any case.
    for (model::Unknown unknown : model::allUnknowns)
        if (sameName(name, unknownName(unknown)))
            return unknown;
    return std::nullopt;
}

std::optional<Quantity> targetNamed(std::string_view name)
{
    // A target is named by its column in resultFields, in any case: "ts_out" finds Ts_out.
    for (const ResultField& field : resultFields)
        if (sameName(name, field.column))
            return field.quantity;
    return std::nullopt;
}

std::string whereText(Quantity quantity, std::string_view target)
{
    // The target keeps the text it was given, not a reformatted number, so "60.0" stays
    // "Ts_out=60.0".
    return std::string(resultField(quantity).column) + "=" + std::string(target);
}

std::string noValueSentence(model::Unknown unknown, double from, double to, Quantity quantity,
                            double target, std::optional<double> least,
                            std::optional<double> greatest)
{
    const ResultField& field = resultField(quantity);
    const std::string unit = spacedUnit(field.unit);
    std::string sentence = std::string("No ") + rangeWords(unknown, from, to) + " gives "
                           + std::string(field.column) + " = " + plain(target) + unit;
    // A missing least or greatest means no point of the range had an answer to compare; with both,
    // the sentence gives the span the figure covered there, rounded as its rows show it.
    if (!least || !greatest)
        return sentence + ": the wall's energy balance has no answer anywhere in that range.";
    return sentence + ": there " + std::string(field.column) + " lies between "
           + shownFigure(quantity, *least) + " and " + shownFigure(quantity, *greatest) + unit
           + ".";
}

std::string jumpSentence(model::Unknown unknown, double at, int places, Quantity quantity,
                         double target, double before, double after)
{
    const ResultField& field = resultField(quantity);
    const std::string unit = spacedUnit(field.unit);
    // Only `at` is rounded to `places`; before and after go through shownFigure like the rows, and
    // the target through plain.
    return std::string(field.column) + " leaps over " + plain(target) + unit + " at "
           + std::string(unknownName(unknown)) + " = "
           + plain(model::roundToPlaces(at, places).value()) + spacedUnit(unknownUnit(unknown))
           + ", from " + shownFigure(quantity, before) + " to " + shownFigure(quantity, after)
           + unit + ", where the convection correlations meet: no value there meets it.";
}

std::string targetFieldSentence(Quantity quantity)
{
    return std::string("The target for ") + std::string(resultField(quantity).column)
           + " must be a finite decimal number, such as 60.";
}

} // namespace text

namespace text::usage {

namespace {

std::string quoted(std::string_view text)
{
    // Wraps the text in curly UTF-8 quotation marks.
    return std::string("“") + std::string(text) + "”";
}

} // namespace

std::string onlyWithFind(std::string_view option)
{
    return std::string("--") + std::string(option) + " applies only to --find.";
}

std::string notWithFind(std::string_view option)
{
    return std::string("--") + std::string(option)
           + " applies to the rows of --solve and --batch, not to --find.";
}

std::string unknownToFind(std::string_view name)
{
    return std::string("--find cannot find ") + quoted(name)
           + ": name ambient, emissivity, inside or a figure of the wall (R, L, g, k_air, nu, "
             "Pr, T_surr, area, offset).";
}

std::string whereUnclear(std::string_view item)
{
    return std::string("--where takes one FIGURE=VALUE, such as Ts_out=60; ") + quoted(item)
           + " is not one.";
}

std::string unknownTarget(std::string_view name)
{
    std::string names;
    for (const ResultField& field : resultFields)
        names += (names.empty()                       ? ""
                  : field.quantity == Quantity::h_rad ? " or "
                                                      : ", ")
                 + std::string(field.column);
    return std::string("--where cannot aim at ") + quoted(name) + ": name " + names + ".";
}

std::string targetNotANumber(std::string_view target)
{
    return std::string("--where's target ") + quoted(target)
           + " must be a finite decimal number, such as 60.";
}

std::string rangeUnclear(std::string_view range)
{
    return std::string("--range takes FROM:TO, two numbers with FROM below TO, such as 25:500; ")
           + quoted(range) + " is not that.";
}

std::string findNeedsInput(model::Unknown unknown, std::string_view input)
{
    // The sentence names `input` twice: as an option with "--" and as a quoted batch column.
    return std::string("--find ") + std::string(unknownName(unknown)) + " needs --"
           + std::string(input) + " (or, in a batch, a column " + quoted(input)
           + "): every input but the one found.";
}

std::string unknownAlsoGiven(model::Unknown unknown)
{
    const std::string name(unknownName(unknown));
    // The unknown's name serves both as what --find finds and as the option refused.
    return std::string("--find ") + name + " cannot be given --" + name
           + " too: it is the input found.";
}

std::string unknownInWall(model::Unknown unknown)
{
    const std::string name(unknownName(unknown));
    return std::string("--find ") + name + " cannot be given " + name
           + " in --wall too: it is the figure found.";
}

std::string unknownAsColumn(model::Unknown unknown)
{
    const std::string name(unknownName(unknown));
    // A batch of targets cannot hold a column for the value it is searching.
    return std::string("The batch names a column ") + quoted(name) + ", the one --find " + name
           + " finds.";
}

std::string twoTargetColumns(std::string_view first, std::string_view second)
{
    return std::string("The batch names two targets, ") + std::string(first) + " and "
           + std::string(second) + ": a row aims at one.";
}

} // namespace text::usage

namespace text::python {

// Unlike the usage sentences, these embed the curly quotation marks directly rather than calling
// quoted().
std::string findUnknownName(std::string_view name)
{
    return std::string("find() cannot find “") + std::string(name)
           + "”: name ambient, emissivity, inside or a figure of the wall (R, L, g, k_air, nu, "
             "Pr, T_surr, area, offset).";
}

std::string findUnknownArgument(std::string_view name)
{
    return std::string("find() takes no argument “") + std::string(name)
           + "”: give the known inputs (ambient, emissivity, inside), one target among the "
             "results (such as Ts_out=60), figures of the wall (such as R=3.5) and range.";
}

std::string findTwoTargets(std::string_view first, std::string_view second)
{
    return std::string("find() aims at one target, not at both ") + std::string(first) + " and "
           + std::string(second) + ".";
}

std::string findNeedsInput(model::Unknown unknown, std::string_view input)
{
    // The unknown is named in double quotes as find()'s argument, such as find("ambient").
    return std::string("find(\"") + std::string(unknownName(unknown)) + "\") needs "
           + std::string(input) + ": every input but the one found.";
}

std::string findAlsoGiven(model::Unknown unknown)
{
    const std::string name(unknownName(unknown));
    return std::string("find(\"") + name + "\") cannot be given " + name
           + " too: it is the value found.";
}

} // namespace text::python
