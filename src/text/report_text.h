#pragma once

#include "model/solve_abort.h"
#include "model/wall_records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The words of the reports. Formulas and symbols are written in a small markup that the
// report typesets: `_{...}` a subscript, `^{...}` a superscript (a single character needs
// no braces), `\frac{...}{...}` a fraction; every other character stands for itself.
namespace text::report {

// The title block.
inline constexpr std::string_view caseSubtitle = "Calculation report";
inline constexpr std::string_view sweepSubtitle = "Sweep report";
// "Report made with wallheat 1.0 on 2026-12-16 11:27 UTC+01:00 (CET)".
std::string madeLine(std::string_view version, std::string_view when);
std::string titleLine(std::string_view title);
std::string authorLine(std::string_view author);
// At the foot of every page: what the report is, and the page's number.
std::string footerLine(std::string_view version, std::string_view subtitle);
std::string pageLine(int page, int pages);

// The case report's sections, in order.
inline constexpr std::string_view inputsHeading = "Inputs";
inline constexpr std::string_view dataHeading = "Data and assumptions";
inline constexpr std::string_view methodHeading = "Method";
inline constexpr std::string_view lastPassHeading = "The last pass";
inline constexpr std::string_view resultsHeading = "Results";
inline constexpr std::string_view checkHeading = "Check";

inline constexpr std::string_view figureCaption =
    "Figure 1. The window as the SOLVE that gave these results drew it.";

// Under the inputs: the temperatures as the iteration takes them, in K.
std::string kelvinLine(double ambientK, double insideK);

// One constant the model assumes: what it is, its symbol (markup), its value and unit as
// written, and a note; `value` is the model's constant the written value stands for.
struct DataRow {
    std::string_view name;
    std::string_view symbol;
    std::string_view text;
    std::string_view unit;
    std::string_view note;
    double value;
};

// Every constant of the wall, the air and the radiation, then of the iteration.
extern const std::array<DataRow, 11> dataRows;

// What the model takes for granted, a sentence each.
extern const std::array<std::string_view, 5> assumptions;

// The method: a sentence before the steps, then each step as a formula (markup) and the
// words that say what it is, then its limits.
inline constexpr std::string_view methodLead =
    "Ts_out is found by a damped fixed-point iteration on the wall's energy balance: the heat "
    "conducted through the wall to its outside surface equals the heat that surface gives off "
    "to the air by conduction, natural convection and radiation. Each pass assumes a surface "
    "temperature T_2 and computes, in this order:";

struct MethodStep {
    std::string_view formula;
    std::string_view words;
};

extern const std::array<MethodStep, 15> methodSteps;

extern const std::string_view methodLimits;

// The last pass: its rows' names, symbols (markup) and units.
enum class PassFigure {
    T2assumed,
    Tf,
    Gr,
    Ra,
    Correlation,
    Nu,
    hnc,
    hrad,
    T2cal,
    change,
    T2rounded,
};

struct PassRow {
    PassFigure figure;
    std::string_view name;
    std::string_view symbol;
    std::string_view unit;
};

extern const std::array<PassRow, 11> passRows;

// "The surface temperature settled after 2 passes of the iteration."
std::string settledSentence(int passes);

// The correlation the last pass applied, in words.
std::string correlationWords(model::Correlation correlation);

// The check: the total the surface gives off, as a row beside the balance's figures.
inline constexpr std::string_view checkTotalName = "Heat the surface gives off at Ts_out, Q_total";
inline constexpr std::string_view checkLead =
    "The wall conducts (Ts_in - Ts_out) / R to its outside surface; where that equals what the "
    "surface gives off, with the coefficients taken at the surface itself, the energy balance "
    "closes.";
inline constexpr std::string_view noNoticeSentence =
    "No notice applies: the results lie where the model covers them.";

// The sweep report.
inline constexpr std::string_view fixedInputsHeading = "Fixed inputs";
inline constexpr std::string_view variedHeading = "Varied input";
inline constexpr std::string_view summaryHeading = "Results over the points with an answer";
inline constexpr std::string_view failuresHeading = "Points without an answer";
inline constexpr std::string_view appendixHeading = "Appendix: every point, in the batch's columns";
inline constexpr std::string_view sweepFigureCaption =
    "Figure 1. The plot as the sweep window draws it.";

// "from 0 to 1 in 50 points".
std::string rangeWords(std::string_view from, std::string_view to, int points);

// The summary table's column titles, after the result's name; `varied` names the varied
// input's column ("emissivity").
std::array<std::string, 5> summaryColumns(std::string_view varied);

// Where an extreme lies: the varied input's text at its first point, and how many more
// points share it ("0.1 and 3 more").
std::string extremeWhere(std::string_view first, int more);

// No point had an answer, so there is nothing to summarise.
inline constexpr std::string_view noAnswerSentence = "No point has an answer.";

// One cause of points without an answer: how many and the runs of the varied input they
// cover ("from -20 to 0.0001", "at 3"), the first `shown` of `runs` of them.
struct Run {
    std::string from, to; // the same text for a single point
};
std::string causeLine(model::AbortReason reason, int points, std::string_view varied,
                      const std::vector<Run>& runs, int totalRuns);

// How many runs of one cause a report lists before it says how many more there are.
inline constexpr int listedRuns = 6;

// The map report.
inline constexpr std::string_view mapSubtitle = "Map report";
inline constexpr std::string_view fixedInputHeading = "Fixed input";
inline constexpr std::string_view variedInputsHeading = "Varied inputs";
inline constexpr std::string_view mapSummaryHeading = "Results over the cases with an answer";
inline constexpr std::string_view mapFailuresHeading = "Cases without an answer";
inline constexpr std::string_view mapAppendixHeading =
    "Appendix: every case, in the batch's columns";
inline constexpr std::string_view mapFigureCaption =
    "Figure 1. The map as the sweep window draws it, with its colour bar.";

// One varied input of a map: "across, from -150 to 50 in 101 columns" ("up", "rows").
std::string mapAxisWords(bool across, std::string_view from, std::string_view to, int count);

// Where a map's case lies, by its two varied inputs' texts: "-150.0, 50.0".
std::string mapCaseWhere(std::string_view across, std::string_view up);

// One cause of cases without an answer: how many, and the ranges of the two varied inputs
// that hold them all ("No convection correlation: 2,345 cases, within ambient from -150.0 to
// -20.0 and inside from 50.0 to 550.0."); a range of one value is "at" it.
struct MapSpan {
    std::string_view input; // the input's column name
    std::string_view from, to;
};
std::string mapCauseLine(model::AbortReason reason, int cases, const MapSpan& across,
                         const MapSpan& up);

// No map has been computed, so there is nothing to report.
inline constexpr std::string_view noMapSentence = "There is no map on screen.";

// A map of more cases than a report lists.
std::string appendixLeftOutSentence(int cases, int listed);

// The save dialog's own rows, after the file's name and type, and its choices of paper.
inline constexpr std::string_view saveCaption = "Save report";
inline constexpr std::string_view titleLabel = "Report &title:";
inline constexpr std::string_view authorLabel = "&Author:";
inline constexpr std::string_view paperLabel = "&Paper:";
inline constexpr std::array<std::string_view, 2> paperNames{"A4", "US Letter"};
inline constexpr std::string_view pdfFilter = "PDF documents (*.pdf)";

// Why a report was not written.
inline constexpr std::string_view pdfNotMade = "the PDF could not be made";
std::string reportWriteFailure(std::string_view path, std::string_view reason);
std::string noReportSentence(std::string_view failureLine);

} // namespace text::report
