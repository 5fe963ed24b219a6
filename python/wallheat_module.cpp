// wallheat for Python: the window's figures and sentences for one case or for arrays of
// cases. Every case goes through model::solveCase, and every figure, name and sentence
// comes from src/text, so the module says what the window and the command line say.
#include "model/solve_abort.h"
#include "model/solve_case.h"
#include "text/balance_check.h"
#include "text/names.h"
#include "text/shown_results.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

using model::AbortReason;

// Every reason by its name in C++. No default: a reason the model gains without a name
// here fails the build (-Wswitch).
constexpr std::string_view reasonName(AbortReason reason)
{
    switch (reason) {
    case AbortReason::EntryNotANumber: return "EntryNotANumber";
    case AbortReason::EntryNotFinite: return "EntryNotFinite";
    case AbortReason::FilmTemperatureZero: return "FilmTemperatureZero";
    case AbortReason::AssumedTemperatureZero: return "AssumedTemperatureZero";
    case AbortReason::SquareTooLarge: return "SquareTooLarge";
    case AbortReason::NoConvectionCorrelation: return "NoConvectionCorrelation";
    case AbortReason::DidNotSettle: return "DidNotSettle";
    case AbortReason::BelowAbsoluteZero: return "BelowAbsoluteZero";
    case AbortReason::FlowOutOfRange: return "FlowOutOfRange";
    case AbortReason::SurfaceOutOfRange: return "SurfaceOutOfRange";
    }
    return {};
}

// The reasons are numbered from 0 without gaps: the first number without a name ends them.
constexpr int reasonCount = [] {
    int n = 0;
    while (!reasonName(static_cast<AbortReason>(n)).empty())
        ++n;
    return n;
}();

// What the reason array holds for a solved case.
constexpr std::int32_t noReason = -1;

constexpr std::size_t resultCount = text::resultFields.size();
constexpr std::size_t checkCount = text::checkFields.size();

// The Python objects made at import, kept for the module's lifetime (never released, so
// no destructor runs after the interpreter is gone).
struct ModuleObjects {
    PyObject* reasonEnum = nullptr;
    PyObject* solveAbort = nullptr;
    PyObject* numpyBool = nullptr;
};
ModuleObjects objects;

py::object reasonMember(AbortReason reason)
{
    return py::reinterpret_borrow<py::object>(objects.reasonEnum)(static_cast<int>(reason));
}

// The shortest digits that read back as the same double, as std::to_chars writes them.
std::string shortestText(double x)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return {buffer, end};
}

template <typename Int>
std::string decimalText(Int n)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return {buffer, end};
}

std::string typeName(py::handle value)
{
    return py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>();
}

// An entry's text from a Python value: a str (as UTF-8) or bytes as they are, an integer
// as its decimal digits, any other real number as a float's shortest digits. Truth values
// are refused: True is no temperature.
std::string entryText(py::handle value, std::string_view name)
{
    PyObject* o = value.ptr();
    if (PyUnicode_Check(o)) {
        Py_ssize_t size = 0;
        const char* utf8 = PyUnicode_AsUTF8AndSize(o, &size);
        if (utf8 == nullptr)
            throw py::error_already_set();
        return {utf8, static_cast<std::size_t>(size)};
    }
    if (PyBytes_Check(o))
        return {PyBytes_AS_STRING(o), static_cast<std::size_t>(PyBytes_GET_SIZE(o))};
    if (PyBool_Check(o) || PyObject_IsInstance(o, objects.numpyBool) == 1)
        throw py::type_error(std::string(name) + " is a truth value, not a number or a text");
    if (PyFloat_Check(o))
        return shortestText(PyFloat_AS_DOUBLE(o));
    if (PyIndex_Check(o)) {
        const py::object integer = py::reinterpret_steal<py::object>(PyNumber_Index(o));
        if (!integer)
            throw py::error_already_set();
        int overflow = 0;
        const long long n = PyLong_AsLongLongAndOverflow(integer.ptr(), &overflow);
        if (overflow == 0 && !(n == -1 && PyErr_Occurred()))
            return decimalText(n);
        PyErr_Clear();
        return py::str(integer).cast<std::string>();
    }
    if (PyNumber_Check(o)) {
        const double x = PyFloat_AsDouble(o);
        if (!(x == -1.0 && PyErr_Occurred()))
            return shortestText(x);
        if (!PyErr_ExceptionMatches(PyExc_TypeError))
            throw py::error_already_set();
        PyErr_Clear(); // a complex number, say: no real number, so said as for any other type
    }
    throw py::type_error(std::string(name) + " must be a number or a text, not " + typeName(value));
}

double shownDouble(model::ShownNumber x)
{
    return x.value();
}

std::optional<double> checkValue(text::CheckQuantity quantity, const model::SolvedCase& solved)
{
    const auto value = text::shownCheckValue(quantity, solved);
    return value ? std::optional<double>(value->value()) : std::nullopt;
}

py::object noneOr(std::optional<double> x)
{
    return x ? py::object(py::float_(*x)) : py::object(py::none());
}

// A solved case, as the window shows it.
struct Result {
    std::array<double, 3> inputs{};
    std::array<double, resultCount> values{};
    std::array<std::string, resultCount> texts;
    int passes = 0;
    std::array<std::optional<double>, checkCount> checks;
    std::array<std::string, checkCount> checkTexts;
    std::vector<std::string> notices;
};

Result resultOf(const model::SolvedCase& solved)
{
    Result r;
    r.inputs = {solved.inputs.Tinf, solved.inputs.Emi, solved.inputs.Tin};
    for (std::size_t i = 0; i < resultCount; ++i) {
        const auto shown = text::shownValue(text::resultFields[i].quantity, *solved.solution,
                                            *solved.flows);
        r.values[i] = shownDouble(shown);
        r.texts[i] = model::formatShown(shown);
    }
    r.passes = solved.solution->passes;
    for (std::size_t i = 0; i < checkCount; ++i) {
        r.checks[i] = checkValue(text::checkFields[i].quantity, solved);
        r.checkTexts[i] = text::shownCheckText(text::checkFields[i].quantity, solved);
    }
    r.notices = text::noticeSentences(solved);
    return r;
}

// Raises wallheat.SolveAbort for a case without an answer.
[[noreturn]] void raiseAbort(const model::SolvedCase& solved)
{
    const std::string message = text::failureLine(solved);
    py::object error = py::reinterpret_borrow<py::object>(objects.solveAbort)(message);
    error.attr("reason") = reasonMember(solved.abort->reason());
    error.attr("message") = message;
    error.attr("Ts_balance") = noneOr(checkValue(text::CheckQuantity::Ts_balance, solved));
    error.attr("Q_balance") = noneOr(checkValue(text::CheckQuantity::Q_balance, solved));
    PyErr_SetObject(objects.solveAbort, error.ptr());
    throw py::error_already_set();
}

Result solve(const py::object& ambient, const py::object& emissivity, const py::object& inside)
{
    const std::string a = entryText(ambient, "ambient");
    const std::string e = entryText(emissivity, "emissivity");
    const std::string i = entryText(inside, "inside");
    model::SolvedCase solved;
    {
        // A case that does not settle runs 100,000 passes: let other threads run meanwhile.
        py::gil_scoped_release released;
        solved = model::solveCase(a, e, i);
    }
    if (!solved.solved())
        raiseAbort(solved);
    return resultOf(solved);
}

// One input of solve_many: its elements, unbroadcast, and for each case the element it
// takes. Numbers stay numbers until a worker writes their text.
struct Input {
    enum class Kind { Float, Int, UInt, Text } kind = Kind::Float;
    py::array elements;              // float64, int64 or uint64, contiguous (not for Text)
    const void* data = nullptr;      // elements' data, read by the workers without the GIL
    std::vector<std::string> texts;  // the elements' texts (Text only)
    py::array_t<py::ssize_t> index;  // per case, the element it takes; none when it is the case
    const py::ssize_t* at = nullptr; // index's data, or null

    // Case k's entry text; `buffer` holds a number's digits.
    std::string_view text(std::size_t k, char (&buffer)[32]) const
    {
        const std::size_t j = at ? static_cast<std::size_t>(at[k]) : k;
        const auto write = [&buffer](auto x) {
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
            return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
        };
        switch (kind) {
        case Kind::Float: return write(static_cast<const double*>(data)[j]);
        case Kind::Int: return write(static_cast<const std::int64_t*>(data)[j]);
        case Kind::UInt: return write(static_cast<const std::uint64_t*>(data)[j]);
        case Kind::Text: return texts[j];
        }
        return {};
    }
};

Input readInput(const py::array& array, const py::object& shape, std::string_view name)
{
    const py::module_ np = py::module_::import("numpy");
    Input input;
    const char kind = array.dtype().kind();
    switch (kind) {
    case 'f':
        input.kind = Input::Kind::Float;
        input.elements = np.attr("ascontiguousarray")(array, "float64");
        break;
    case 'i':
        input.kind = Input::Kind::Int;
        input.elements = np.attr("ascontiguousarray")(array, "int64");
        break;
    case 'u':
        input.kind = Input::Kind::UInt;
        input.elements = np.attr("ascontiguousarray")(array, "uint64");
        break;
    case 'U':
    case 'S':
    case 'O': {
        input.kind = Input::Kind::Text;
        const py::list elements = array.attr("ravel")().attr("tolist")();
        input.texts.reserve(elements.size());
        for (py::handle element : elements)
            input.texts.push_back(entryText(element, name));
        break;
    }
    case 'b': throw py::type_error(std::string(name) + " holds truth values, not numbers or texts");
    default:
        throw py::type_error(std::string(name) + " must hold numbers or texts, not "
                             + py::str(array.dtype()).cast<std::string>());
    }
    if (!py::object(array.attr("shape")).equal(shape)) {
        const py::object arange = np.attr("arange")(array.size(), "dtype"_a = "intp");
        input.index = np.attr("ascontiguousarray")(
            np.attr("broadcast_to")(arange.attr("reshape")(array.attr("shape")), shape));
        input.at = input.index.data();
    }
    input.data = input.elements.data();
    return input;
}

// Where the workers write: each case's figures into the arrays, its sentences into the lists.
struct Columns {
    std::array<double*, 3> inputs{};
    std::array<double*, resultCount> values{};
    std::int32_t* passes = nullptr;
    std::array<double*, checkCount> checks{};
    std::int32_t* reason = nullptr;
    std::vector<std::string> notices; // per case
    std::vector<std::string> errors;  // per case
};

void solveRange(const std::array<Input, 3>& inputs, Columns& out, std::size_t begin,
                std::size_t end)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    char buffers[3][32];
    for (std::size_t k = begin; k < end; ++k) {
        const model::SolvedCase solved = model::solveCase(inputs[0].text(k, buffers[0]),
                                                          inputs[1].text(k, buffers[1]),
                                                          inputs[2].text(k, buffers[2]));
        const std::array<double, 3> read{solved.inputs.Tinf, solved.inputs.Emi, solved.inputs.Tin};
        for (std::size_t i = 0; i < 3; ++i)
            out.inputs[i][k] = solved.entriesRead ? read[i] : nan;
        for (std::size_t i = 0; i < checkCount; ++i)
            out.checks[i][k] = checkValue(text::checkFields[i].quantity, solved).value_or(nan);
        if (solved.solved()) {
            for (std::size_t i = 0; i < resultCount; ++i)
                out.values[i][k] = shownDouble(text::shownValue(text::resultFields[i].quantity,
                                                                *solved.solution, *solved.flows));
            out.passes[k] = solved.solution->passes;
            out.reason[k] = noReason;
            out.notices[k] = text::noticeLine(solved);
        } else {
            for (double* column : out.values)
                column[k] = nan;
            out.passes[k] = 0;
            out.reason[k] = static_cast<std::int32_t>(solved.abort->reason());
            out.errors[k] = text::failureLine(solved);
        }
    }
}

// The cases split into one run of consecutive cases per worker, each writing its own rows.
void solveAll(const std::array<Input, 3>& inputs, Columns& out, std::size_t cases,
              std::size_t workers)
{
    workers = std::clamp<std::size_t>(workers, 1, std::max<std::size_t>(cases, 1));
    if (workers == 1) {
        solveRange(inputs, out, 0, cases);
        return;
    }
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> failures(workers);
    for (std::size_t w = 0; w < workers; ++w) {
        const std::size_t begin = cases * w / workers;
        const std::size_t end = cases * (w + 1) / workers;
        threads.emplace_back([&, w, begin, end] {
            try {
                solveRange(inputs, out, begin, end);
            } catch (...) {
                failures[w] = std::current_exception();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

// An object array of str from one sentence per case; the empty ones share one "".
py::array sentenceArray(const std::vector<std::string>& sentences, const py::object& shape)
{
    const py::module_ np = py::module_::import("numpy");
    py::array array = np.attr("full")(shape, "", "dtype"_a = "object");
    auto** cells = static_cast<PyObject**>(array.mutable_data());
    for (std::size_t k = 0; k < sentences.size(); ++k) {
        if (sentences[k].empty())
            continue;
        PyObject* s = PyUnicode_DecodeUTF8(sentences[k].data(),
                                           static_cast<Py_ssize_t>(sentences[k].size()), "replace");
        if (s == nullptr)
            throw py::error_already_set();
        Py_SETREF(cells[k], s);
    }
    return array;
}

std::size_t workerCount(long workers)
{
    if (workers < 0)
        throw py::value_error("workers must be 0 (one per core) or more, not "
                              + std::to_string(workers));
    if (workers == 0)
        return std::max(1u, std::thread::hardware_concurrency());
    return static_cast<std::size_t>(workers);
}

py::dict solveMany(const py::object& ambient, const py::object& emissivity,
                   const py::object& inside, long workers)
{
    const std::size_t threads = workerCount(workers);
    const py::module_ np = py::module_::import("numpy");
    const std::array<py::array, 3> arrays{py::array(np.attr("asarray")(ambient)),
                                          py::array(np.attr("asarray")(emissivity)),
                                          py::array(np.attr("asarray")(inside))};
    const py::tuple shape = np.attr("broadcast_shapes")(arrays[0].attr("shape"),
                                                        arrays[1].attr("shape"),
                                                        arrays[2].attr("shape"));
    std::array<Input, 3> inputs;
    for (std::size_t i = 0; i < 3; ++i)
        inputs[i] = readInput(arrays[i], shape, text::inputColumns[i]);
    std::size_t cases = 1;
    for (py::handle extent : shape)
        cases *= extent.cast<std::size_t>();

    const auto floats = [&] { return py::array(np.attr("empty")(shape, "dtype"_a = "float64")); };
    const auto ints = [&] { return py::array(np.attr("empty")(shape, "dtype"_a = "int32")); };
    std::array<py::array, 3> inputColumns{floats(), floats(), floats()};
    std::array<py::array, resultCount> valueColumns;
    std::array<py::array, checkCount> checkColumns;
    for (py::array& column : valueColumns)
        column = floats();
    for (py::array& column : checkColumns)
        column = floats();
    py::array passes = ints();
    py::array reason = ints();

    Columns out;
    for (std::size_t i = 0; i < 3; ++i)
        out.inputs[i] = static_cast<double*>(inputColumns[i].mutable_data());
    for (std::size_t i = 0; i < resultCount; ++i)
        out.values[i] = static_cast<double*>(valueColumns[i].mutable_data());
    for (std::size_t i = 0; i < checkCount; ++i)
        out.checks[i] = static_cast<double*>(checkColumns[i].mutable_data());
    out.passes = static_cast<std::int32_t*>(passes.mutable_data());
    out.reason = static_cast<std::int32_t*>(reason.mutable_data());
    out.notices.resize(cases);
    out.errors.resize(cases);
    {
        py::gil_scoped_release released;
        solveAll(inputs, out, cases, threads);
    }

    // The batch's columns in its order, then the reason.
    py::dict columns;
    for (std::size_t i = 0; i < 3; ++i)
        columns[py::str(std::string(text::inputColumns[i]))] = inputColumns[i];
    for (std::size_t i = 0; i < resultCount; ++i)
        columns[py::str(std::string(text::resultFields[i].column))] = valueColumns[i];
    columns[py::str(std::string(text::passesColumn))] = passes;
    for (std::size_t i = 0; i < checkCount; ++i)
        columns[py::str(std::string(text::checkFields[i].column))] = checkColumns[i];
    columns[py::str(std::string(text::noticeColumn))] = sentenceArray(out.notices, shape);
    columns[py::str(std::string(text::errorColumn))] = sentenceArray(out.errors, shape);
    columns["reason"] = reason;
    return columns;
}

py::object table(const py::object& ambient, const py::object& emissivity, const py::object& inside,
                 long workers)
{
    py::module_ pandas;
    try {
        pandas = py::module_::import("pandas");
    } catch (py::error_already_set& missing) {
        if (!missing.matches(PyExc_ImportError))
            throw;
        py::raise_from(missing, PyExc_ImportError,
                       "wallheat.table needs pandas (on Debian: apt-get install python3-pandas); "
                       "wallheat.solve_many gives the same columns as numpy arrays");
        throw py::error_already_set();
    }
    py::dict flat;
    for (auto [name, column] : solveMany(ambient, emissivity, inside, workers))
        flat[name] = column.attr("ravel")();
    return pandas.attr("DataFrame")(flat);
}

std::string unitText(std::string_view unit)
{
    return unit.empty() ? std::string("a share, no unit") : std::string(unit);
}

std::string placesText(int places)
{
    return places == text::asComputed ? std::string("rounded by the model")
                                      : std::to_string(places) + " places";
}

constexpr const char* moduleDoc =
    R"(The heat a plane wall loses from its outside surface to still air.

The wall's inside surface is held at `inside` (°C); its outside surface, of
emissivity `emissivity`, loses heat to still air at `ambient` (°C) by
conduction through the air, natural convection and radiation. wallheat finds
the outside surface temperature by the program's iteration and gives exactly
the numbers and sentences its window and its command line give (`wallheat
--batch`): the same rounding, the same signed and whole-number zeros, the same
pass counts and the same failures.

    >>> import wallheat
    >>> r = wallheat.solve(25, 0.9, 100)
    >>> r.Ts_out, r.Q_total, r.passes
    (74.91, 500.81, 1)
    >>> r.texts["Q_total"]
    '500.81'
    >>> r.Ts_balance        # where the wall's energy balance closes
    60.97

solve(ambient, emissivity, inside)
    One case; a Result, or SolveAbort when the case has no answer.
solve_many(ambient, emissivity, inside, workers=1)
    Arrays that broadcast as numpy's do; a dict of numpy arrays, one per
    column of `wallheat --batch`, plus `reason`.
table(ambient, emissivity, inside, workers=1)
    The same as a pandas DataFrame, one row per case.

Inputs are numbers or entry texts. A text is read exactly as the window reads
an entry ("25", " 1e2 ", "−10" with a minus sign); a float is passed as its
shortest round-trip digits and an integer as its decimal digits, so 25, 25.0
and "25" are the same case.
)";

constexpr const char* solveDoc = R"(solve(ambient, emissivity, inside) -> Result

Solves one case as the window's SOLVE does and returns its results.

ambient, inside: the air's and the inside surface's temperatures, °C;
emissivity: the outside surface's emissivity. Each is a number or an entry's
text: a str is read as the window reads an entry, a float as its shortest
round-trip digits, an integer as its decimal digits.

Raises SolveAbort when the case has no answer (an entry that is no number, an
iteration that does not settle, ...): its `message` is the window's sentence.
Raises TypeError for a value that is neither a number nor a text.)";

constexpr const char* solveManyDoc =
    R"(solve_many(ambient, emissivity, inside, workers=1) -> dict[str, numpy.ndarray]

Solves every case of three array-likes that broadcast together (numpy's
rules: shapes (3, 1) and (4,) give (3, 4)) and returns one array of that shape
per column of `wallheat --batch`, in its order, and `reason`:

  ambient, emissivity, inside   the entries as read (float; NaN where they
                                could not be read)
  Ts_out ... h_rad              the ten results as shown, rounded (float; NaN
                                for a case without an answer)
  passes                        the iteration's passes (int32; 0 for a case
                                without an answer)
  Q_wall, Ts_balance, Q_balance the balance check (float; NaN where a figure
                                does not apply: Q_wall to a case without an
                                answer, the others where the balance does not
                                close)
  notice                        the notices of a solved case, joined by a
                                space (str; "" where none apply)
  error                         why a case has no answer, the window's
                                sentence (str; "" for a solved case)
  reason                        the AbortReason's value of a case without an
                                answer (int32; -1 for a solved case):
                                `reason == wallheat.AbortReason.DidNotSettle`
                                selects those cases

Elements may be numbers or texts, as for solve(); a numeric array's elements
are passed as their shortest digits. The cases are solved in C++ without the
GIL; workers=N solves them on N threads (0: one per core), in the same order
with the same results.)";

constexpr const char* tableDoc =
    R"(table(ambient, emissivity, inside, workers=1) -> pandas.DataFrame

The columns of solve_many() as a pandas DataFrame, one row per case; inputs
with more than one dimension are flattened in C order. Needs pandas, which is
imported at the first call; raises ImportError without it.)";

constexpr const char* solveAbortDoc = R"(A case without an answer.

reason      the AbortReason
message     the window's sentence for it, word for word (also str(error));
            where the balance closes, it ends saying where
Ts_balance  the surface temperature at which the wall's energy balance closes,
            °C to 2 places, or None where it does not (or the entries could not
            be read)
Q_balance   the heat through the wall there, W, to 2 places, or None)";

constexpr const char* reasonDoc =
    R"(Why a case has no answer; the values are the C++ model's, in its order.

EntryNotANumber          an entry's text is not a decimal number
EntryNotFinite           an entry names infinity or not-a-number, or overflows a double
FilmTemperatureZero      the film temperature of a pass is 0 K
AssumedTemperatureZero   the assumed surface temperature is 0 K
SquareTooLarge           squaring a temperature for radiation overflows a double
NoConvectionCorrelation  no pass had a Rayleigh number inside a correlation's range
DidNotSettle             100,000 passes did not meet the iteration's test
BelowAbsoluteZero        the settled surface is at or below 0 K
FlowOutOfRange           a heat flow or the total overflows a double
SurfaceOutOfRange        the settled surface lies outside the air-to-inside range)";

} // namespace

PYBIND11_MODULE(wallheat, m)
{
    m.doc() = moduleDoc;
    // Each docstring begins with its own signature, in Python's terms rather than pybind11's.
    py::options options;
    options.disable_function_signatures();
    objects.numpyBool = py::object(py::module_::import("numpy").attr("bool_")).release().ptr();

    py::list members;
    for (int n = 0; n < reasonCount; ++n)
        members.append(py::make_tuple(std::string(reasonName(static_cast<AbortReason>(n))), n));
    py::object reasonEnum = py::module_::import("enum").attr("IntEnum")("AbortReason", members,
                                                                        "module"_a = "wallheat");
    reasonEnum.attr("__doc__") = reasonDoc;
    objects.reasonEnum = reasonEnum.inc_ref().ptr();
    m.attr("AbortReason") = reasonEnum;

    py::dict defaults;
    defaults["reason"] = py::none();
    defaults["message"] = "";
    defaults["Ts_balance"] = py::none();
    defaults["Q_balance"] = py::none();
    objects.solveAbort = PyErr_NewExceptionWithDoc("wallheat.SolveAbort", solveAbortDoc,
                                                   PyExc_ValueError, defaults.ptr());
    if (objects.solveAbort == nullptr)
        throw py::error_already_set();
    m.attr("SolveAbort") = py::reinterpret_borrow<py::object>(objects.solveAbort);

    py::class_<Result> result(m, "Result",
                              "One solved case: its results as the window shows them.\n\n"
                              "Each result is a float as shown, rounded as the window rounds "
                              "it; `texts` holds the window's texts of the same results by "
                              "name.");
    for (std::size_t i = 0; i < 3; ++i)
        result.def_property_readonly(
            std::string(text::inputColumns[i]).c_str(),
            [i](const Result& r) { return r.inputs[i]; },
            ("The " + std::string(text::inputColumns[i]) + " entry as read, a float").c_str());
    for (std::size_t i = 0; i < resultCount; ++i) {
        const text::ResultField& field = text::resultFields[i];
        result.def_property_readonly(
            std::string(field.column).c_str(), [i](const Result& r) { return r.values[i]; },
            (std::string(field.name) + ", " + unitText(field.unit) + ", "
             + placesText(field.places))
                .c_str());
    }
    for (std::size_t i = 0; i < checkCount; ++i) {
        const text::CheckField& field = text::checkFields[i];
        result.def_property_readonly(
            std::string(field.column).c_str(), [i](const Result& r) { return noneOr(r.checks[i]); },
            (std::string(field.name) + ", " + std::string(field.unit)
             + ", 2 places; None where it does not apply")
                .c_str());
    }
    result.def_property_readonly(
        "passes", [](const Result& r) { return r.passes; },
        "The passes the iteration took to meet its test");
    result.def_property_readonly(
        "notices",
        [](const Result& r) {
            py::list notices;
            for (const std::string& notice : r.notices)
                notices.append(notice);
            return notices;
        },
        "What the results are worth where the model does not cover the case, one sentence "
        "each, as the window says it; empty when none applies");
    result.def_property_readonly(
        "texts",
        [](const Result& r) {
            py::dict texts;
            for (std::size_t i = 0; i < resultCount; ++i)
                texts[py::str(std::string(text::resultFields[i].column))] = r.texts[i];
            for (std::size_t i = 0; i < checkCount; ++i)
                texts[py::str(std::string(text::checkFields[i].column))] = r.checkTexts[i];
            return texts;
        },
        "The results' texts by name, exactly as the window and the batch rows show them "
        "(\"-0.0\", the whole-number zero \"0\"); a check figure that does not apply is \"\"");
    result.def("__repr__", [](const Result& r) {
        std::string repr = "wallheat.Result(";
        for (std::size_t i = 0; i < resultCount; ++i)
            repr += std::string(text::resultFields[i].column) + "=" + r.texts[i] + ", ";
        repr += "passes=" + std::to_string(r.passes);
        for (std::size_t i = 0; i < checkCount; ++i)
            repr += ", " + std::string(text::checkFields[i].column) + "="
                    + (r.checks[i] ? r.checkTexts[i] : std::string("None"));
        return repr + ")";
    });

    m.def("solve", &solve, solveDoc, "ambient"_a, "emissivity"_a, "inside"_a);
    m.def("solve_many", &solveMany, solveManyDoc, "ambient"_a, "emissivity"_a, "inside"_a,
          py::kw_only(), "workers"_a = 1);
    m.def("table", &table, tableDoc, "ambient"_a, "emissivity"_a, "inside"_a, py::kw_only(),
          "workers"_a = 1);
}
