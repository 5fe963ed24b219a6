#pragma once

#include "model/shown_number.h"

#include "model/solve_abort.h"
#include "model/tolerance.h"
#include "model/wall_figures.h"
#include "model/wall_records.h"
#include "text/shown_results.h"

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
// The same where the iteration stopped more than 0.5 K from where the balance closes.
inline constexpr std::string_view offBalanceResultsHeading =
    "Results as the iteration stopped, not where the balance closes";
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

// "After 2 passes the iteration stopped: its relative change fell below 0.05." It stops there
// whether or not its surface lies where the balance closes.
std::string stoppedSentence(int passes);

// A dimensionless figure to 4 significant digits, its exponent set as a power of ten:
// "3.057 × 10⁹", "−1.200 × 10⁻³"; a zero or a value that is no finite number as formatShown
// writes it.
std::string powerOfTenText(model::ShownNumber x);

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

// Where the balance closes, beside the iteration's answer in the report of the classic wall:
// a table of both, the iteration's results as above, then the notices of the balance's answer.
inline constexpr std::string_view bothAnswersHeading =
    "As the iteration stopped and where the balance closes";
inline constexpr std::string_view bothAnswersLead =
    "The same entries answered twice: as the iteration stopped, the results above, and at the "
    "surface where the heat the wall conducts equals what the surface gives off, found by "
    "searching from the air to the inside, with the coefficients taken at that surface.";
// The section of a report with the balance's answer alone.
inline constexpr std::string_view balanceHeading = "Where the balance closes";
// The correlation the balance's answer applies at its surface, in words.
std::string_view balanceRegimeWords(model::Correlation regime);
// The iteration's column of the Rayleigh number and the correlation: its last pass's.
inline constexpr std::string_view lastPassNote =
    "The iteration's Rayleigh number and correlation are its last pass's, at the surface it "
    "assumed.";
inline constexpr std::string_view noBalanceNoticeSentence =
    "No notice applies to the answer where the balance closes.";
// Where the balance has no answer, in the column of the table that would hold it.
inline constexpr std::string_view noBalanceValue = "none";
std::string noBalanceAnswerSentence(std::string_view failure);

// The report of the balance's answer alone: a wall that is not the classic one, or a case the
// iteration gives no answer to.
inline constexpr std::string_view otherWallSentence =
    "These figures are not the classic wall's, and the iteration answers the classic wall "
    "alone: this report gives the answer where the wall's energy balance closes.";
std::string noIterationSentence(std::string_view failureLine);
// Under the inputs: the temperatures as the balance takes them, in K.
std::string balanceKelvinLine(double ambientK, double insideK, double surroundingsK, double offset);

// The data of a wall and its air: each figure's name, symbol (markup), value and unit, with
// a mark where it is not the classic wall's.
struct FigureRow {
    std::string name;
    std::string_view symbol;
    std::string value;
    std::string_view unit;
    std::string note; // for a figure that differs, the classic wall's value
    bool differs;
};
FigureRow figureRow(model::Figure figure, const model::WallFigures& figures);
// The radiation's constant, after the figures.
const DataRow& stefanBoltzmannRow();
inline constexpr std::string_view differsLegend =
    "Figures marked * and set in bold differ from the classic wall's; the others are its own.";
extern const std::array<std::string_view, 4> balanceAssumptions;

// How the balance's answer is found: a sentence, the formulas, then the search and its rule.
inline constexpr std::string_view balanceMethodLead =
    "Ts_out is where the wall's energy balance closes: the heat conducted through the wall to "
    "its outside surface equals the heat that surface gives off to the air by conduction, "
    "natural convection and radiation, each taken at the surface T_s itself. Every "
    "temperature is in kelvin.";
extern const std::array<MethodStep, 7> balanceMethodSteps;
extern const std::string_view balanceSearch;

// The sweep report.
inline constexpr std::string_view fixedInputsHeading = "Fixed inputs";
inline constexpr std::string_view variedHeading = "Varied input";
inline constexpr std::string_view summaryHeading = "Results over the points with an answer";
inline constexpr std::string_view failuresHeading = "Points without an answer";
inline constexpr std::string_view targetHeading = "Where the target is met";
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

// The sweep report of the answer where the balance closes.
inline constexpr std::string_view balanceSweepSubtitle = "Sweep report where the balance closes";
inline constexpr std::string_view balanceSweepLead =
    "Every point is answered where the wall's energy balance closes, for the wall and air "
    "listed under the data, and not as the classic iteration stops.";
inline constexpr std::string_view balanceSweepAppendixHeading =
    "Appendix: every point where the balance closes, in the columns of --answer balance";

// The varied figure's row in the data of a wall and its air: marked, "varied" for its value,
// its range and the classic wall's value beside it.
FigureRow variedFigureRow(model::Figure figure, std::string_view from, std::string_view to,
                          int points);

// One reason points have no answer where the balance closes: how many, the runs of the varied
// input or figure they cover, then the reason's own sentence ("2 points, R from -1 to -0.5: The
// wall's thermal resistance R must be above 0 m²·K/W.").
std::string balanceCauseLine(std::string_view error, int points, std::string_view varied,
                             const std::vector<Run>& runs, int totalRuns);

// The map report.
inline constexpr std::string_view mapSubtitle = "Map report";
inline constexpr std::string_view mapHeading =
    "Map: Conduction, Convection & Radiation in a plane wall";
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
// Why a report was not written when the PDF writer gives no reason of its own.
inline constexpr std::string_view pdfNotMade = "the PDF could not be made";
inline constexpr std::string_view titleLabel = "Report &title:";
inline constexpr std::string_view authorLabel = "&Author:";
inline constexpr std::string_view paperLabel = "&Paper:";
inline constexpr std::array<std::string_view, 2> paperNames{"A4", "US Letter"};
inline constexpr std::string_view pdfFilter = "PDF documents (*.pdf)";

// The case report's section on what the tolerances do, after the balance answer's.
inline constexpr std::string_view toleranceHeading = "What the tolerances do";
inline constexpr std::string_view toleranceLead =
    "Each figure where the balance closes, with its first-order uncertainty (the root of the sum "
    "of the squares of each derivative times its tolerance) and its least and greatest over the "
    "box of tolerances, found at its corners and where a figure turns along an edge.";
inline constexpr std::string_view derivativeLead =
    "The derivative of each figure by each input given a tolerance, the others held.";
inline constexpr std::array<std::string_view, 5> spreadHeads{"Value", "±", "Least", "Greatest", ""};
inline constexpr std::string_view figureHead = "Figure";
inline constexpr std::string_view thirdPageSentence =
    "These tables take the report beyond two pages: set on two, its small type would fall below "
    "6 pt.";
inline constexpr std::string_view noToleranceSentence =
    "Every tolerance given is 0: the figures are exact as they stand.";

// "The tolerances, ± each: ambient 0.5 °C, emissivity 0.05, inside 1 °C."
std::string givenTolerancesSentence(const model::Tolerances& tolerances);

// "∂/∂ambient": the head of the derivatives by `varied`.
std::string derivativeHead(model::Varied varied);

// The derivative of answer figure `figure` by `varied`, to 4 significant figures, with its
// unit: "-11.05 K", "0.4848", "5.720 W/K".
std::string derivativeText(std::size_t figure, model::Varied varied, double derivative);

// "For Ts_out the emissivity matters most: its tolerance gives 86 % of the squared
// uncertainty."
std::string mattersMostSentence(Quantity quantity, model::Varied varied, double share);

// "No tolerance given moves Ts_out.": its uncertainty is 0.
std::string unmovedSentence(Quantity quantity);

// Why a report was not written.
std::string reportWriteFailure(std::string_view path, std::string_view reason);
std::string noReportSentence(std::string_view failureLine);

} // namespace text::report
