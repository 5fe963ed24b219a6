#pragma once

#include <string>
#include <string_view>

// The command line's help and the sentences that refuse what it was given.
namespace text::usage {

// The name the help's usage line and --version give the program.
inline constexpr std::string_view programName = "wallheat";

inline constexpr std::string_view description =
    "The heat a plane wall loses from its outside surface to still air,\n"
    "by conduction through the air, natural convection and radiation.\n"
    "Without options, opens the calculator's window.";

// What each option does, as --help lists it, and what its value is called there.
inline constexpr std::string_view helpOption = "Show this help and exit.";
inline constexpr std::string_view versionOption = "Show the program's name and version and exit.";
inline constexpr std::string_view solveOption =
    "--solve AMBIENT EMISSIVITY INSIDE (°C, no unit, °C): solve one case without a window and "
    "write its row.";
inline constexpr std::string_view batchOption =
    "Solve each line AMBIENT,EMISSIVITY,INSIDE of FILE (\"-\" for standard input) and write one "
    "row per case.";
inline constexpr std::string_view formatOption =
    "The rows of --solve and --batch as csv (the default), tsv or json.";
inline constexpr std::string_view answerOption =
    "The rows of --solve and --batch as the classic iteration stops (classic, the default) or "
    "where the wall's energy balance closes (balance).";
inline constexpr std::string_view wallOption =
    "With --answer balance: the wall and air, as NAME=VALUE,... of the figures below; a batch "
    "may carry them as columns of those names.";
inline constexpr std::string_view reportOption =
    "With --solve: also write the case's report, a PDF, to FILE; needs no display. A case "
    "without an answer writes none.";
inline constexpr std::string_view titleOption = "The report's title.";
inline constexpr std::string_view authorOption = "The report's author.";
inline constexpr std::string_view paperOption = "The report's paper (the default: the locale's).";
inline constexpr std::string_view fileValue = "FILE";
inline constexpr std::string_view formatValue = "csv|tsv|json";
inline constexpr std::string_view answerValue = "ANSWER";
inline constexpr std::string_view wallValue = "FIGURES";
inline constexpr std::string_view titleValue = "TEXT";
inline constexpr std::string_view authorValue = "NAME";
inline constexpr std::string_view paperValue = "a4|letter";

// The heading of the figures' list that follows the options in --help.
inline constexpr std::string_view figuresHeading =
    "\nFigures of --wall, with their units and defaults:\n";

inline constexpr std::string_view solveNeedsThree =
    "--solve needs three values: AMBIENT EMISSIVITY INSIDE.";
inline constexpr std::string_view solveWithBatch = "--solve and --batch cannot be used together.";
inline constexpr std::string_view formatWithoutRows =
    "--format applies only to --solve or --batch.";
inline constexpr std::string_view answerWithoutRows =
    "--answer applies only to --solve or --batch.";
inline constexpr std::string_view wallWithoutBalance =
    "--wall applies only to --answer balance: the classic iteration answers the classic wall "
    "alone.";
inline constexpr std::string_view wallNeedsFigures = "--wall needs figures, such as R=3.5,L=2.7.";
inline constexpr std::string_view reportWithoutSolve = "--report applies only to --solve.";
inline constexpr std::string_view reportNeedsFile = "--report needs a file name.";
inline constexpr std::string_view reportFileUnclear =
    "--report's file cannot be told from the other arguments.";
inline constexpr std::string_view batchNeedsFile =
    "--batch needs a file, or \"-\" for standard input.";
inline constexpr std::string_view batchFileUnclear =
    "--batch's file cannot be told from the other arguments.";

// "Unexpected argument: extra."
std::string unexpectedArgument(std::string_view argument);
// "--format is given more than once." for `option` "format".
std::string givenTwice(std::string_view option);
// "--title applies only to --report." for `option` "title".
std::string onlyWithReport(std::string_view option);
std::string unknownFormat(std::string_view format);
std::string unknownAnswer(std::string_view answer);
std::string unknownPaper(std::string_view paper);
// What --wall cannot take: an `item` without "=", a `name` that is no figure, or one named
// twice.
std::string wallItemUnclear(std::string_view item);
std::string unknownFigure(std::string_view name);
std::string figureNamedTwice(std::string_view name);
// A layer of --wall's layers= that is not THICKNESS:CONDUCTIVITY.
std::string layerUnclear(std::string_view layer);

} // namespace text::usage
