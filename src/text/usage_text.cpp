/*
 * Words the command line's refusals. Each function takes the argument, option or value as typed
 * and sets it into a fixed sentence. Option names come without their dashes, as "--" is added
 * here.
 */
#include "text/usage_text.h"

namespace text::usage {

std::string unexpectedArgument(std::string_view argument)
{
    return "Unexpected argument: " + std::string(argument) + '.';
}

std::string givenTwice(std::string_view option)
{
    // For option "format", this gives "--format is given more than once.".
    return "--" + std::string(option) + " is given more than once.";
}

std::string onlyWithReport(std::string_view option)
{
    return "--" + std::string(option) + " applies only to --report.";
}

std::string unknownFormat(std::string_view format)
{
    return "Unknown format \"" + std::string(format) + "\": use csv, tsv or json.";
}

std::string unknownAnswer(std::string_view answer)
{
    return "Unknown answer \"" + std::string(answer) + "\": use classic or balance.";
}

std::string unknownPaper(std::string_view paper)
{
    return "Unknown paper \"" + std::string(paper) + "\": use a4 or letter.";
}

std::string wallItemUnclear(std::string_view item)
{
    return "--wall takes NAME=VALUE separated by commas, not \"" + std::string(item)
           + "\"; write decimals with a point.";
}

std::string unknownFigure(std::string_view name)
{
    return "--wall has no figure \"" + std::string(name)
           + "\": use R, L, g, k_air, nu, Pr, T_surr, area or offset.";
}

std::string figureNamedTwice(std::string_view name)
{
    return "--wall names " + std::string(name) + " more than once.";
}

std::string layerUnclear(std::string_view layer)
{
    // The typed layer is quoted whole, so a layer such as "0.1-0.72" shows exactly as given.
    return "--wall's layers are THICKNESS:CONDUCTIVITY joined by +, such as "
           "layers=0.1:0.72+0.1:0.04, not \""
           + std::string(layer) + "\".";
}

} // namespace text::usage
