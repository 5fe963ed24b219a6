/*
 * Supplies the fixed text of a report: head and footer lines; the constant tables, assumptions and
 * method steps for the iterative solve and for the balance; and sentences about runs and map cases
 * without an answer, about tolerances and about derivatives. Numbers either too large or too small
 * to show in fixed form are set as a mantissa times a power of ten, with superscript digits and a
 * typographic minus. The helpers powerOfTenText and figureText do this. A figure row is marked as
 * changed by comparing its value with a default-built WallFigures. Derivative units are put
 * together from the dimensions of the answer and of the varied input.
 */
#include "text/report_text.h"

#include "model/shown_number.h"
#include "model/wall.h"
#include "model/wall_constants.h"
#include "text/counts.h"
#include "text/failures.h"
#include "text/sweep_lines.h"
#include "text/tolerance_text.h"
#include "text/units_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace text::report {

using namespace model::constants;

std::string madeLine(std::string_view version, std::string_view when)
{
    return "Report made with wallheat " + std::string(version) + " on " + std::string(when);
}

std::string titleLine(std::string_view title)
{
    return "Title: " + std::string(title);
}

std::string authorLine(std::string_view author)
{
    return "Author: " + std::string(author);
}

std::string footerLine(std::string_view version, std::string_view subtitle)
{
    return "wallheat " + std::string(version) + " · " + std::string(subtitle);
}

std::string pageLine(int page, int pages)
{
    return "Page " + groupedCount(page) + " of " + groupedCount(pages);
}

std::string kelvinLine(double ambientK, double insideK)
{
    // Temperatures come in already in kelvin, and formatShown writes them. The "+ 273" in the text
    // matches the iteration's whole-number offset.
    return "In kelvin, as the iteration takes them (T = t + 273): T∞ = "
           + model::formatShown(ambientK) + " K, Tin = " + model::formatShown(insideK) + " K.";
}

// Each row holds the name, the symbol, the shown text, the unit, the note and the model constant.
// The shown text is fixed and is not built from the constant. Stefan–Boltzmann must stay at index
// 5, because stefanBoltzmannRow returns dataRows[5]. Damping's value is the literal 0.5.
const std::array<DataRow, 11> dataRows{{
    {"Wall resistance, per m²", "R", "0.1", "m²·K/W",
     "a conductivity of 1 W/m·K over a thickness of 0.1 m", wallResistance},
    {"Air conductivity", "k_{air}", "0.03", "W/m·K",
     "per metre of height also the coefficient of conduction through the air, W/m²·K",
     airConductivity},
    {"Kinematic viscosity of air", "ν", "1.623 × 10⁻⁵", "m²/s", "", kinematicViscosity},
    {"Prandtl number of air", "Pr", "0.71", "", "", prandtl},
    {"Gravity times the wall's height cubed", "g L^3", "10", "m⁴/s²", "the height L about 1 m",
     gL3},
    {"Stefan–Boltzmann constant", "σ", "5.67 × 10⁻⁸", "W/m²·K⁴", "",
     stefanBoltzmann* stefanBoltzmannScale},
    {"Kelvin offset", "", "273", "K", "T = t + 273 for every temperature, not 273.15",
     kelvinOffset},
    {"Start factor", "", "2", "", "the first assumed surface, in °C, is twice the ambient",
     startFactor},
    {"Tolerance of the test", "", "0.05", "", "on the signed relative change", tolerance},
    {"Damping", "", "0.5", "", "the next pass assumes the mean of the assumed and the calculated",
     0.5},
    {"Passes at most", "", "100,000", "", "a case that has not settled by then has no answer",
     model::maxPasses},
}};

const std::array<std::string_view, 5> assumptions{{
    "One square metre of wall: every flow is in W for 1 m² of its outside surface.",
    "Still air: the surface loses heat by natural convection, with no wind.",
    "A vertical outside surface, about 1 m high, to which the correlations for a vertical plate "
    "apply.",
    "Steady state: no temperature changes with time.",
    "The air's properties are constants, not taken at the film temperature, and the surface "
    "radiates to surroundings at the air's temperature.",
}};

// Each step pairs a formula, written in TeX-like markup, with its sentence, in the order the
// iteration takes them.
const std::array<MethodStep, 15> methodSteps{{
    {"T_2 = 2 t_∞ + 273",
     "The start: the first assumed surface temperature is twice the ambient temperature t_∞ in "
     "°C, taken to kelvin. Every temperature below is in kelvin."},
    {"T_f = \\frac{T_2 + T_∞}{2},   β = \\frac{1}{T_f}",
     "The film temperature between the assumed surface T_2 and the air T_∞, and the air's "
     "expansion coefficient β, 1/K."},
    {"Gr = \\frac{g L^3 β (T_2 − T_∞)}{ν^2}",
     "The Grashof number, with g·L³ = 10 m⁴/s² and ν the air's kinematic viscosity."},
    {"Ra = Gr · Pr", "The Rayleigh number, with the Prandtl number Pr = 0.71."},
    {"Nu = 0.59 Ra^{1/4}", "Laminar correlation, for 10⁴ < Ra < 10⁹."},
    {"Nu = 0.1 Ra^{1/3}",
     "Turbulent correlation, for 10⁹ < Ra < 10¹³. The bounds are exclusive; outside both ranges "
     "Nu keeps its value from the pass before, which is 0 until a correlation has applied."},
    {"h_{nc} = \\frac{Nu k_{air}}{L}",
     "The natural-convection coefficient, W/m²·K, with the height L taken as 1 m."},
    {"h_{rad} = ϵ σ (T_2^2 + T_∞^2) (T_2 + T_∞)",
     "The radiation coefficient, W/m²·K: ϵ the emissivity, σ = 5.67 × 10⁻⁸ W/m²·K⁴."},
    {"q = (\\frac{k_{air}}{L} + h_{nc}) (T_2 − T_∞) + h_{rad} (T_2 − T_∞)",
     "The heat the surface gives off at T_2, W/m²: conduction through the air, natural "
     "convection and radiation."},
    {"T_{2,cal} = T_{in} − R q",
     "The surface temperature the wall's conduction gives for that heat: the inside surface "
     "T_in less the drop across the wall resistance R = 0.1 m²·K/W."},
    {"\\frac{T_2 − T_{2,cal}}{T_2} < 0.05",
     "The test, signed, with the tolerance 0.05: the iteration ends when it holds, so also "
     "whenever T_2,cal lies above T_2."},
    {"T_2 ← \\frac{T_2 + T_{2,cal}}{2}",
     "Otherwise the damping by one half: the next pass assumes the mean of the two."},
    {"T_s = T_{2,cal},   Ts_{out} = T_s − 273",
     "After the last pass T_2,cal is rounded to 2 decimal places: the surface T_s, shown in °C."},
    {"Q_{conv} = h_{nc} (T_s − T_∞),   Q_{rad} = h_{rad} (T_s − T_∞),   Q_{cond} = "
     "\\frac{Q_{conv}}{Nu}",
     "The flows, W for 1 m², with the last pass's coefficients, each rounded to 2 places and 0 "
     "where it would be negative; Q_cond is the air's conduction k_air (T_s − T_∞) / L."},
    {"Q_{total} = Q_{cond} + Q_{conv} + Q_{rad},   \\frac{Q_{cond}}{Q_{total}},   "
     "\\frac{Q_{conv}}{Q_{total}},   \\frac{Q_{rad}}{Q_{total}}",
     "The total of the rounded flows, and each flow's share of it, 0 where the flow is 0."},
}};

const std::string_view methodLimits =
    "Limits: the iteration is given up after 100,000 passes. A case has no answer when Nu is "
    "still 0 after the last pass (no pass had a Rayleigh number inside a range), when the "
    "surface settles at or below 0 K, or when it settles outside the range from the air to the "
    "inside by more than the tolerance.";

// Maps each per-pass figure to its name, symbol and unit. An empty symbol or unit leaves that cell
// blank.
const std::array<PassRow, 11> passRows{{
    {PassFigure::T2assumed, "Assumed surface temperature", "T_2", "K"},
    {PassFigure::Tf, "Film temperature", "T_f", "K"},
    {PassFigure::Gr, "Grashof number", "Gr", ""},
    {PassFigure::Ra, "Rayleigh number", "Ra", ""},
    {PassFigure::Correlation, "Correlation applied", "", ""},
    {PassFigure::Nu, "Nusselt number", "Nu", ""},
    {PassFigure::hnc, "Natural-convection coefficient", "h_{nc}", "W/m²·K"},
    {PassFigure::hrad, "Radiation coefficient", "h_{rad}", "W/m²·K"},
    {PassFigure::T2cal, "Calculated surface temperature, before rounding", "T_{2,cal}", "K"},
    {PassFigure::change, "Signed relative change, below 0.05", "\\frac{T_2 − T_{2,cal}}{T_2}", ""},
    {PassFigure::T2rounded, "Calculated surface temperature, rounded to 2 places", "T_s", "K"},
}};

std::string stoppedSentence(int passes)
{
    return "After " + groupedCount(passes) + (passes == 1 ? " pass" : " passes")
           + " the iteration stopped: its relative change fell below 0.05.";
}

std::string powerOfTenText(model::ShownNumber shown)
{
    const double x = shown.value();
    // Zero and non-finite values have no exponent to split off, so formatShown writes them.
    if (x == 0 || !std::isfinite(x))
        return model::formatShown(shown);
    char digits[32];
    // Scientific with 3 places after the point. For example, 1500 becomes "1.500e+03", and
    // −0.00025 becomes "-2.500e-04".
    const auto end =
        std::to_chars(digits, digits + sizeof digits, x, std::chars_format::scientific, 3).ptr;
    std::string_view text(digits, static_cast<std::size_t>(end - digits));
    const std::size_t e = text.find('e');
    std::string mantissa(text.substr(0, e));
    if (mantissa.front() == '-')
        mantissa.replace(0, 1, "−");
    int exponent = 0;
    // Skips a '+' after the 'e', because std::from_chars does not accept a leading plus. "e+03"
    // therefore reads as 3.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    exponent);
    // An exponent of 0 drops the power entirely: 5 gives "5.000".
    if (exponent == 0)
        return mantissa;
    static constexpr std::string_view superscripts[] = {"⁰", "¹", "²", "³", "⁴",
                                                        "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string power = exponent < 0 ? "⁻" : "";
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    // Each decimal digit of the exponent's magnitude maps to its superscript. For example, 1500
    // ends as "1.500 × 10³", and −0.00025 ends as "−2.500 × 10⁻⁴".
    for (char d : magnitude)
        power += superscripts[d - '0'];
    return mantissa + " × 10" + power;
}

std::string correlationWords(model::Correlation correlation)
{
    switch (correlation) {
    case model::Correlation::Laminar: return "laminar, for 10⁴ < Ra < 10⁹";
    case model::Correlation::Turbulent: return "turbulent, for 10⁹ < Ra < 10¹³";
    case model::Correlation::None:
        // In the iteration, a pass outside both ranges keeps the Nusselt number from the pass
        // before.
        return "none: Ra lies outside both ranges, and Nu kept its value from an earlier pass";
    }
    return {};
}

std::string_view balanceRegimeWords(model::Correlation regime)
{
    switch (regime) {
    case model::Correlation::Laminar: return "laminar, for 10⁴ < Ra < 10⁹";
    case model::Correlation::Turbulent: return "turbulent, for 10⁹ < Ra < 10¹³";
    // At the balance, None means no convection at all, not a value carried over.
    case model::Correlation::None: return "none: conduction through the air alone";
    }
    return {};
}

std::string noBalanceAnswerSentence(std::string_view failure)
{
    return "Where the balance closes there is no answer: " + std::string(failure);
}

std::string noIterationSentence(std::string_view failureLine)
{
    return "The iteration gives these entries no answer: " + std::string(failureLine)
           + " This report gives the answer where the wall's energy balance closes.";
}

namespace {

// The shortest text that reads back as `x`, an exponent set as a power of ten.
std::string figureText(double x)
{
    // to_chars with no format gives the shortest text that reads back as x. It uses an exponent
    // only when that is shorter: 0.1 stays "0.1", while 1.623e-05 becomes "1.623 × 10⁻⁵".
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, x).ptr;
    std::string text(digits, end);
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    exponent);
    static constexpr std::string_view superscripts[] = {"⁰", "¹", "²", "³", "⁴",
                                                        "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string power = exponent < 0 ? "⁻" : "";
    for (char d : std::to_string(exponent < 0 ? -exponent : exponent))
        power += superscripts[d - '0'];
    std::string mantissa = text.substr(0, e);
    if (mantissa.front() == '-')
        mantissa.replace(0, 1, "−");
    return mantissa + " × 10" + power;
}

} // namespace

std::string balanceKelvinLine(double ambientK, double insideK, double surroundingsK, double offset)
{
    // The offset is a figure the balance lets the user change, so it is written through figureText
    // and not as a fixed 273.
    return "In kelvin, as the balance takes them (T = t + " + figureText(offset)
           + "): T∞ = " + model::formatShown(ambientK) + " K, Tin = " + model::formatShown(insideK)
           + " K, Tsur = " + model::formatShown(surroundingsK) + " K.";
}

namespace {

// A figure's name, symbol, unit and its text on the classic wall, in the figures' order.
struct FigureWords {
    model::Figure figure;
    std::string_view name;
    std::string_view symbol;
    std::string_view unit;
    std::string_view classic;
};

// The classic column is display text only. Whether a figure differs is decided from WallFigures
// values in figureRow.
constexpr std::array<FigureWords, 9> figureWords{{
    {model::Figure::R, "Wall resistance, per m²", "R", "m²·K/W", "0.1"},
    {model::Figure::L, "Wall height", "L", "m", "1"},
    {model::Figure::g, "Gravity", "g", "m/s²", "10"},
    {model::Figure::k_air, "Air conductivity", "k_{air}", "W/m·K", "0.03"},
    {model::Figure::nu, "Kinematic viscosity of air", "ν", "m²/s", "1.623 × 10⁻⁵"},
    {model::Figure::Pr, "Prandtl number of air", "Pr", "", "0.71"},
    {model::Figure::T_surr, "Surroundings the wall radiates to", "T_{sur}", "°C", "the air's"},
    {model::Figure::area, "Wall area", "A", "m²", "1"},
    {model::Figure::offset, "Kelvin offset", "", "K", "273"},
}};

} // namespace

FigureRow figureRow(model::Figure figure, const model::WallFigures& figures)
{
    // Dereferences the find_if result directly, so every figure passed in must have an entry in
    // figureWords.
    const FigureWords& words = *std::find_if(figureWords.begin(), figureWords.end(),
                                             [figure](const FigureWords& w) {
                                                 return w.figure == figure;
                                             });
    const std::optional<double> value = figures.get(figure);
    // Compares the optionals, so a figure that is absent both here and in a default WallFigures
    // counts as unchanged.
    const bool differs = value != model::WallFigures{}.get(figure);
    // Starts from the classic text as the value, with the unit only when the figure has a value,
    // and an empty note.
    FigureRow row{std::string(words.name),
                  words.symbol,
                  std::string(words.classic),
                  value ? words.unit : std::string_view(),
                  std::string(),
                  differs};
    // A changed figure is starred. It shows its own value, and the note keeps the classic text for
    // comparison.
    if (differs) {
        row.name += " *";
        row.value = figureText(*value);
        row.note = "the classic wall's: " + std::string(words.classic);
    }
    return row;
}

const DataRow& stefanBoltzmannRow()
{
    // Tied to the row order of dataRows.
    return dataRows[5];
}

const std::array<std::string_view, 4> balanceAssumptions{{
    "Still air: the surface loses heat by natural convection, with no wind.",
    "A vertical outside surface of height L, to which the correlations for a vertical plate "
    "apply; every flow is for the wall's whole area.",
    "Steady state: no temperature changes with time.",
    "The air's properties are constants, not taken at the film temperature; the surface "
    "radiates to surroundings at T_sur.",
}};

const std::array<MethodStep, 7> balanceMethodSteps{{
    {"q_{wall} = \\frac{T_{in} − T_s}{R}",
     "The heat the wall conducts to its outside surface at T_s, W/m²."},
    {"T_f = \\frac{T_s + T_∞}{2},   β = \\frac{1}{T_f}",
     "The film temperature between the surface and the air, and the air's expansion "
     "coefficient β, 1/K."},
    {"Gr = \\frac{g L^3 β (T_s − T_∞)}{ν^2},   Ra = |Gr · Pr|",
     "The Grashof and Rayleigh numbers at the surface."},
    {"Nu = 0.59 Ra^{1/4}  or  0.1 Ra^{1/3}",
     "Laminar for 10⁴ < Ra < 10⁹, turbulent for 10⁹ < Ra < 10¹³; outside both ranges no "
     "convection, only conduction through the air."},
    {"h_{nc} = \\frac{Nu k_{air}}{L},   h_{rad} = ϵ σ (T_s^2 + T_{sur}^2) (T_s + T_{sur})",
     "The coefficients of natural convection and of radiation, W/m²·K."},
    {"q_{wall} = \\frac{k_{air}}{L} (T_s − T_∞) + h_{nc} (T_s − T_∞) + h_{rad} (T_s − T_{sur})",
     "The balance: conduction through the air, convection and radiation add up to the heat "
     "the wall conducts."},
    {"Q = A q,   \\frac{Q_{cond}}{Q_{cond} + Q_{conv} + Q_{rad}}",
     "Each flow for the area A, the total the wall's conduction, and each flow's share of the "
     "three flows' sum; every figure is rounded from its exact value, 2 places, shares 4."},
}};

// The search text is written to match the balance solver's method, so it must be kept in step with
// that solver.
const std::string_view balanceSearch =
    "The search spans the air, the surroundings and the inside. It splits that range where the "
    "Rayleigh number meets 10⁴, 10⁹ and 10¹³, finds each change of sign of the balance and "
    "refines it by Brent's method to within 10⁻⁶ K. Where the balance closes more than once, "
    "the answer is where a surface starting at the air's temperature settles, warming while "
    "the balance is positive, cooling while it is negative; a notice names the other places.";

std::string rangeWords(std::string_view from, std::string_view to, int points)
{
    return "from " + std::string(from) + " to " + std::string(to) + " in " + groupedCount(points)
           + " points";
}

std::array<std::string, 5> summaryColumns(std::string_view varied)
{
    const std::string at = "at " + std::string(varied);
    // The same "at" heading follows both Minimum and Maximum, as each extreme's position.
    return {"Minimum", at, "Maximum", at, "Unit"};
}

std::string extremeWhere(std::string_view first, int more)
{
    std::string where(first);
    // A count of zero or less leaves only the first position.
    if (more > 0)
        where += " and " + groupedCount(more) + " more";
    return where;
}

namespace {

// The runs a cause covers, the first of them listed and how many more there are: "from -20 to
// 0.0001 and at 3".
std::string runWords(const std::vector<Run>& runs, int totalRuns)
{
    // The last run is joined with " and " only when every run is listed. Otherwise runs are joined
    // with ", " and a count of the rest follows. Two runs out of 2 give "from -20 to 0.0001 and at
    // 3". The same two runs out of 3 give "from -20 to 0.0001, at 3, and 1 more range".
    std::string line;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0)
            line += i + 1 == runs.size() && static_cast<int>(runs.size()) == totalRuns ? " and "
                                                                                       : ", ";
        // A run whose two ends have the same text is a single point.
        line += runs[i].from == runs[i].to ? "at " + runs[i].from
                                           : "from " + runs[i].from + " to " + runs[i].to;
    }
    const int more = totalRuns - static_cast<int>(runs.size());
    if (more > 0)
        line += ", and " + groupedCount(more) + (more == 1 ? " more range" : " more ranges");
    return line;
}

std::string pointsWords(int points)
{
    // The trailing ", " is there for the varied input's name that follows.
    return groupedCount(points) + (points == 1 ? " point, " : " points, ");
}

} // namespace

std::string causeLine(model::AbortReason reason, int points, std::string_view varied,
                      const std::vector<Run>& runs, int totalRuns)
{
    std::string line(shortCause(reason));
    if (!line.empty())
        line.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(line.front())));
    line += ": " + pointsWords(points) + std::string(varied) + ' ';
    return line + runWords(runs, totalRuns) + '.';
}

FigureRow variedFigureRow(model::Figure figure, std::string_view from, std::string_view to,
                          int points)
{
    // A default WallFigures makes figureRow fill the value with the classic text. That text is
    // saved before the value is overwritten with "varied".
    FigureRow row = figureRow(figure, model::WallFigures{});
    const std::string classic = row.value;
    row.name += " *";
    row.value = "varied";
    row.note = "varied " + rangeWords(from, to, points) + "; the classic wall's: " + classic;
    row.differs = true;
    return row;
}

std::string balanceCauseLine(std::string_view error, int points, std::string_view varied,
                             const std::vector<Run>& runs, int totalRuns)
{
    // Unlike causeLine, the error comes last as given, and it is not capitalised.
    return pointsWords(points) + std::string(varied) + ' ' + runWords(runs, totalRuns) + ": "
           + std::string(error);
}

std::string mapAxisWords(bool across, std::string_view from, std::string_view to, int count)
{
    return std::string(across ? "across" : "up") + ", from " + std::string(from) + " to "
           + std::string(to) + " in " + groupedCount(count) + (across ? " columns" : " rows");
}

std::string mapCaseWhere(std::string_view across, std::string_view up)
{
    return std::string(across) + ", " + std::string(up);
}

namespace {

std::string spanWords(const MapSpan& span)
{
    // Equal ends make a single value, written with " at ".
    return std::string(span.input)
           + (span.from == span.to
                  ? " at " + std::string(span.from)
                  : " from " + std::string(span.from) + " to " + std::string(span.to));
}

} // namespace

std::string mapCauseLine(model::AbortReason reason, int cases, const MapSpan& across,
                         const MapSpan& up)
{
    std::string line(shortCause(reason));
    if (!line.empty())
        line.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(line.front())));
    return line + ": " + groupedCount(cases) + (cases == 1 ? " case, " : " cases, within ")
           + spanWords(across) + " and " + spanWords(up) + '.';
}

std::string appendixLeftOutSentence(int cases, int listed)
{
    return "The appendix is left out: the map has " + groupedCount(cases) + " cases, more than the "
           + groupedCount(listed)
           + " a report lists. \"Export cases as CSV\" writes every one in the batch's columns.";
}

std::string reportWriteFailure(std::string_view path, std::string_view reason)
{
    // Adds a full stop unless the reason already ends with one, so a single stop closes the
    // sentence either way.
    return "Could not write the report " + std::string(path) + ": " + std::string(reason)
           + (reason.ends_with('.') ? "" : ".");
}

std::string noReportSentence(std::string_view failureLine)
{
    return "No report written: " + std::string(failureLine);
}

namespace {

// A unit in a derivative: a temperature is a difference there, in kelvin.
std::string_view differenceUnit(model::Dimension dimension)
{
    // A temperature in a derivative is a difference, so it is in K even where readings are shown
    // in °C.
    return dimension == model::Dimension::Temperature ? "K"
                                                      : unitName(dimension, model::UnitSystem::Si);
}

// A compound unit in a quotient is set in brackets.
std::string bracketed(std::string_view unit)
{
    // A unit containing '/' or '·' is bracketed so the quotient reads unambiguously. For example,
    // W/m²·K becomes (W/m²·K).
    if (unit.find_first_of("/·") == std::string_view::npos)
        return std::string(unit);
    std::string out(1, '(');
    out += unit;
    out += ')';
    return out;
}

std::string derivativeUnit(std::size_t figure, model::Varied varied)
{
    // "of" is the unit of the answer figure, and "by" is the unit of the varied input.
    const std::string_view of = differenceUnit(model::answerDimension(figure));
    const std::string_view by = differenceUnit(model::dimensionOf(varied));
    // A unitless varied input leaves the answer's unit alone.
    if (by.empty())
        return std::string(of);
    // Equal units cancel, so a K per K derivative has no unit.
    if (of == by)
        return {};
    // A unitless answer gives "1/…". For example, a unitless answer with a temperature input gives
    // 1/K, and W with a temperature input gives W/K.
    std::string out = of.empty() ? std::string(1, '1') : bracketed(of);
    out += '/';
    out += bracketed(by);
    return out;
}

} // namespace

std::string givenTolerancesSentence(const model::Tolerances& tolerances)
{
    std::string out = "The tolerances, ± each:";
    const char* separator = " ";
    for (model::Varied varied : model::allVaried) {
        const double t = tolerances[static_cast<std::size_t>(varied)];
        // An input with zero tolerance is left out of the list.
        if (t == 0)
            continue;
        char digits[32];
        // Shortest round-trip text, so 0.5 is written as "0.5" and not padded.
        const auto end = std::to_chars(digits, digits + sizeof digits, t).ptr;
        out += separator;
        out += variedName(varied);
        out += ' ';
        out.append(digits, end);
        const std::string_view unit = unitName(model::dimensionOf(varied), model::UnitSystem::Si);
        if (!unit.empty()) {
            out += ' ';
            out += unit;
        }
        // The first item follows the colon after a space, and later items follow commas.
        separator = ", ";
    }
    return out + ".";
}

std::string derivativeHead(model::Varied varied)
{
    return "∂/∂" + std::string(variedName(varied));
}

std::string derivativeText(std::size_t figure, model::Varied varied, double derivative)
{
    std::string out;
    const double size = std::fabs(derivative);
    // Zero, non-finite, below 0.001 or from 100000 up goes to powers of ten. Everything else is
    // fixed form.
    if (derivative == 0 || !std::isfinite(derivative) || size < 1e-3 || size >= 1e5) {
        out = powerOfTenText(derivative);
    } else {
        // Places are chosen to give about four significant digits. For 0.5, floor(log10) is −1, so
        // 4 places give "0.5000". For 12345.6, it is 4, so places are clamped at 0, giving
        // "12346".
        const int places = std::max(0, 3 - static_cast<int>(std::floor(std::log10(size))));
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, derivative,
                                       std::chars_format::fixed, places)
                             .ptr;
        out.assign(digits, end);
        if (out.front() == '-')
            out.replace(0, 1, "−");
    }
    const std::string unit = derivativeUnit(figure, varied);
    // A space separates the number from a non-empty unit.
    return unit.empty() ? out : out + " " + unit;
}

std::string unmovedSentence(Quantity quantity)
{
    return "No tolerance given moves " + std::string(resultField(quantity).column) + ".";
}

std::string mattersMostSentence(Quantity quantity, model::Varied varied, double share)
{
    // The share is a fraction: 0.437 is rounded to 44 %.
    return "For " + std::string(resultField(quantity).column) + ", "
           + std::string(variedName(varied)) + " matters most: its tolerance gives "
           + std::to_string(static_cast<int>(std::lround(share * 100)))
           + " % of the squared uncertainty.";
}

} // namespace text::report
