// wallheat for Python: the window's figures and sentences for one case or for arrays of
// cases. Every case goes through model::solveCase, and every figure, name and sentence
// comes from src/text, so the module says what the window and the command line say.
#include "model/balance_answer.h"
#include "model/entry.h"
#include "model/solve_abort.h"
#include "model/solve_case.h"
#include "model/tolerance.h"
#include "model/units.h"
#include "model/wall_figures.h"
#include "rows/balance_row.h"
#include "rows/case_row.h"
#include "studies/chunks.h"
#include "studies/find_rows.h"
#include "studies/sweep.h"
#include "text/balance_answer_text.h"
#include "text/balance_check.h"
#include "text/figures.h"
#include "text/find_text.h"
#include "text/names.h"
#include "text/shown_results.h"
#include "text/tolerance_text.h"
#include "text/units_text.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

using model::AbortReason;

// Every reason by its name in C++. No default: a reason the model gains without a name
// here fails the build (-Wswitch).
constexpr std::string_view reasonName(AbortReason reason)
{
    // The names here become the members of the Python AbortReason IntEnum made at import, each
    // with the number it casts from. Renaming a case renames its Python member, and scripts that
    // test `wallheat.AbortReason.<name>` follow it.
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
    // Reached only for a number that no case names, such as one past the last reason. The empty
    // view it gives is the stop mark reasonCount's loop looks for.
    return {};
}

// The reasons are numbered from 0 without gaps: the first number without a name ends them.
constexpr int reasonCount = [] {
    // Counts upward, asking each number for its name. With the ten reasons above numbered 0 to 9,
    // numbers 0 to 9 all have names and 10 gives the empty one. The count is then 10, and the
    // IntEnum gets members 0 to 9.
    int n = 0;
    while (!reasonName(static_cast<AbortReason>(n)).empty())
        ++n;
    return n;
}();

// What the reason array holds for a solved case.
constexpr std::int32_t noReason = -1;

// These sizes fix the lengths of Result's and Columns' arrays at compile time. Index i of those
// arrays always means text::resultFields[i] or text::checkFields[i].
constexpr std::size_t resultCount = text::resultFields.size();
constexpr std::size_t checkCount = text::checkFields.size();

// The Python objects made at import, kept for the module's lifetime (never released, so
// no destructor runs after the interpreter is gone).
struct ModuleObjects {
    // The AbortReason IntEnum, held by its own reference so raiseAbort and reasonMember can call
    // it at any time after import.
    PyObject* reasonEnum = nullptr;
    // The SolveAbort exception class, a ValueError subclass made by PyErr_NewExceptionWithDoc.
    // raiseAbort both builds its instances and raises with it.
    PyObject* solveAbort = nullptr;
    // numpy.bool_, looked up once at import so entryText can refuse numpy truth values without
    // importing numpy on each call.
    PyObject* numpyBool = nullptr;
    // numpy.ndarray, for entryText's test of a one-element array passed where one value is meant.
    PyObject* numpyArray = nullptr;
};
// Filled in by the module's init function before any function is defined on the module, so every
// pointer is set before a Python call can reach it.
ModuleObjects objects;

// Calling the enum class with an int gives its member; e.g. DidNotSettle's number gives
// AbortReason.DidNotSettle. The numbers agree because the enum was made from reasonName(n) with n
// as each value.
py::object reasonMember(AbortReason reason)
{
    return py::reinterpret_borrow<py::object>(objects.reasonEnum)(static_cast<int>(reason));
}

// The shortest digits that read back as the same double, as std::to_chars writes them.
std::string shortestText(double x)
{
    // 32 characters hold the shortest form of any double; the longest forms, such as
    // -2.2250738585072014e-308, take 24.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return {buffer, end};
}

template <typename Int>
std::string decimalText(Int n)
{
    // 24 characters hold any 64-bit integer's digits; the longest, -9223372036854775808 and
    // 18446744073709551615, take 20.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return {buffer, end};
}

// Gives only the class's own __name__, without its module. The error messages print it, and
// isMissing matches pandas' and numpy's missing-value types by it without importing pandas.
std::string typeName(py::handle value)
{
    return py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>();
}

// An entry's text from a Python value: a str (as UTF-8) or bytes as they are, an integer
// as its decimal digits, any other real number as a float's shortest digits. Truth values
// are refused: True is no temperature.
std::string entryText(py::handle value, std::string_view name)
{
    // The tests run in this order because the types overlap. bool is an int subclass, so truth
    // values are refused before the integer test could take True as 1. Arrays are unwrapped before
    // the integer and number tests ever see them.
    PyObject* o = value.ptr();
    if (PyUnicode_Check(o)) {
        Py_ssize_t size = 0;
        // The UTF-8 buffer belongs to the str and is copied into the returned string. A str that
        // cannot be encoded, such as one holding a lone surrogate, leaves Python's
        // UnicodeEncodeError set, which error_already_set carries out.
        const char* utf8 = PyUnicode_AsUTF8AndSize(o, &size);
        if (utf8 == nullptr)
            throw py::error_already_set();
        return {utf8, static_cast<std::size_t>(size)};
    }
    // Bytes pass byte for byte with no decoding, so b"25" and "25" give the same entry.
    if (PyBytes_Check(o))
        return {PyBytes_AS_STRING(o), static_cast<std::size_t>(PyBytes_GET_SIZE(o))};
    if (PyBool_Check(o) || PyObject_IsInstance(o, objects.numpyBool) == 1)
        throw py::type_error(std::string(name) + " is a truth value, not a number or a text");
    // numpy.float64 is a float subclass and takes this branch too. E.g. 25.0 gives "25", the same
    // entry as the integer 25, and 0.1 gives "0.1".
    if (PyFloat_Check(o))
        return shortestText(PyFloat_AS_DOUBLE(o));
    // A 0-d or one-element array is its element, as numpy takes it where a scalar is meant.
    if (PyObject_IsInstance(o, objects.numpyArray) == 1) {
        const py::array array = py::reinterpret_borrow<py::array>(value);
        // Only exactly one element is accepted: np.array(25) and np.array([[25]]) both pass, while
        // an empty array or one of 3 elements raises TypeError naming its size.
        if (array.size() != 1)
            throw py::type_error(std::string(name) + " must be one number or text, not an array of "
                                 + std::to_string(array.size()) + " elements");
        // reshape(-1) flattens even a 0-d array to shape (1,), so [0] always has an element. That
        // element is a numpy scalar such as numpy.int64(25), which the recursive call turns into
        // "25".
        return entryText(array.attr("reshape")(-1)[py::int_(0)], name);
    }
    // Python ints and numpy integer scalars alike. PyNumber_Index gives a plain int, and it is
    // written as its decimal digits, so no digit is rounded away as a float would round it.
    if (PyIndex_Check(o)) {
        const py::object integer = py::reinterpret_steal<py::object>(PyNumber_Index(o));
        if (!integer)
            throw py::error_already_set();
        int overflow = 0;
        const long long n = PyLong_AsLongLongAndOverflow(integer.ptr(), &overflow);
        // -1 is also the error return, so it means failure only when an error is set; the integer
        // -1 itself gives "-1".
        if (overflow == 0 && !(n == -1 && PyErr_Occurred()))
            return decimalText(n);
        // Clears whatever the attempt left. An integer beyond the long long range, such as 10**30,
        // sets `overflow`, and Python's own str then gives all 31 digits.
        PyErr_Clear();
        return py::str(integer).cast<std::string>();
    }
    // Other real numbers with __float__ go through a double. fractions.Fraction(1, 3) gives
    // "0.3333333333333333", and numpy.float32(0.1) gives "0.10000000149011612", the float64 of the
    // same value.
    if (PyNumber_Check(o)) {
        const double x = PyFloat_AsDouble(o);
        if (!(x == -1.0 && PyErr_Occurred()))
            return shortestText(x);
        // Errors other than TypeError, such as OverflowError from a Fraction too large for a
        // double, are passed on. Only TypeError falls through to this function's own message.
        if (!PyErr_ExceptionMatches(PyExc_TypeError))
            throw py::error_already_set();
        PyErr_Clear(); // a complex number, say: no real number, so said as for any other type
    }
    throw py::type_error(std::string(name) + " must be a number or a text, not " + typeName(value));
}

// Every figure written into a Result or an array goes through here, so Python sees the shown
// values, rounded as the window rounds them.
double shownDouble(model::ShownNumber x)
{
    return x.value();
}

// Empty where text::shownCheckValue finds the check figure does not apply to the case; otherwise
// the shown value.
std::optional<double> checkValue(text::CheckQuantity quantity, const model::SolvedCase& solved)
{
    const auto value = text::shownCheckValue(quantity, solved);
    return value ? std::optional<double>(value->value()) : std::nullopt;
}

// Turns an absent figure into Python's None, for SolveAbort's balance attributes and Result's
// check properties.
py::object noneOr(std::optional<double> x)
{
    return x ? py::object(py::float_(*x)) : py::object(py::none());
}

// A solved case, as the window shows it.
struct Result {
    // ambient, emissivity and inside as read, in text::inputColumns' order; the properties pair
    // each index with that list's name.
    std::array<double, 3> inputs{};
    // Each result's shown value. `texts` below holds the text of the same ShownNumber, so
    // `r.Q_total` and `r.texts["Q_total"]` agree.
    std::array<double, resultCount> values{};
    std::array<std::string, resultCount> texts;
    int passes = 0;
    // Empty where a check does not apply. checkTexts beside it keeps each check's text for the
    // same case.
    std::array<std::optional<double>, checkCount> checks;
    std::array<std::string, checkCount> checkTexts;
    std::vector<std::string> notices;
};

// Needs a solved case, since it dereferences `solution` and `flows`; solve calls it only after
// solved() is true.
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
    // The checks come from the whole SolvedCase rather than from the solution, the same way
    // raiseAbort takes them for a case without an answer.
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
    // The instance is made by calling the class with the message, so str(error) is the sentence.
    // PyErr_SetObject then raises that same instance, attributes set, and error_already_set hands
    // it to pybind11 unchanged. Needs solved.abort, which is read for the reason.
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
    // The entries are turned into texts while the GIL is still held, since entryText calls into
    // Python. The strings belong to this frame and outlive the solve below.
    const std::string a = entryText(ambient, "ambient");
    const std::string e = entryText(emissivity, "emissivity");
    const std::string i = entryText(inside, "inside");
    model::SolvedCase solved;
    {
        // A case that does not settle runs 100,000 passes: let other threads run meanwhile.
        py::gil_scoped_release released;
        // solveCase gets only the three C++ strings and no Python object, so it can run while
        // other Python threads do.
        solved = model::solveCase(a, e, i);
    }
    // raiseAbort never returns, so resultOf below only ever sees a solved case.
    if (!solved.solved())
        raiseAbort(solved);
    return resultOf(solved);
}

// The shape every input broadcasts to, and the number of cases it holds.
struct Cases {
    // One extent per axis, as numpy.broadcast_shapes gives them.
    std::vector<py::ssize_t> shape;
    // Starts at 1, so a 0-d shape (all inputs scalars) holds one case. Any extent of 0 makes the
    // count 0, and nothing is solved.
    std::size_t count = 1;
};

// An array's elements as the workers read them without the GIL: the element of case k
// (cases numbered in C order over the broadcast shape) lies at `data` plus the offsets of
// its coordinates, or at `data` + k * itemsize when the view is C-contiguous.
struct Strided {
    py::object view; // the broadcast view, kept while the workers read it
    // Points at the element whose coordinates are all 0.
    const char* data = nullptr;
    // One stride in bytes per axis of the broadcast shape. An axis the input lacks, or stretches
    // from extent 1, has stride 0.
    std::vector<py::ssize_t> strides;
    py::ssize_t itemsize = 0;
    // Set by strided when the strides are those of a C-ordered array of this shape, so k times the
    // itemsize is case k's offset.
    bool contiguous = false;
    bool single = false; // every case reads the one element at `data`

    const char* at(std::size_t k, const Cases& cases) const
    {
        if (single)
            return data;
        if (contiguous)
            return data + static_cast<py::ssize_t>(k) * itemsize;
        py::ssize_t offset = 0;
        // Peels k into coordinates from the last axis, which varies fastest in C order. For shape
        // (3, 4) with strides (0, 8), a float64 (4,) broadcast down, k = 6 gives 6 % 4 = 2 and
        // offset 16. Then k = 1 gives 1 % 3 = 1 times stride 0, so case 6 reads element 2.
        for (std::size_t d = cases.shape.size(); d-- > 0;) {
            const auto extent = static_cast<std::size_t>(cases.shape[d]);
            offset += static_cast<py::ssize_t>(k % extent) * strides[d];
            k /= extent;
        }
        return data + offset;
    }
};

// numpy's calls take the shape as a tuple of Python ints.
py::tuple shapeTuple(const std::vector<py::ssize_t>& shape)
{
    py::tuple tuple(shape.size());
    for (std::size_t d = 0; d < shape.size(); ++d)
        tuple[d] = py::int_(shape[d]);
    return tuple;
}

Strided strided(const py::array& array, const Cases& cases)
{
    // numpy.broadcast_to makes a read-only view without copying, stretching axes by stride 0. It
    // raises if the array does not broadcast to the shape.
    const py::module_ np = py::module_::import("numpy");
    const py::array view = np.attr("broadcast_to")(array, shapeTuple(cases.shape));
    Strided s;
    // The Strided holds the view, so the buffer `data` points into stays alive while the workers
    // read it, even after the caller's arrays are gone.
    s.view = view;
    s.data = static_cast<const char*>(view.data());
    s.itemsize = view.itemsize();
    s.strides.assign(view.strides(), view.strides() + view.ndim());
    // All strides 0 means one element serves every case, e.g. a Python scalar broadcast to
    // (1000,). An empty stride list, for a 0-d shape, also counts.
    s.single = std::all_of(s.strides.begin(), s.strides.end(), [](auto x) { return x == 0; });
    py::ssize_t expected = s.itemsize;
    s.contiguous = true;
    // Walks from the last axis, comparing each stride with the one a C-contiguous array would have
    // there. Float64 of shape (3, 4) expects 8 then 32, and its strides (32, 8) match. A (4,)
    // input stretched to (3, 4) has strides (0, 8) and fails at the first axis. Axes of extent 1
    // are passed over, since only coordinate 0 is ever used on them.
    for (std::size_t d = cases.shape.size(); d-- > 0;) {
        if (cases.shape[d] != 1 && s.strides[d] != expected)
            s.contiguous = false;
        expected *= cases.shape[d];
    }
    return s;
}

// One input of solve_many: numbers of one type, or texts by their element's number; and
// where values are missing (masked, pd.NA), which read as an empty entry.
struct Input {
    // How the workers read each element: Double and Float as float64 and float32, Int and UInt as
    // 64-bit integers, and Text as an intp index into `texts`.
    enum class Kind { Double, Float, Int, UInt, Text };
    Kind kind = Kind::Double;
    Strided values;
    // Only the index array is broadcast, so a text element repeated over a million cases is stored
    // once.
    std::vector<std::string> texts; // Text: each element's text; `values` holds their numbers
    // A bool view broadcast like the values. A nonzero byte at a case overrides whatever `values`
    // holds there.
    std::optional<Strided> missing; // bool, true where the value is missing
};

// An input before broadcasting: its elements as one of the types the workers read.
struct Given {
    Input::Kind kind = Input::Kind::Double;
    py::array values;
    std::vector<std::string> texts;
    // Present only for numpy masked arrays and pandas extension arrays.
    std::optional<py::array> missing;
};

// A value that stands for no value at all: None, pandas' NA and NaT, numpy's masked.
bool isMissing(py::handle value)
{
    if (value.is_none())
        return true;
    const std::string name = typeName(value);
    return name == "NAType" || name == "NaTType" || name == "MaskedConstant";
}

// Three routes. A numpy masked array gives its mask and its data. A pandas object whose dtype is
// not a numpy dtype gives isna() as the mask, and to_numpy() with a placeholder where NA was.
// Anything else, a Series of numpy dtype included, goes through numpy.asarray, where NaN stays a
// value.
Given givenInput(const py::object& value, std::string_view name)
{
    const py::module_ np = py::module_::import("numpy");
    Given given;
    py::object array;
    if (py::isinstance(value, np.attr("ma").attr("MaskedArray"))) {
        // getmaskarray gives a full-shape bool array even where the mask is nomask, so the mask
        // always matches the data element for element.
        given.missing = py::array(np.attr("ma").attr("getmaskarray")(value));
        array = np.attr("asarray")(value.attr("data"));
    } else if (py::hasattr(value, "dtype") && py::hasattr(value, "isna")
               && !py::isinstance(value.attr("dtype"), np.attr("dtype"))) {
        // A pandas extension dtype (Float64, Int64, string, ...): its NA kept as a mask.
        given.missing = py::array(np.attr("asarray")(value.attr("isna")(), "dtype"_a = "bool"));
        // The placeholders 0.0, 0 and None stand only where the mask is true. entriesAt and
        // elementAt test the mask before reading a value, so a placeholder is never read.
        const std::string kind = py::str(value.attr("dtype").attr("kind"));
        if (kind == "f")
            array = value.attr("to_numpy")("dtype"_a = "float64", "na_value"_a = 0.0);
        else if (kind == "i")
            array = value.attr("to_numpy")("dtype"_a = "int64", "na_value"_a = 0);
        else if (kind == "u")
            array = value.attr("to_numpy")("dtype"_a = "uint64", "na_value"_a = 0);
        else if (kind == "b")
            throw py::type_error(std::string(name) + " holds truth values, not numbers or texts");
        else
            array = value.attr("to_numpy")("dtype"_a = "object", "na_value"_a = py::none());
    } else {
        array = np.attr("asarray")(value);
    }
    const py::array a = array;
    // numpy's one-letter dtype kind: f float, i signed integer, u unsigned, U str, S bytes, O
    // object, b bool.
    const char kind = a.dtype().kind();
    // numpy.asarray copies only when the dtype differs, so an input already of the target type is
    // used in place.
    const auto as = [&](const char* type) {
        return py::array(np.attr("asarray")(a, "dtype"_a = type));
    };
    switch (kind) {
    case 'f': {
        // float64 and float32 are read where they lie, in this machine's byte order.
        const bool readable = (a.itemsize() == 4 || a.itemsize() == 8)
                              && a.dtype().attr("isnative").cast<bool>();
        given.kind = readable && a.itemsize() == 4 ? Input::Kind::Float : Input::Kind::Double;
        // Half precision, long double and byte-swapped floats are not read where they lie but
        // converted to native float64; e.g. a float16 array becomes float64 holding the same
        // values.
        given.values = readable ? a : as("float64");
        break;
    }
    // Every signed width from int8 to int64 is widened to native int64, so the workers read one
    // layout.
    case 'i':
        given.kind = Input::Kind::Int;
        given.values = as("int64");
        break;
    case 'u':
        given.kind = Input::Kind::UInt;
        given.values = as("uint64");
        break;
    // Text, bytes and object arrays. Each element is turned into its entry text once, here, while
    // the GIL is held; an object array's numbers go through entryText like any other value.
    case 'U':
    case 'S':
    case 'O': {
        given.kind = Input::Kind::Text;
        // tolist yields plain Python objects in C order, so texts[j] is the j-th element in that
        // order.
        const py::list elements = a.attr("ravel")().attr("tolist")();
        given.texts.reserve(elements.size());
        for (py::handle element : elements)
            given.texts.push_back(isMissing(element) ? std::string() : entryText(element, name));
        // The values become their own flat positions in the input's shape; a (2, 2) text array
        // gives [[0, 1], [2, 3]]. Whatever broadcasting does, each case then reads the index of
        // its text.
        given.values = np.attr("arange")(a.size(), "dtype"_a = "intp")
                           .attr("reshape")(a.attr("shape"));
        break;
    }
    // Truth values are refused in arrays, as entryText refuses them as scalars.
    case 'b': throw py::type_error(std::string(name) + " holds truth values, not numbers or texts");
    // Any other kind, such as complex or datetime, is refused with its dtype named.
    default:
        throw py::type_error(std::string(name) + " must hold numbers or texts, not "
                             + py::str(a.dtype()).cast<std::string>());
    }
    return given;
}

struct Inputs {
    // ambient, emissivity and inside in that order, all broadcast to `cases`.
    std::array<Input, 3> entries;
    Cases cases;
};

// An input that cannot be read raises before the shapes are compared. Shapes that do not
// broadcast, such as (3,) with (4,), make numpy raise ValueError. Either way nothing is solved.
Inputs readInputs(const py::object& ambient, const py::object& emissivity, const py::object& inside)
{
    const py::module_ np = py::module_::import("numpy");
    // A braced list evaluates left to right, so the first unreadable input in argument order is
    // the one reported.
    std::array<Given, 3> given{givenInput(ambient, text::inputColumns[0]),
                               givenInput(emissivity, text::inputColumns[1]),
                               givenInput(inside, text::inputColumns[2])};
    const py::tuple shape = np.attr("broadcast_shapes")(given[0].values.attr("shape"),
                                                        given[1].values.attr("shape"),
                                                        given[2].values.attr("shape"));
    Inputs inputs;
    // E.g. shapes (3, 1), (4,) and () give (3, 4) and a count of 12.
    for (py::handle extent : shape) {
        inputs.cases.shape.push_back(extent.cast<py::ssize_t>());
        inputs.cases.count *= extent.cast<std::size_t>();
    }
    for (std::size_t i = 0; i < 3; ++i) {
        Input& input = inputs.entries[i];
        input.kind = given[i].kind;
        // Strided's reference to the broadcast view keeps each input's buffer alive after `given`
        // is gone.
        input.values = strided(given[i].values, inputs.cases);
        input.texts = std::move(given[i].texts);
        if (given[i].missing)
            input.missing = strided(*given[i].missing, inputs.cases);
    }
    return inputs;
}

// A double whose shortest text the window reads back as the double itself: any finite one
// but the subnormals, which a text may read as a zero.
bool readsAsItself(double x)
{
    // Infinities and NaN fail too, so they are written out as text and left to the entry reader,
    // for which they are not finite.
    const int kind = std::fpclassify(x);
    return kind == FP_NORMAL || kind == FP_ZERO;
}

// Case k's entries: their numbers, or their texts where an entry is a text or is missing.
struct Entries {
    // The numbers read, meaningful only where isText is false.
    std::array<double, 3> numbers{};
    // Views into Input::texts, or empty for a missing value. They stay valid for as long as the
    // Inputs do.
    std::array<std::string_view, 3> texts;
    std::array<bool, 3> isText{};
    bool direct = true; // numbers only, each read as itself: no text to read
};

// Reads case k of each input as its Kind says. It only reads `inputs`, so workers can call it at
// once on the same Inputs.
Entries entriesAt(const Inputs& inputs, std::size_t k)
{
    Entries entries;
    for (std::size_t i = 0; i < 3; ++i) {
        const Input& input = inputs.entries[i];
        // The mask is tested first, since the value at a masked place is only a placeholder. The
        // empty text left in `texts` is the empty entry, which has no answer.
        if (input.missing && *input.missing->at(k, inputs.cases) != 0) {
            entries.isText[i] = true; // the empty entry
            entries.direct = false;
            continue;
        }
        const char* p = input.values.at(k, inputs.cases);
        double& number = entries.numbers[i];
        switch (input.kind) {
        // memcpy rather than a cast, since a strided element need not be aligned for its type.
        case Input::Kind::Double: std::memcpy(&number, p, sizeof(double)); break;
        case Input::Kind::Float: {
            float x = 0;
            std::memcpy(&x, p, sizeof x);
            number = x;
            break;
        }
        case Input::Kind::Int: {
            std::int64_t n = 0;
            std::memcpy(&n, p, sizeof n);
            number = static_cast<double>(n); // rounded as reading its digits rounds
            break;
        }
        case Input::Kind::UInt: {
            std::uint64_t n = 0;
            std::memcpy(&n, p, sizeof n);
            // Above 2^53 not every integer has a double, so 9007199254740993 becomes
            // 9007199254740992.
            number = static_cast<double>(n);
            break;
        }
        case Input::Kind::Text: {
            py::ssize_t j = 0;
            std::memcpy(&j, p, sizeof j);
            // The stored number j is the element's place among the flattened texts.
            entries.texts[i] = input.texts[static_cast<std::size_t>(j)];
            entries.isText[i] = true;
            break;
        }
        }
        // One text, or one number that would not read back as itself, sends the whole case through
        // texts.
        entries.direct = entries.direct && !entries.isText[i] && readsAsItself(number);
    }
    return entries;
}

model::WallInputs wallInputs(const Entries& entries)
{
    return {entries.numbers[0], entries.numbers[1], entries.numbers[2]};
}

// Case k as the window would solve the entries' texts: numbers that read as themselves go
// straight to the model; a text, a missing value or any other number through its text.
model::SolvedCase solveEntries(Entries entries)
{
    if (entries.direct)
        return model::solveCase(wallInputs(entries));
    char buffers[3][32];
    for (std::size_t i = 0; i < 3; ++i)
        if (!entries.isText[i]) {
            // to_chars without a format gives the shortest digits, as shortestText does, so a
            // float in an array makes the same case solve() makes of it; e.g. the subnormal 1e-310
            // becomes "1e-310".
            const auto end =
                std::to_chars(buffers[i], buffers[i] + sizeof buffers[i], entries.numbers[i]).ptr;
            entries.texts[i] = std::string_view(buffers[i],
                                                static_cast<std::size_t>(end - buffers[i]));
        }
    return model::solveCase(entries.texts[0], entries.texts[1], entries.texts[2]);
}

// Where the workers write a run of cases: figures into arrays, sentences only if asked.
struct Columns {
    // Each pointer starts a numpy array of the block's count cases, written at index `row`. Runs
    // that hold different rows never write the same element.
    std::array<double*, 3> inputs{};
    std::array<double*, resultCount> values{};
    std::int32_t* passes = nullptr;
    std::array<double*, checkCount> checks{};
    std::int32_t* reason = nullptr;
    // Sized to the block's count only when wording is asked for; writeCase tests empty() to know
    // whether to word anything.
    std::vector<std::string> notices; // per case, when asked for
    std::vector<std::string> errors;  // per case, when asked for
};

// Gives every column a value at `row` for every case, so the arrays np.empty made hold nothing
// unwritten once the block is solved.
void writeCase(const model::SolvedCase& solved, Columns& out, std::size_t row)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const std::array<double, 3> read{solved.inputs.Tinf, solved.inputs.Emi, solved.inputs.Tin};
    // NaN where the entries could not be read, e.g. an empty or unreadable text. Entries that were
    // read are given even when the case has no answer.
    for (std::size_t i = 0; i < 3; ++i)
        out.inputs[i][row] = solved.entriesRead ? read[i] : nan;
    for (std::size_t i = 0; i < checkCount; ++i)
        out.checks[i][row] = checkValue(text::checkFields[i].quantity, solved).value_or(nan);
    if (solved.solved()) {
        for (std::size_t i = 0; i < resultCount; ++i)
            out.values[i][row] = shownDouble(
                text::shownValue(text::resultFields[i].quantity, *solved.solution, *solved.flows));
        out.passes[row] = solved.solution->passes;
        // -1 is no AbortReason number, so `reason == -1` selects the solved cases and `reason >=
        // 0` the others.
        out.reason[row] = noReason;
        if (!out.notices.empty())
            out.notices[row] = text::noticeLine(solved);
    } else {
        for (double* column : out.values)
            column[row] = nan;
        out.passes[row] = 0;
        // The model's own enum value, the same number the AbortReason IntEnum gives that member.
        out.reason[row] = static_cast<std::int32_t>(solved.abort->reason());
        if (!out.errors.empty())
            out.errors[row] = text::failureLine(solved);
    }
}

// The thread that waits on the workers, started as the pool starts its helpers; where it
// cannot be, the GIL is taken back and the pool's sentence raised as RuntimeError.
std::jthread startDriver(PyThreadState* state, std::function<void()> work)
{
    // The caller has already released the GIL. If the thread cannot start, the saved thread state
    // is restored before the throw, because pybind11 needs the GIL to turn the exception into
    // RuntimeError.
    try {
        return studies::startThread(std::move(work));
    } catch (const std::system_error&) {
        PyEval_RestoreThread(state);
        throw std::runtime_error(
            std::string(studies::faultSentence(studies::ComputeFault::NoThread)));
    }
}

// How often the calling thread looks for a signal while the workers solve.
constexpr std::chrono::milliseconds signalCheck{20};

// `count` calls of `each(k)` on the program's pool of workers, without the GIL. The calling
// thread meanwhile takes the GIL back every 20 ms to let Python run its signal handlers:
// Ctrl-C stops the workers after the call each is on and raises KeyboardInterrupt.
template <typename Each>
void solveInPool(std::size_t count, int workers, const Each& each)
{
    // Shared with the workers. Its cancel flag is set below when a signal handler raises.
    studies::SweepProgress progress;
    // Written by the driver thread and read here only after join, so no lock guards it.
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable finishedChanged;
    // Guarded by `mutex`. The driver sets it last, after `failure`, so a woken waiter sees a
    // finished pool.
    bool finished = false;
    bool interrupted = false;
    // Releases the GIL for the whole wait. From here on, this thread calls Python only between the
    // explicit restore and save in the loop.
    PyThreadState* state = PyEval_SaveThread();
    // The driver runs the pool to its end and turns its result codes into exceptions kept in
    // `failure`. This thread meanwhile stays free to watch for signals.
    std::jthread driver = startDriver(state, [&] {
        try {
            const studies::ComputeFault fault = studies::solveInChunks(count, workers, progress,
                                                                       each);
            switch (fault) {
            case studies::ComputeFault::None: break;
            // pybind11 turns bad_alloc into MemoryError.
            case studies::ComputeFault::NoMemory: throw std::bad_alloc();
            case studies::ComputeFault::NoThread:
                throw std::runtime_error(std::string(studies::faultSentence(fault)));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Set under the lock and notified while it is held, so the waiting thread cannot miss the
        // change between its test and its wait.
        const std::lock_guard lock(mutex);
        finished = true;
        finishedChanged.notify_one();
    });
    for (;;) {
        {
            std::unique_lock lock(mutex);
            // True as soon as the pool has finished, false after 20 ms without. Only a timeout
            // lets the loop go on to look for signals.
            if (finishedChanged.wait_for(lock, signalCheck, [&] { return finished; }))
                break;
        }
        // The GIL is taken back only for the check. Python's signal handlers run on the main
        // thread and only with the GIL, so this gives them their chance.
        PyEval_RestoreThread(state);
        // Nonzero when a handler raised, e.g. KeyboardInterrupt from Ctrl-C. That exception stays
        // set in this thread's state and is raised after the join.
        interrupted = PyErr_CheckSignals() != 0;
        state = PyEval_SaveThread();
        if (interrupted) {
            // Asks the pool to stop, and the loop ends without waiting further; join below then
            // waits only for the calls already under way.
            progress.cancel = true;
            break;
        }
    }
    // Joined first, so no worker still writes into the arrays or reads the inputs once the caller
    // has them back.
    driver.join();
    // The GIL is back before either exception is raised, since error_already_set and pybind11's
    // translation both need it.
    PyEval_RestoreThread(state);
    if (interrupted)
        throw py::error_already_set();
    if (failure)
        std::rethrow_exception(failure);
}

// Cases `first` to `first + count` into rows 0 to `count` of `out`, on the pool.
void solveCases(const Inputs& inputs, Columns& out, std::size_t first, std::size_t count,
                int workers)
{
    // The cases go by runs of model::balanceLanes, whose balances are searched side by side
    // where all are numbers that read as themselves.
    constexpr std::size_t lanes = model::balanceLanes;
    // Run `run` covers rows from run*lanes up to, but not past, count. If balanceLanes were 4,
    // count 10 would give runs 0, 1 and 2, the last holding rows 8 and 9 only.
    const auto solveRun = [&](std::size_t run) {
        const std::size_t row = run * lanes;
        std::array<Entries, lanes> entries;
        // A short last run is never direct, since model::solveCases takes a full array of lanes.
        bool direct = row + lanes <= count;
        for (std::size_t i = 0; i < lanes && row + i < count; ++i) {
            entries[i] = entriesAt(inputs, first + row + i);
            direct = direct && entries[i].direct;
        }
        if (direct) {
            std::array<model::WallInputs, lanes> walls;
            for (std::size_t i = 0; i < lanes; ++i)
                walls[i] = wallInputs(entries[i]);
            const std::array<model::SolvedCase, lanes> solved = model::solveCases(walls);
            for (std::size_t i = 0; i < lanes; ++i)
                writeCase(solved[i], out, row + i);
            return;
        }
        // Otherwise each case of the run is solved alone through solveEntries, which still takes
        // the direct path for a case that allows it.
        for (std::size_t i = 0; i < lanes && row + i < count; ++i)
            writeCase(solveEntries(entries[i]), out, row + i);
    };
    // The number of runs, rounded up: 10 cases in lanes of 4 give (10 + 3) / 4 = 3.
    solveInPool((count + lanes - 1) / lanes, workers, solveRun);
}

// An object array of str from one sentence per case; the empty ones share one "".
py::array sentenceArray(const std::vector<std::string>& sentences, const py::object& shape)
{
    const py::module_ np = py::module_::import("numpy");
    // numpy.full fills every cell with the same "" object, which stays in place for cases whose
    // sentence is empty.
    py::array array = np.attr("full")(shape, "", "dtype"_a = "object");
    // An object array's cells are PyObject pointers. The fresh C-contiguous array lays them out in
    // C order, so cell k is case k.
    auto** cells = static_cast<PyObject**>(array.mutable_data());
    for (std::size_t k = 0; k < sentences.size(); ++k) {
        if (sentences[k].empty())
            continue;
        // "replace" puts U+FFFD in place of any invalid UTF-8 byte instead of failing the whole
        // array.
        PyObject* s = PyUnicode_DecodeUTF8(sentences[k].data(),
                                           static_cast<Py_ssize_t>(sentences[k].size()), "replace");
        if (s == nullptr)
            throw py::error_already_set();
        // Py_SETREF drops the cell's reference to the shared "" and stores the new str, whose one
        // reference the array now owns.
        Py_SETREF(cells[k], s);
    }
    return array;
}

// 0 means std::thread::hardware_concurrency, which may report 0 when it cannot tell, hence at
// least 1. Other counts are capped, so workers=5000 runs 1024.
int workerCount(long workers)
{
    if (workers < 0)
        throw py::value_error("workers must be 0 (one per core) or more, not "
                              + std::to_string(workers));
    if (workers == 0)
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(std::min<long>(workers, 1024));
}

// Which sentence columns to word: all of them for texts=True, or those `fields` names.
struct Wording {
    bool notice = false;
    bool error = false;
};

// fields can only add columns. texts=True words both whatever fields names, while texts=False with
// fields=["error"] words only the error column.
Wording wordingOf(bool texts, const py::object& fields)
{
    Wording wording{texts, texts};
    if (fields.is_none())
        return wording;
    // A str is refused because iterating it would give its letters, each then refused as no column
    // name.
    if (py::isinstance<py::str>(fields))
        throw py::type_error("fields must be a list of column names, not a str");
    for (py::handle field : fields) {
        const std::string name = py::str(field);
        const auto column = std::find_if(rows::columns.begin(), rows::columns.end(),
                                         [&](const rows::Column& c) { return c.name == name; });
        // Only the two sentence columns may be named. Any other name, a real column or not, raises
        // ValueError naming both.
        if (column == rows::columns.end() || !rows::holdsSentences(*column))
            throw py::value_error("fields names the columns to word, \""
                                  + std::string(text::noticeColumn) + "\" and \""
                                  + std::string(text::errorColumn) + "\"; the others are always "
                                  + "numbers: not \"" + name + "\"");
        (column->kind == rows::ColumnKind::Notice ? wording.notice : wording.error) = true;
    }
    return wording;
}

// Cases `first` to `first + count`, solved: the batch's columns in its order, then the
// reason; each array of `shape`.
py::dict solveBlock(const Inputs& inputs, std::size_t first, std::size_t count,
                    const py::object& shape, int workers, Wording wording)
{
    const py::module_ np = py::module_::import("numpy");
    // np.empty leaves memory unset. writeCase writes every cell of every row, so each element has
    // a value once solveCases returns.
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
    if (wording.notice)
        out.notices.resize(count);
    if (wording.error)
        out.errors.resize(count);
    // Solves in the pool without the GIL. The arrays stay referenced by this frame throughout, so
    // the pointers in `out` stay valid.
    solveCases(inputs, out, first, count, workers);

    // A dict keeps insertion order, so the keys follow rows::columns, with `reason` after them.
    py::dict columns;
    for (const rows::Column& column : rows::columns) {
        const py::str name(std::string(column.name));
        switch (column.kind) {
        // column.index picks the input, result or check array at the same place in its list.
        case rows::ColumnKind::Input: columns[name] = inputColumns[column.index]; break;
        case rows::ColumnKind::Result: columns[name] = valueColumns[column.index]; break;
        case rows::ColumnKind::Passes: columns[name] = passes; break;
        case rows::ColumnKind::Check: columns[name] = checkColumns[column.index]; break;
        case rows::ColumnKind::Notice:
            if (wording.notice)
                columns[name] = sentenceArray(out.notices, shape);
            break;
        case rows::ColumnKind::Error:
            if (wording.error)
                columns[name] = sentenceArray(out.errors, shape);
            break;
        }
    }
    columns["reason"] = reason;
    return columns;
}

// The worker count and `fields` are checked before the inputs are read, so a bad option raises
// before any array is converted.
py::dict solveMany(const py::object& ambient, const py::object& emissivity,
                   const py::object& inside, long workers, bool texts, const py::object& fields)
{
    const int threads = workerCount(workers);
    const Wording wording = wordingOf(texts, fields);
    const Inputs inputs = readInputs(ambient, emissivity, inside);
    // The arrays come back in the broadcast shape itself, e.g. (3, 4), unlike solve_iter's flat
    // chunks.
    return solveBlock(inputs, 0, inputs.cases.count, shapeTuple(inputs.cases.shape), threads,
                      wording);
}

// solve_iter's iterator: the inputs read once, then one block of cases per step.
class CaseChunks {
public:
    // Owns the Inputs, and through their Strided views the broadcast inputs, for the iterator's
    // whole life; nothing is read again between steps.
    CaseChunks(Inputs inputs, std::size_t chunk, int workers, Wording wording)
        : inputs_(std::move(inputs)), chunk_(chunk), workers_(workers), wording_(wording)
    {
    }

    py::dict next()
    {
        // Once every case is given, each further call raises StopIteration. With no cases at all,
        // the first call does.
        if (next_ >= inputs_.cases.count)
            throw py::stop_iteration();
        // E.g. 250 cases in chunks of 100 give blocks of 100, 100 and 50.
        const std::size_t count = std::min(chunk_, inputs_.cases.count - next_);
        // Each block is one-dimensional, shape (count,), whatever the broadcast shape. The cases
        // go on in C order across blocks.
        py::dict block = solveBlock(inputs_, next_, count, py::make_tuple(count), workers_,
                                    wording_);
        // Moved only after the block is solved, so a block that raises, e.g. on Ctrl-C, is solved
        // again by the next call.
        next_ += count;
        return block;
    }

private:
    Inputs inputs_;
    std::size_t chunk_;
    int workers_;
    Wording wording_;
    // The first case of the next block.
    std::size_t next_ = 0;
};

// Everything, the inputs included, is read and checked at the call, so errors raise from
// solve_iter() itself rather than at the first next().
CaseChunks solveIter(const py::object& ambient, const py::object& emissivity,
                     const py::object& inside, long chunk, long workers, bool texts,
                     const py::object& fields)
{
    if (chunk < 1)
        throw py::value_error("chunk must be 1 or more cases, not " + std::to_string(chunk));
    const int threads = workerCount(workers);
    const Wording wording = wordingOf(texts, fields);
    return CaseChunks(readInputs(ambient, emissivity, inside), static_cast<std::size_t>(chunk),
                      threads, wording);
}

// Only a failed import is reworded; ModuleNotFoundError is an ImportError subclass and matches
// too. raise_from chains the original as __cause__ of the new ImportError. Any other error from
// importing pandas passes as it is.
py::module_ importPandas()
{
    try {
        return py::module_::import("pandas");
    } catch (py::error_already_set& missing) {
        if (!missing.matches(PyExc_ImportError))
            throw;
        py::raise_from(missing, PyExc_ImportError,
                       "wallheat.table needs pandas (on Debian: apt-get install python3-pandas); "
                       "wallheat.solve_many gives the same columns as numpy arrays");
        // raise_from leaves the new error set, and error_already_set carries it out to Python.
        throw py::error_already_set();
    }
}

// The index of the pandas Series among the inputs, which must agree; None without one.
py::object givenIndex(const py::module_& pandas, const std::array<py::object, 3>& inputs)
{
    py::object index = py::none();
    for (std::size_t i = 0; i < 3; ++i) {
        if (!py::isinstance(inputs[i], pandas.attr("Series")))
            continue;
        const py::object own = inputs[i].attr("index");
        // The first Series' index is the one kept. Every later Series must hold the same labels in
        // the same order, which Index.equals tests without regard to the index's name.
        if (index.is_none())
            index = own;
        else if (!index.attr("equals")(own).cast<bool>())
            throw py::value_error("the Series given as " + std::string(text::inputColumns[i])
                                  + " has an index of its own: align the inputs first");
    }
    return index;
}

// The index is checked before anything is solved, so misaligned Series raise first.
py::object table(const py::object& ambient, const py::object& emissivity, const py::object& inside,
                 long workers, bool texts, const py::object& fields)
{
    const py::module_ pandas = importPandas();
    py::object index = givenIndex(pandas, {ambient, emissivity, inside});
    py::dict flat;
    std::size_t rows = 0;
    for (auto [name, column] : solveMany(ambient, emissivity, inside, workers, texts, fields)) {
        // ravel flattens in C order, the order of the cases, so a (3, 4) result gives 12 rows.
        flat[name] = column.attr("ravel")();
        // Every column holds the same number of cases, so the last one's length is the row count.
        rows = py::len(flat[name]);
    }
    // E.g. a Series of 3 with an input of shape (2, 1) broadcasts to (2, 3), giving 6 rows, so the
    // frame gets pandas' default index.
    if (!index.is_none() && py::len(index) != rows)
        index = py::none(); // broadcast beyond the Series: the rows are no longer its rows
    return pandas.attr("DataFrame")(flat, "index"_a = index);
}

// The answer where the wall's energy balance closes: every case through
// model::solveBalanceCase, every figure and sentence from src/text, as `--answer balance`.

// Why a case has no balance answer, as the module numbers it.
enum class BalanceReason {
    // The values, 0 to 6 in this order, are the BalanceReason IntEnum's and the int32 `reason`
    // column's. A reason added here needs a name in balanceReasonName, or the enum's count stops
    // short of it.
    EntryNotANumber,
    EntryNotFinite,
    FigureRefused,
    AirAtOrBelowZeroK,
    InsideAtOrBelowZeroK,
    NoClosing,
    Unevaluable,
};

constexpr std::string_view balanceReasonName(BalanceReason reason)
{
    switch (reason) {
    case BalanceReason::EntryNotANumber: return "EntryNotANumber";
    case BalanceReason::EntryNotFinite: return "EntryNotFinite";
    case BalanceReason::FigureRefused: return "FigureRefused";
    case BalanceReason::AirAtOrBelowZeroK: return "AirAtOrBelowZeroK";
    case BalanceReason::InsideAtOrBelowZeroK: return "InsideAtOrBelowZeroK";
    case BalanceReason::NoClosing: return "NoClosing";
    case BalanceReason::Unevaluable: return "Unevaluable";
    }
    return {};
}

// Stops at the first number without a name: 7 here, one past Unevaluable.
constexpr int balanceReasonCount = [] {
    int n = 0;
    while (!balanceReasonName(static_cast<BalanceReason>(n)).empty())
        ++n;
    return n;
}();

// Every entry refusal other than EntryNotFinite counts as EntryNotANumber, the balance answer
// having only these two reasons for entries.
BalanceReason entryReason(const model::SolveAbort& abort)
{
    return abort.reason() == AbortReason::EntryNotFinite ? BalanceReason::EntryNotFinite
                                                         : BalanceReason::EntryNotANumber;
}

// The reason of a case without an answer.
BalanceReason balanceReasonOf(const model::BalanceCase& solved)
{
    // An entry refusal is reported before any figure or balance cause.
    if (solved.entryFault)
        return entryReason(*solved.entryFault);
    // An outcome that names a refused figure, or one that holds no balance cause at all, counts as
    // FigureRefused.
    if (solved.outcome.figure || !solved.outcome.fault)
        return BalanceReason::FigureRefused;
    switch (*solved.outcome.fault) {
    case model::BalanceFault::AirAtOrBelowZeroK: return BalanceReason::AirAtOrBelowZeroK;
    case model::BalanceFault::InsideAtOrBelowZeroK: return BalanceReason::InsideAtOrBelowZeroK;
    case model::BalanceFault::NoClosing: return BalanceReason::NoClosing;
    case model::BalanceFault::Unevaluable: return BalanceReason::Unevaluable;
    }
    // Reached only if the balance cause holds a value that no case above names.
    return BalanceReason::FigureRefused;
}

constexpr std::size_t figureCount = text::figureFields.size();

// The balance answer's Python objects, made at import and kept as `objects` are.
struct BalanceObjects {
    // The BalanceReason IntEnum, referenced for the module's life.
    PyObject* reasonEnum = nullptr;
    // The BalanceAbort exception class, a ValueError subclass.
    PyObject* abort = nullptr;
};
BalanceObjects balanceObjects;

// The wall's figures as the keyword arguments give them: each one's value, None where not
// given, and the layers that stand for R.
struct FigureArgs {
    // Indexed as text::figureFields. A value is None both where the keyword was not given and
    // where it was given as None.
    std::array<py::object, figureCount> values;
    py::object layers = py::none();

    // So figure=None means the wall's own value, the same as not giving the figure.
    bool given(std::size_t i) const { return !values[i].is_none(); }
};

// Declared ahead because baseWall raises through it before its definition further down.
[[noreturn]] void raiseBalanceAbort(BalanceReason reason, const std::string& message);

// The keyword arguments after the inputs: `answer` and the figures by their names. True for
// the balance answer; figures given to the classic one are refused, as --wall is.
bool readAnswer(const std::string& answer, const py::kwargs& given, FigureArgs& figures,
                std::string_view function)
{
    // Reset first, so a FigureArgs keeps nothing from an earlier call. Every keyword must then be
    // a figure's column name or layersName, else TypeError worded as Python's own. `answer` is
    // checked only after that, so an unknown keyword raises before an unknown answer.
    for (std::size_t i = 0; i < figureCount; ++i)
        figures.values[i] = py::none();
    for (auto [key, value] : given) {
        const std::string name = py::str(key);
        const auto field = std::find_if(text::figureFields.begin(), text::figureFields.end(),
                                        [&](const text::FigureField& f) {
                                            return f.column == name;
                                        });
        if (field != text::figureFields.end())
            figures.values[static_cast<std::size_t>(field - text::figureFields.begin())] =
                py::reinterpret_borrow<py::object>(value);
        else if (name == text::layersName)
            figures.layers = py::reinterpret_borrow<py::object>(value);
        else
            throw py::type_error(std::string(function) + "() got an unexpected keyword argument '"
                                 + name + "'");
    }
    if (answer == "balance")
        return true;
    // Any answer other than "balance" and "classic" is refused in the command line's wording.
    if (answer != "classic")
        throw py::value_error(text::unknownAnswerArgument(answer));
    // With the classic answer, layers or any figure given other than None is refused, naming
    // layers first, then the first such figure in figureFields' order.
    if (!figures.layers.is_none())
        throw py::value_error(text::figureWithoutBalance(text::layersName));
    for (std::size_t i = 0; i < figureCount; ++i)
        if (figures.given(i))
            throw py::value_error(text::figureWithoutBalance(text::figureFields[i].column));
    return false;
}

// The wall the figures start from: the classic one, its R the layers' when they are given.
// Layers that make no sense raise ValueError with the sentence that names them.
model::WallFigures baseWall(const FigureArgs& figures)
{
    // Without layers the wall keeps WallFigures' defaults; the caller sets the figures given by
    // name afterwards.
    model::WallFigures wall;
    if (figures.layers.is_none())
        return wall;
    // R and layers both give the resistance, so giving both is refused.
    if (figures.given(static_cast<std::size_t>(model::Figure::R)))
        raiseBalanceAbort(BalanceReason::FigureRefused, std::string(text::resistanceTwice));
    const py::object& layers = figures.layers;
    // raiseBalanceAbort never returns, so neither does `pairs`; each caller relies on that to stop
    // reading.
    const auto pairs = [] {
        raiseBalanceAbort(BalanceReason::FigureRefused, std::string(text::layersNeedPairs));
    };
    // The layers must be a non-empty sequence that is not itself a str or bytes, since iterating
    // those would give characters.
    if (py::isinstance<py::str>(layers) || py::isinstance<py::bytes>(layers)
        || !py::isinstance<py::sequence>(layers) || py::len(layers) == 0)
        pairs();
    std::vector<std::string> parts;
    for (py::handle layer : layers) {
        // Each layer must hold exactly two items, thickness then conductivity.
        if (py::isinstance<py::str>(layer) || py::isinstance<py::bytes>(layer)
            || !py::isinstance<py::sequence>(layer) || py::len(layer) != 2)
            pairs();
        // Read through entryText like the inputs, so (0.1, 0.72), ("0.1", "0.72") and
        // (numpy.float64(0.1), 0.72) give the same pair.
        for (py::handle part : layer)
            parts.push_back(entryText(part, text::layersName));
    }
    // The views point into `parts`, which does not change after this, so they stay valid through
    // readLayers.
    std::vector<std::array<std::string_view, 2>> texts;
    for (std::size_t i = 0; i < parts.size(); i += 2)
        texts.push_back({parts[i], parts[i + 1]});
    // E.g. [(0.1, 0.72), (0.1, 0.04)] gives resistances 0.1/0.72 ≈ 0.1389 and 0.1/0.04 = 2.5,
    // which add to R ≈ 2.6389 m²·K/W.
    const auto read = model::readLayers(texts);
    if (const auto* refused = std::get_if<model::LayerRefusal>(&read))
        raiseBalanceAbort(BalanceReason::FigureRefused, text::layerFailureSentence(*refused));
    // Read layers are finite and above 0; a sum too large for a double is refused as R.
    wall.R = model::layersResistance(std::get<std::vector<model::Layer>>(read))
                 .value_or(std::numeric_limits<double>::infinity());
    return wall;
}

// One case answered at the balance, as `--answer balance` rows give it.
struct BalanceResult {
    // Entries in `units`, converted back from the SI the model solved them in.
    std::array<double, 3> inputs{};
    // The wall in SI. The figure properties and the pickle convert it to `units` when read.
    model::WallFigures wall;
    std::array<double, resultCount> values{};
    std::array<std::string, resultCount> texts;
    // The Rayleigh number as shown, with its text in RaText.
    double Ra = 0;
    std::string RaText;
    // The correlation's name, as text::regimeName words it.
    std::string regime;
    std::vector<std::string> notices;
    model::UnitSystem units = model::UnitSystem::Si; // of every number above and below
    model::Tolerances tolerances{};                  // as given, in `units`
    std::optional<model::ToleranceAnswer> spread;    // in `units`, where tolerances were given
    // Whether the least and greatest over the box of tolerances were asked for.
    bool interval = false;
};

// Raises wallheat.BalanceAbort, a ValueError, for a case without a balance answer.
[[noreturn]] void raiseBalanceAbort(BalanceReason reason, const std::string& message)
{
    // Built as raiseAbort builds SolveAbort. The class's defaults keep `reason` and `message`
    // defined on any instance, even one made without them.
    py::object error = py::reinterpret_borrow<py::object>(balanceObjects.abort)(message);
    error.attr("reason") = py::reinterpret_borrow<py::object>(balanceObjects.reasonEnum)(
        static_cast<int>(reason));
    error.attr("message") = message;
    PyErr_SetObject(balanceObjects.abort, error.ptr());
    throw py::error_already_set();
}

// Needs an answered case, since it dereferences outcome.answer. The answer itself is in SI.
BalanceResult balanceResultOf(const model::BalanceCase& solved, const model::WallFigures& wall,
                              model::UnitSystem units = model::UnitSystem::Si)
{
    BalanceResult r;
    r.units = units;
    // Only the two temperatures convert; emissivity has no unit.
    const auto temperature = [units](double c) {
        return model::fromSi(model::Dimension::Temperature, units, c);
    };
    r.inputs = {temperature(solved.inputs.Tinf), solved.inputs.Emi, temperature(solved.inputs.Tin)};
    r.wall = wall;
    const model::BalanceAnswer& answer = *solved.outcome.answer;
    const auto exact = model::answerFigures(answer);
    for (std::size_t i = 0; i < resultCount; ++i) {
        // In SI as the answer shows it; in another system the exact value converted, then
        // rounded as the answer rounds its own, as the rows of --units do.
        const model::ShownNumber shown =
            units == model::UnitSystem::Si
                ? text::shownBalanceValue(text::resultFields[i].quantity, answer)
                : text::shownBalanceFigure(text::resultFields[i].quantity,
                                           model::fromSi(model::answerDimension(i), units,
                                                         exact[i]));
        r.values[i] = shownDouble(shown);
        model::appendShown(r.texts[i], shown);
    }
    // Ra has no unit, so it is shown the same in every system.
    const model::ShownNumber Ra = text::shownRayleigh(answer);
    r.Ra = shownDouble(Ra);
    model::appendShown(r.RaText, Ra);
    r.regime = text::regimeName(answer.regime);
    // Each notice the case meets becomes one sentence worded in `units`, in allBalanceNotices'
    // order.
    for (model::BalanceNotice notice : model::allBalanceNotices)
        if (model::applies(notice, solved)) {
            std::string sentence;
            text::appendBalanceNotice(sentence, notice, solved, units);
            r.notices.push_back(std::move(sentence));
        }
    return r;
}

// One case at the balance: its entries and figures read as `--solve ... --wall` reads them,
// every figure checked before the case is solved.
// What the tolerances of a solved case do to its answer, converted to the result's units.
void tolerateResult(BalanceResult& r, const model::BalanceCase& solved,
                    const model::WallFigures& wall, const model::Tolerances& tolerances,
                    bool interval)
{
    // The tolerances arrive in `units` and are converted to SI with the last argument true. The
    // uncertainty below is converted back with the same flag, while the values and their bounds go
    // without it.
    model::Tolerances si{};
    for (std::size_t j = 0; j < model::variedCount; ++j)
        si[j] = model::toSi(model::dimensionOf(model::allVaried[j]), r.units, tolerances[j], true);
    model::ToleranceAnswer spread;
    {
        // tolerate takes only C++ values, so the GIL is let go while it runs.
        py::gil_scoped_release released;
        spread = model::tolerate(solved.inputs, wall, *solved.outcome.answer, si, interval);
    }
    for (std::size_t k = 0; k < model::answerFigureCount; ++k) {
        model::FigureSpread& f = spread.figures[k];
        const model::Dimension dimension = model::answerDimension(k);
        f.value = model::fromSi(dimension, r.units, f.value);
        f.uncertainty = model::fromSi(dimension, r.units, f.uncertainty, true);
        f.least = model::fromSi(dimension, r.units, f.least);
        f.greatest = model::fromSi(dimension, r.units, f.greatest);
        // A derivative ∂figure/∂input is scaled by the figure's units per SI unit over the
        // input's. Where both are of one dimension the two factors cancel, e.g. ∂Ts_out/∂ambient
        // is the same number in every system.
        for (std::size_t j = 0; j < model::variedCount; ++j)
            f.derivative[j] *= model::perSiUnit(dimension, r.units)
                               / model::perSiUnit(model::dimensionOf(model::allVaried[j]), r.units);
    }
    std::string sentences;
    text::appendToleranceNotices(sentences, spread);
    // All the tolerance sentences make one notice, added only when there is any.
    if (!sentences.empty())
        r.notices.push_back(std::move(sentences));
    // The tolerances are kept as given, in `units`, for the `tolerance` property and the pickle.
    r.tolerances = tolerances;
    r.interval = interval;
    r.spread = spread;
}

// The tolerances of solve(tolerance=...), by name as --tolerance names them, in `units`.
model::Tolerances readTolerances(const py::object& given)
{
    // Only a dict is taken, so each tolerance is tied to an input's name.
    if (!py::isinstance<py::dict>(given))
        throw py::type_error("tolerance must be a dict of names and ± values");
    model::Tolerances tolerances{};
    for (auto [key, value] : py::reinterpret_borrow<py::dict>(given)) {
        const std::string name = py::str(key);
        const std::optional<model::Varied> varied = text::variedNamed(name);
        if (!varied)
            throw py::value_error(text::usage::unknownTolerance(name));
        // Each value is read as its Python str, e.g. 0.5 as "0.5", then by the entry reader, so
        // numbers and entry texts both work.
        const std::string read = py::str(value);
        const model::OrAbort<double> number = model::tryReadEntry(read);
        // !(x >= 0) refuses negatives and NaN alike. 0 is accepted and, like an input not named,
        // leaves that input out of derivatives and shares.
        if (!number.ok() || !(number.value() >= 0))
            throw py::value_error(
                text::usage::toleranceUnreadable(text::variedName(*varied), read));
        // Inputs not named keep 0.
        tolerances[static_cast<std::size_t>(*varied)] = number.value();
    }
    return tolerances;
}

model::UnitSystem readUnits(const py::object& units)
{
    // None is SI; anything else is looked up by its str among the unit systems' names, such as
    // "us".
    if (units.is_none())
        return model::UnitSystem::Si;
    const std::string name = py::str(units);
    const std::optional<model::UnitSystem> system = text::unitSystemNamed(name);
    if (!system)
        throw py::value_error(text::usage::unknownUnits(name));
    return *system;
}

// The steps run in this order: the entries to texts, the base wall, each figure given (read and
// converted to SI), the whole wall checked, and only then the entries read and the balance solved.
// So a figure refusal raises even where an entry is also unreadable.
BalanceResult solveBalance(const py::object& ambient, const py::object& emissivity,
                           const py::object& inside, const FigureArgs& figures,
                           model::UnitSystem units = model::UnitSystem::Si,
                           const std::optional<model::Tolerances>& tolerances = std::nullopt,
                           bool interval = false)
{
    const std::string a = entryText(ambient, "ambient");
    const std::string e = entryText(emissivity, "emissivity");
    const std::string i = entryText(inside, "inside");
    model::WallFigures wall = baseWall(figures);
    for (std::size_t f = 0; f < figureCount; ++f) {
        if (!figures.given(f))
            continue;
        const model::Figure figure = text::figureFields[f].figure;
        const model::OrAbort<double> read = model::tryReadEntry(
            entryText(figures.values[f], text::figureFields[f].column));
        // A figure whose text is no number raises FigureRefused, with the reader's reason in the
        // sentence.
        if (!read)
            raiseBalanceAbort(BalanceReason::FigureRefused,
                              text::figureTextSentence(figure, read.abort()));
        // Figures are given in `units` and stored in SI, converted by the dimension of the input
        // whose tolerance varies them.
        wall.set(figure,
                 model::toSi(model::dimensionOf(model::variedOf(figure)), units, read.value()));
    }
    // Checks the wall as a whole once every figure is set, reporting the first figure that makes
    // no sense.
    if (const auto refused = model::firstUnsound(wall))
        raiseBalanceAbort(BalanceReason::FigureRefused, text::figureFailureSentence(*refused));
    model::BalanceCase solved;
    // In SI the model reads the entry texts itself. In another system the entries are read here
    // first, so the two temperatures can be converted to SI before the balance.
    if (units == model::UnitSystem::Si) {
        py::gil_scoped_release released;
        solved = model::solveBalanceCase(a, e, i, wall);
    } else {
        const model::OrAbort<model::WallInputs> read = model::tryReadEntries(a, e, i);
        if (!read.ok()) {
            // An unreadable entry leaves the case unanswered with its entry refusal, which
            // balanceReasonOf reports first.
            solved.entryFault = read.abort();
        } else {
            solved.entriesRead = true;
            const model::WallInputs& given = read.value();
            solved.inputs = {model::toSi(model::Dimension::Temperature, units, given.Tinf),
                             given.Emi,
                             model::toSi(model::Dimension::Temperature, units, given.Tin)};
            // The release lasts to the end of this branch and covers only answerAtBalance.
            py::gil_scoped_release released;
            solved.outcome = model::answerAtBalance(solved.inputs, wall);
        }
    }
    // The sentence and the reason both come from the same BalanceCase.
    if (!solved.answered()) {
        std::string message;
        text::appendBalanceFailure(message, solved);
        raiseBalanceAbort(balanceReasonOf(solved), message);
    }
    BalanceResult result = balanceResultOf(solved, wall, units);
    // Tolerances are applied only to an answered case, once its result is built in `units`.
    if (tolerances)
        tolerateResult(result, solved, wall, *tolerances, interval);
    return result;
}

// The figures of the wall a result was answered for, as keyword arguments that give it again.
py::dict wallArguments(const model::WallFigures& wall)
{
    // Values here are in SI, and None where the wall leaves a figure unset; the pickle replaces
    // the set ones with their values in the result's units.
    py::dict arguments;
    for (const text::FigureField& field : text::figureFields)
        arguments[py::str(std::string(field.column))] = noneOr(wall.get(field.figure));
    return arguments;
}

py::object solveAnswer(const py::object& ambient, const py::object& emissivity,
                       const py::object& inside, const py::object& answer,
                       const py::object& tolerance, bool interval, const py::object& units,
                       const py::kwargs& given)
{
    // A tolerance or units imply the balance answer, as on the command line.
    const bool balanceOnly = !tolerance.is_none() || !units.is_none();
    // Without `answer`, units="us" alone gives "balance" and no option at all gives "classic". An
    // explicit answer="classic" together with units meets the refusal below.
    const std::string named = answer.is_none() ? (balanceOnly ? "balance" : "classic")
                                               : std::string(py::str(answer));
    FigureArgs figures;
    const bool balance = readAnswer(named, given, figures, "solve");
    if (!balance && !tolerance.is_none())
        throw py::value_error(std::string(text::toleranceWithClassicArgument));
    if (!balance && !units.is_none())
        throw py::value_error(std::string(text::unitsWithClassicArgument));
    // py::cast copies the Result into a new Python Result object.
    if (!balance)
        return py::cast(solve(ambient, emissivity, inside));
    // Units and tolerances are read only for the balance answer; the tolerances are numbers in
    // those units.
    const model::UnitSystem system = readUnits(units);
    std::optional<model::Tolerances> tolerances;
    if (!tolerance.is_none())
        tolerances = readTolerances(tolerance);
    return py::cast(
        solveBalance(ambient, emissivity, inside, figures, system, tolerances, interval));
}

// The inputs and the figures given as arrays, broadcast together.
struct BalanceInputs {
    // The three inputs, broadcast to `cases`.
    std::array<Input, 3> entries;
    // One array per figure given as an argument, broadcast with the inputs; empty for the others.
    std::array<std::optional<Input>, figureCount> figures;
    model::WallFigures wall; // the figures of the wall that no argument gives
    Cases cases;
};

// Layers are read first, so an unusable layers list raises before any array is read. Each figure
// given becomes one more array in the broadcast, after the three inputs.
BalanceInputs readBalanceInputs(const py::object& ambient, const py::object& emissivity,
                                const py::object& inside, const FigureArgs& figures)
{
    const py::module_ np = py::module_::import("numpy");
    BalanceInputs inputs;
    inputs.wall = baseWall(figures);
    std::vector<Given> given;
    given.push_back(givenInput(ambient, text::inputColumns[0]));
    given.push_back(givenInput(emissivity, text::inputColumns[1]));
    given.push_back(givenInput(inside, text::inputColumns[2]));
    // at[f] is figure f's place in `given`, used only where the figure is given.
    std::array<std::size_t, figureCount> at{};
    for (std::size_t f = 0; f < figureCount; ++f)
        if (figures.given(f)) {
            at[f] = given.size();
            given.push_back(givenInput(figures.values[f], text::figureFields[f].column));
        }
    py::list shapes;
    for (const Given& g : given)
        shapes.append(g.values.attr("shape"));
    // broadcast_shapes takes the shapes as separate arguments, hence the list is unpacked.
    const py::tuple shape = np.attr("broadcast_shapes")(*shapes);
    for (py::handle extent : shape) {
        inputs.cases.shape.push_back(extent.cast<py::ssize_t>());
        inputs.cases.count *= extent.cast<std::size_t>();
    }
    // The texts are moved out of the Given, which is not used again.
    const auto take = [&](Given& from) {
        Input input;
        input.kind = from.kind;
        input.values = strided(from.values, inputs.cases);
        input.texts = std::move(from.texts);
        if (from.missing)
            input.missing = strided(*from.missing, inputs.cases);
        return input;
    };
    for (std::size_t i = 0; i < 3; ++i)
        inputs.entries[i] = take(given[i]);
    for (std::size_t f = 0; f < figureCount; ++f)
        if (figures.given(f))
            inputs.figures[f] = take(given[at[f]]);
    return inputs;
}

// Case k's element of an input: a number, or (a missing value, a text, or a number that
// does not read as itself) its text in `text`, made in `buffer` for a number. True for a text.
bool elementAt(const Input& input, std::size_t k, const Cases& cases, double& number,
               std::string_view& text, char (&buffer)[32])
{
    // A missing element gives an empty view. The figure loop takes it as "keep the wall's value",
    // and the entries take it as the empty entry.
    if (input.missing && *input.missing->at(k, cases) != 0) {
        text = {};
        return true;
    }
    const char* p = input.values.at(k, cases);
    switch (input.kind) {
    case Input::Kind::Double: std::memcpy(&number, p, sizeof(double)); break;
    case Input::Kind::Float: {
        float x = 0;
        std::memcpy(&x, p, sizeof x);
        number = x;
        break;
    }
    case Input::Kind::Int: {
        std::int64_t n = 0;
        std::memcpy(&n, p, sizeof n);
        number = static_cast<double>(n);
        break;
    }
    case Input::Kind::UInt: {
        std::uint64_t n = 0;
        std::memcpy(&n, p, sizeof n);
        number = static_cast<double>(n);
        break;
    }
    case Input::Kind::Text: {
        py::ssize_t j = 0;
        std::memcpy(&j, p, sizeof j);
        text = input.texts[static_cast<std::size_t>(j)];
        return true;
    }
    }
    // A number that reads as itself needs no text. Others, such as a subnormal or an infinity, are
    // written into `buffer`, which must outlive every use of `text`.
    if (readsAsItself(number))
        return false;
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    text = std::string_view(buffer, static_cast<std::size_t>(end - buffer));
    return true;
}

// A case at the balance, or the figure whose text is no number.
struct BalanceAt {
    model::BalanceCase solved;
    // NaN for a figure not given, missing at this case, or unreadable.
    std::array<double, figureCount> figures{}; // as read; NaN where not
    // The first figure, in figureFields' order, whose text could not be read; only it is reported.
    std::optional<model::Figure> refusedFigure;
    // That figure's reading refusal, for the error sentence.
    std::optional<model::SolveAbort> refusedText;
};

// Case k as a `--batch --answer balance` row with the figures as columns solves it: each
// figure read first, then the entries, then the balance.
void solveBalanceAt(const BalanceInputs& inputs, std::size_t k, BalanceAt& out)
{
    // Fills `out` for case k: the figures as read, any refusal, and the solved case.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    char buffer[32];
    // A fresh copy per case, so one case's figures never carry over to the next case a worker
    // solves.
    model::WallFigures wall = inputs.wall;
    // Cleared so a reused BalanceAt keeps no refusal from an earlier case.
    out.refusedFigure.reset();
    out.refusedText.reset();
    for (std::size_t f = 0; f < figureCount; ++f) {
        out.figures[f] = nan;
        if (!inputs.figures[f])
            continue;
        double number = 0;
        std::string_view text;
        // `buffer` is shared by all the figures, since each figure's text is used before the next
        // one is read.
        const bool isText = elementAt(*inputs.figures[f], k, inputs.cases, number, text, buffer);
        if (isText && text.empty())
            continue; // a missing element keeps the figure, as a batch's empty field does
        if (isText) {
            const model::OrAbort<double> read = model::tryReadEntry(text);
            if (!read) {
                // Later unreadable figures are passed over, while the readable ones still have
                // their values recorded.
                if (!out.refusedFigure) {
                    out.refusedFigure = text::figureFields[f].figure;
                    out.refusedText = read.abort();
                }
                continue;
            }
            number = read.value();
        }
        // Only the reading is checked here; the value goes straight into the wall.
        out.figures[f] = number;
        wall.set(text::figureFields[f].figure, number);
    }
    std::array<double, 3> numbers{};
    std::array<std::string_view, 3> texts;
    std::array<bool, 3> isText{};
    char buffers[3][32];
    bool direct = true;
    for (std::size_t i = 0; i < 3; ++i) {
        isText[i] = elementAt(inputs.entries[i], k, inputs.cases, numbers[i], texts[i], buffers[i]);
        direct = direct && !isText[i];
    }
    const model::WallInputs read{numbers[0], numbers[1], numbers[2]};
    // All three entries are numbers that read as themselves and every figure was read, so the case
    // goes to the WallInputs overload with no text.
    if (direct && !out.refusedFigure) {
        out.solved = model::solveBalanceCase(read, wall);
        return;
    }
    // Otherwise the numbers are written as texts, so all three reach the text overload alike, as
    // solveEntries does for the classic answer.
    for (std::size_t i = 0; i < 3; ++i)
        if (!isText[i]) {
            const auto end = std::to_chars(buffers[i], buffers[i] + sizeof buffers[i], numbers[i])
                                 .ptr;
            texts[i] = std::string_view(buffers[i], static_cast<std::size_t>(end - buffers[i]));
        }
    if (!out.refusedFigure) {
        out.solved = model::solveBalanceCase(texts[0], texts[1], texts[2], wall);
        return;
    }
    // The figure's refusal is the case's; its entries are still given as read.
    out.solved = model::BalanceCase{};
    // The entries are still read, only to echo them in the input columns. An unreadable entry
    // leaves entriesRead false, and those columns NaN.
    if (const auto entries = model::tryReadEntries(texts[0], texts[1], texts[2])) {
        out.solved.inputs = entries.value();
        out.solved.entriesRead = true;
    }
}

// The regime's codes in the arrays the workers write: its name's index, or none.
constexpr std::int8_t noRegime = -1;

// Where the workers write a run of balance cases.
struct BalanceColumns {
    std::array<double*, 3> inputs{};
    std::array<double*, figureCount> figures{}; // null for a figure no argument gives
    std::array<double*, resultCount> values{};
    double* Ra = nullptr;
    // The answer's Correlation value per case, or noRegime. regimeArray turns the codes into names
    // after the pool.
    std::int8_t* regime = nullptr;
    std::int32_t* reason = nullptr;
    std::vector<std::string> notices; // per case, when asked for
    std::vector<std::string> errors;  // per case, when asked for
};

// Every column of the row is written on each path, since the block's arrays come from np.empty.
void writeBalanceCase(const BalanceAt& at, BalanceColumns& out, std::size_t row)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const model::BalanceCase& solved = at.solved;
    const std::array<double, 3> read{solved.inputs.Tinf, solved.inputs.Emi, solved.inputs.Tin};
    for (std::size_t i = 0; i < 3; ++i)
        out.inputs[i][row] = solved.entriesRead ? read[i] : nan;
    for (std::size_t f = 0; f < figureCount; ++f)
        if (out.figures[f] != nullptr)
            out.figures[f][row] = at.figures[f];
    if (solved.answered()) {
        const model::BalanceAnswer& answer = *solved.outcome.answer;
        for (std::size_t i = 0; i < resultCount; ++i)
            out.values[i][row] = shownDouble(
                text::shownBalanceValue(text::resultFields[i].quantity, answer));
        out.Ra[row] = shownDouble(text::shownRayleigh(answer));
        // The Correlation's value, used by regimeArray as an index into its three names.
        out.regime[row] = static_cast<std::int8_t>(answer.regime);
        out.reason[row] = noReason;
        if (!out.notices.empty())
            text::appendBalanceNoticeLine(out.notices[row], solved);
        return;
    }
    for (double* column : out.values)
        column[row] = nan;
    out.Ra[row] = nan;
    out.regime[row] = noRegime;
    // A figure refusal is tested first, since such a case holds no outcome for balanceReasonOf to
    // read.
    if (at.refusedFigure) {
        out.reason[row] = static_cast<std::int32_t>(BalanceReason::FigureRefused);
        if (!out.errors.empty())
            out.errors[row] = text::figureTextSentence(*at.refusedFigure, *at.refusedText);
        return;
    }
    // Otherwise the case's own reason, from its entries or its balance.
    out.reason[row] = static_cast<std::int32_t>(balanceReasonOf(solved));
    if (!out.errors.empty())
        text::appendBalanceFailure(out.errors[row], solved);
}

// The regime of each case as its name, "" for a case without an answer.
py::array regimeArray(const py::array& codes, const py::object& shape)
{
    const py::module_ np = py::module_::import("numpy");
    py::array array = np.attr("full")(shape, "", "dtype"_a = "object");
    auto** cells = static_cast<PyObject**>(array.mutable_data());
    const auto* code = static_cast<const std::int8_t*>(codes.data());
    // One str per regime, made once and shared by every cell with that regime. Indexed by the
    // Correlation value, so None, Laminar and Turbulent have to be 0, 1 and 2 in some order.
    std::array<py::str, 3> names;
    for (model::Correlation regime :
         {model::Correlation::None, model::Correlation::Laminar, model::Correlation::Turbulent})
        names[static_cast<std::size_t>(regime)] = py::str(std::string(text::regimeName(regime)));
    for (py::ssize_t k = 0; k < array.size(); ++k) {
        if (code[k] == noRegime)
            continue;
        PyObject* name = names[static_cast<std::size_t>(code[k])].ptr();
        // Py_SETREF takes over one reference, so one is added for each cell while `names` keeps
        // its own.
        Py_INCREF(name);
        Py_SETREF(cells[k], name);
    }
    return array;
}

// Balance cases `first` to `first + count`: the columns of `--answer balance` rows in their
// order (the figures given among them), then the reason; each array of `shape`.
py::dict solveBalanceBlock(const BalanceInputs& inputs, std::size_t first, std::size_t count,
                           const py::object& shape, int workers, Wording wording)
{
    // Figure columns are made only for the figures given. Unlike solveBlock, each pool call solves
    // one case, not a run of lanes.
    const py::module_ np = py::module_::import("numpy");
    const auto floats = [&] { return py::array(np.attr("empty")(shape, "dtype"_a = "float64")); };
    std::array<py::array, 3> inputColumns{floats(), floats(), floats()};
    std::array<py::array, figureCount> figureColumns;
    std::array<py::array, resultCount> valueColumns;
    py::array Ra = floats();
    py::array regime = np.attr("empty")(shape, "dtype"_a = "int8");
    py::array reason = np.attr("empty")(shape, "dtype"_a = "int32");

    BalanceColumns out;
    for (std::size_t i = 0; i < 3; ++i)
        out.inputs[i] = static_cast<double*>(inputColumns[i].mutable_data());
    for (std::size_t f = 0; f < figureCount; ++f)
        if (inputs.figures[f]) {
            figureColumns[f] = floats();
            out.figures[f] = static_cast<double*>(figureColumns[f].mutable_data());
        }
    for (std::size_t i = 0; i < resultCount; ++i) {
        valueColumns[i] = floats();
        out.values[i] = static_cast<double*>(valueColumns[i].mutable_data());
    }
    out.Ra = static_cast<double*>(Ra.mutable_data());
    out.regime = static_cast<std::int8_t*>(regime.mutable_data());
    out.reason = static_cast<std::int32_t*>(reason.mutable_data());
    if (wording.notice)
        out.notices.resize(count);
    if (wording.error)
        out.errors.resize(count);
    // Each call works on its own row, so workers share only the read-only inputs and write
    // separate cells.
    solveInPool(count, workers, [&](std::size_t row) {
        BalanceAt at;
        solveBalanceAt(inputs, first + row, at);
        writeBalanceCase(at, out, row);
    });

    // A figure not given as an argument has no column at all, rather than one of NaN.
    py::dict columns;
    for (const rows::BalanceColumn& column : rows::balanceColumns) {
        const py::str name(std::string(column.name));
        switch (column.kind) {
        case rows::BalanceColumnKind::Input: columns[name] = inputColumns[column.index]; break;
        case rows::BalanceColumnKind::Figure:
            if (inputs.figures[column.index])
                columns[name] = figureColumns[column.index];
            break;
        case rows::BalanceColumnKind::Result: columns[name] = valueColumns[column.index]; break;
        case rows::BalanceColumnKind::Ra: columns[name] = Ra; break;
        case rows::BalanceColumnKind::Regime: columns[name] = regimeArray(regime, shape); break;
        case rows::BalanceColumnKind::Notice:
            if (wording.notice)
                columns[name] = sentenceArray(out.notices, shape);
            break;
        case rows::BalanceColumnKind::Error:
            if (wording.error)
                columns[name] = sentenceArray(out.errors, shape);
            break;
        }
    }
    columns["reason"] = reason;
    return columns;
}

// "classic" hands everything to solveMany. The balance path checks the same options, then reads
// the figures' arrays with the inputs.
py::dict solveManyAnswer(const py::object& ambient, const py::object& emissivity,
                         const py::object& inside, long workers, bool texts,
                         const py::object& fields, const std::string& answer,
                         const py::kwargs& given)
{
    FigureArgs figures;
    if (!readAnswer(answer, given, figures, "solve_many"))
        return solveMany(ambient, emissivity, inside, workers, texts, fields);
    const int threads = workerCount(workers);
    const Wording wording = wordingOf(texts, fields);
    const BalanceInputs inputs = readBalanceInputs(ambient, emissivity, inside, figures);
    return solveBalanceBlock(inputs, 0, inputs.cases.count, shapeTuple(inputs.cases.shape), threads,
                             wording);
}

// solve_iter's iterator for the balance answer, as CaseChunks is for the classic one.
class BalanceChunks {
public:
    BalanceChunks(BalanceInputs inputs, std::size_t chunk, int workers, Wording wording)
        : inputs_(std::move(inputs)), chunk_(chunk), workers_(workers), wording_(wording)
    {
    }

    py::dict next()
    {
        if (next_ >= inputs_.cases.count)
            throw py::stop_iteration();
        const std::size_t count = std::min(chunk_, inputs_.cases.count - next_);
        py::dict block = solveBalanceBlock(inputs_, next_, count, py::make_tuple(count), workers_,
                                           wording_);
        // Moved only after the block is solved, so a block that raises is solved again by the next
        // call.
        next_ += count;
        return block;
    }

private:
    BalanceInputs inputs_;
    std::size_t chunk_;
    int workers_;
    Wording wording_;
    std::size_t next_ = 0;
};

// On the classic path solveIter checks `chunk` itself; the balance path checks it here, before
// anything is read.
py::object solveIterAnswer(const py::object& ambient, const py::object& emissivity,
                           const py::object& inside, long chunk, long workers, bool texts,
                           const py::object& fields, const std::string& answer,
                           const py::kwargs& given)
{
    FigureArgs figures;
    if (!readAnswer(answer, given, figures, "solve_iter"))
        return py::cast(solveIter(ambient, emissivity, inside, chunk, workers, texts, fields));
    if (chunk < 1)
        throw py::value_error("chunk must be 1 or more cases, not " + std::to_string(chunk));
    const int threads = workerCount(workers);
    const Wording wording = wordingOf(texts, fields);
    return py::cast(BalanceChunks(readBalanceInputs(ambient, emissivity, inside, figures),
                                  static_cast<std::size_t>(chunk), threads, wording));
}

// Series among both the inputs and the figures set the index. Figures not given are None, never a
// Series, and are skipped.
py::object tableAnswer(const py::object& ambient, const py::object& emissivity,
                       const py::object& inside, long workers, bool texts, const py::object& fields,
                       const std::string& answer, const py::kwargs& given)
{
    FigureArgs figures;
    if (!readAnswer(answer, given, figures, "table"))
        return table(ambient, emissivity, inside, workers, texts, fields);
    const py::module_ pandas = importPandas();
    // The index of the Series among the inputs and the figures, which must agree.
    py::object index = py::none();
    const auto join = [&](const py::object& value, std::string_view name) {
        if (!py::isinstance(value, pandas.attr("Series")))
            return;
        const py::object own = value.attr("index");
        if (index.is_none())
            index = own;
        else if (!index.attr("equals")(own).cast<bool>())
            throw py::value_error("the Series given as " + std::string(name)
                                  + " has an index of its own: align the inputs first");
    };
    join(ambient, text::inputColumns[0]);
    join(emissivity, text::inputColumns[1]);
    join(inside, text::inputColumns[2]);
    // Figures given as Series, such as R=df.R, must share the inputs' index.
    for (std::size_t f = 0; f < figureCount; ++f)
        join(figures.values[f], text::figureFields[f].column);
    py::dict flat;
    std::size_t rows = 0;
    for (auto [name, column] :
         solveManyAnswer(ambient, emissivity, inside, workers, texts, fields, answer, given)) {
        flat[name] = column.attr("ravel")();
        rows = py::len(flat[name]);
    }
    // As in table: rows broadcast beyond the Series lose its index.
    if (!index.is_none() && py::len(index) != rows)
        index = py::none();
    return pandas.attr("DataFrame")(flat, "index"_a = index);
}

// A result without a unit says so in its docstring rather than leaving the unit blank.
std::string unitText(std::string_view unit)
{
    return unit.empty() ? std::string("a share, no unit") : std::string(unit);
}

// text::asComputed marks a result whose places the model decides, rather than a fixed count.
std::string placesText(int places)
{
    return places == text::asComputed ? std::string("rounded by the model")
                                      : std::to_string(places) + " places";
}

// The module's docstring, shown by help(wallheat). The examples in it are for readers and are not
// run here.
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
solve_many(ambient, emissivity, inside, *, workers=1, texts=False, fields=None)
    Arrays that broadcast as numpy's do; a dict of numpy arrays, one per
    column of `wallheat --batch`, plus `reason`: numbers, and the sentences
    only when asked for.
solve_iter(ambient, emissivity, inside, *, chunk=100000, workers=1, ...)
    The same, one dict of `chunk` cases at a time: any number of cases in
    bounded memory.
table(ambient, emissivity, inside, *, workers=1, texts=False, fields=None)
    The same as a pandas DataFrame, one row per case, on the index of the
    Series given.
find(name, *, range=None, **given)
    Every value of an input or a figure of the wall that meets a target of
    the answer where the balance closes, as a pandas DataFrame of its rows.

Inputs are numbers or entry texts. A text is read exactly as the window reads
an entry ("25", " 1e2 ", "−10" with a minus sign); a float is passed as its
shortest round-trip digits and an integer as its decimal digits, so 25, 25.0
and "25" are the same case.

answer="balance" gives instead every figure where the wall's energy balance
closes, as `wallheat --answer balance` does, for the classic wall or the one
its keyword arguments describe (each broadcasting with the inputs in
solve_many, solve_iter and table):

    R       the wall's thermal resistance, m²·K/W (0.1)
    L       the wall's height, m (1)
    g       gravity, m/s² (10)
    k_air   the air's thermal conductivity, W/m·K (0.03)
    nu      the air's kinematic viscosity, m²/s (1.623e-5)
    Pr      the air's Prandtl number (0.71)
    T_surr  the surroundings it radiates to, °C (None: the air's)
    area    the wall's surface, m² (1)
    offset  the kelvin value of 0 °C, K (273)
    layers  instead of R, one wall's layers as (thickness m, conductivity
            W/m·K) pairs, their resistances added

    >>> b = wallheat.solve(25, 0.9, 100, answer="balance", R=0.5)
    >>> b.Ts_out, b.Q_total, b.regime
    (38.63, 122.74, 'turbulent')
    >>> wallheat.solve(0, 0.9, 60, answer="balance", layers=[(0.1, 0.72), (0.1, 0.04)]).R
    2.638888888888889
)";

// Starts with its own signature, since the init function turns off pybind11's.
constexpr const char* solveDoc =
    R"(solve(ambient, emissivity, inside, *, answer=None, tolerance=None, interval=True, units=None, **figures) -> Result | BalanceResult

Solves one case as the window's SOLVE does and returns its results.

ambient, inside: the air's and the inside surface's temperatures, °C;
emissivity: the outside surface's emissivity. Each is a number or an entry's
text: a str is read as the window reads an entry, a float as its shortest
round-trip digits, an integer as its decimal digits.

Raises SolveAbort when the case has no answer (an entry that is no number, an
iteration that does not settle, ...): its `message` is the window's sentence.
Raises TypeError for a value that is neither a number nor a text.

answer="balance" answers where the wall's energy balance closes instead, as
`wallheat --solve ... --answer balance --wall ...` does, for the wall of the
figures given by name (R, L, g, k_air, nu, Pr, T_surr, area, offset, or layers
for R: see help(wallheat)); it returns a BalanceResult, and raises
BalanceAbort (a ValueError) with the command line's sentence for a figure that
makes no sense or a case whose balance has no answer. Figures given with the
classic answer are refused: the iteration answers the classic wall alone.

tolerance={"ambient": 0.5, "emissivity": 0.05, ...} (± absolute, by the names
of --tolerance) implies the balance answer and carries the tolerances through
it: the result's uncertainty, derivatives, shares and, unless interval=False,
interval over the box, by figure; across_seam and across_refusal say where a
first-order figure does not hold. units="us" (or "si") implies it too: the
entries, figures, tolerances and results are then in °F, Btu/h, ft², h·ft²·°F/Btu
and the rest of --units us.)";

constexpr const char* solveManyDoc =
    R"(solve_many(ambient, emissivity, inside, *, workers=1, texts=False, fields=None, answer="classic", **figures) -> dict[str, numpy.ndarray]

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
  notice                        only with texts=True or named in fields: the
                                notices of a solved case, joined by a space
                                (str; "" where none apply)
  error                         only with texts=True or named in fields: why
                                a case has no answer, the window's sentence
                                (str; "" for a solved case)
  reason                        the AbortReason's value of a case without an
                                answer (int32; -1 for a solved case):
                                `reason == wallheat.AbortReason.DidNotSettle`
                                selects those cases

Elements may be numbers or texts, as for solve(): a float is the entry its
shortest round-trip digits are, an integer the entry of its decimal digits, a
float32 the float64 of the same value. None, pandas.NA and masked elements are
empty entries: their own case has no answer (EntryNotANumber), as NaN gives
its own (EntryNotFinite). The cases are solved in C++ without the GIL;
workers=N solves them on N threads (0: one per core), in the same order with
the same results. Ctrl-C stops them and raises KeyboardInterrupt.

answer="balance" gives the columns of `wallheat --batch --answer balance`
instead: the entries as read, each figure given as read (float, as a batch's
figure columns are echoed), the ten results where the balance closes, Ra
(float), regime ("laminar", "turbulent", "none"; "" without an answer), notice
and error as above, and `reason`, the BalanceReason's value (-1 where the
balance closes). The figures (R=..., L=..., see help(wallheat)) broadcast with
the inputs; a missing element (None, pandas.NA, masked, "") keeps the
figure's value, as an empty field of a batch does, and one that makes no sense
refuses its own case (FigureRefused, with the command line's sentence as its
error), never the call. layers, one wall's
for all the cases, is refused as a whole with a ValueError.)";

constexpr const char* solveIterDoc =
    R"(solve_iter(ambient, emissivity, inside, *, chunk=100000, workers=1, texts=False, fields=None, answer="classic", **figures) -> Iterator[dict[str, numpy.ndarray]]

The cases of solve_many(), taken in C order over the broadcast shape, as
dicts of one-dimensional arrays of `chunk` cases each (the last may hold
fewer). Only one chunk's results are held at a time, so a study of any size
runs in the memory of its inputs and one chunk:

    for part in wallheat.solve_iter(ambient, emissivity, inside, chunk=1_000_000):
        ...)";

constexpr const char* tableDoc =
    R"(table(ambient, emissivity, inside, *, workers=1, texts=False, fields=None, answer="classic", **figures) -> pandas.DataFrame

The columns of solve_many() as a pandas DataFrame, one row per case; inputs
with more than one dimension are flattened in C order. The rows keep the index
of the pandas Series given (which must agree), so a filtered frame joins back
to its own rows: `sub.join(wallheat.table(sub.ambient, sub.emissivity,
sub.inside), rsuffix="_read")`, the suffix for the entries as read. Needs
pandas, imported at the first call; raises ImportError without it. With
answer="balance", the figures given as Series join the inputs' index.)";

constexpr const char* balanceAbortDoc = R"(A case without an answer where the balance closes.

reason   the BalanceReason
message  the command line's sentence for it, word for word (also str(error)))";

constexpr const char* balanceReasonDoc =
    R"(Why a case has no answer where the wall's energy balance closes.

EntryNotANumber       an entry's text is not a decimal number
EntryNotFinite        an entry names infinity or not-a-number, or overflows a double
FigureRefused         a figure of the wall or air makes no sense (the sentence names it)
AirAtOrBelowZeroK     the air lies at or below 0 K
InsideAtOrBelowZeroK  the inside lies at or below 0 K
NoClosing             the balance does not close between the air, the surroundings
                      and the inside
Unevaluable           the balance's terms grow beyond what a double holds)";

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

// find(), at the end of this file.
py::object find(const std::string& name, const py::object& range, const py::kwargs& given);
// find and findDoc are defined after the init function, in a reopened anonymous namespace of this
// same file. extern makes this line a declaration only, so the later definition is the same object
// m.def takes its text from.
extern const char* const findDoc;

// The balance answer's classes, enum and exception, defined on the module `m`.
void defineBalance(py::module_& m)
{
    // Made as AbortReason and SolveAbort are made in the init function: an IntEnum from
    // balanceReasonName(n) with n as each value, and a ValueError subclass whose class dict holds
    // defaults.
    py::list members;
    for (int n = 0; n < balanceReasonCount; ++n)
        members.append(
            py::make_tuple(std::string(balanceReasonName(static_cast<BalanceReason>(n))), n));
    // enum.IntEnum's functional form takes (name, value) pairs; module="wallheat" sets the class's
    // __module__.
    py::object reasonEnum = py::module_::import("enum").attr("IntEnum")("BalanceReason", members,
                                                                        "module"_a = "wallheat");
    reasonEnum.attr("__doc__") = balanceReasonDoc;
    // inc_ref gives the global its own reference, so the enum outlives this function's
    // `reasonEnum`.
    balanceObjects.reasonEnum = reasonEnum.inc_ref().ptr();
    m.attr("BalanceReason") = reasonEnum;

    py::dict defaults;
    defaults["reason"] = py::none();
    defaults["message"] = "";
    // The dict becomes the class's attributes, so `reason` None and `message` "" exist on any
    // instance before raiseBalanceAbort sets them.
    balanceObjects.abort = PyErr_NewExceptionWithDoc("wallheat.BalanceAbort", balanceAbortDoc,
                                                     PyExc_ValueError, defaults.ptr());
    if (balanceObjects.abort == nullptr)
        throw py::error_already_set();
    m.attr("BalanceAbort") = py::reinterpret_borrow<py::object>(balanceObjects.abort);

    // No constructor is defined, so instances come only from solve() and from unpickling.
    py::class_<BalanceResult> result(
        m, "BalanceResult",
        "One case answered where the wall's energy balance closes: its figures as the rows of "
        "`wallheat --answer balance` give them.\n\nEach result is a float as shown, rounded "
        "from its exact value as the window rounds its own; `texts` holds the rows' texts of "
        "the same results by name.");
    for (std::size_t i = 0; i < 3; ++i)
        result.def_property_readonly(
            std::string(text::inputColumns[i]).c_str(),
            [i](const BalanceResult& r) { return r.inputs[i]; },
            ("The " + std::string(text::inputColumns[i]) + " entry as read, a float").c_str());
    // Each figure property converts the SI wall back to the result's units, giving None for a
    // figure the wall leaves unset. The docstring capitalises the name's first letter by ASCII
    // arithmetic, so a lowercase first letter becomes its capital.
    for (const text::FigureField& field : text::figureFields) {
        const model::Figure figure = field.figure;
        result.def_property_readonly(
            std::string(field.column).c_str(),
            [figure](const BalanceResult& r) {
                const std::optional<double> si = r.wall.get(figure);
                return noneOr(
                    si ? std::optional<double>(
                        model::fromSi(model::dimensionOf(model::variedOf(figure)), r.units, *si))
                       : si);
            },
            (std::string(1, static_cast<char>(field.name[0] - 'a' + 'A'))
             + std::string(field.name.substr(1))
             + (field.unit.empty() ? std::string() : ", " + std::string(field.unit))
             + ", as the case was answered for"
             + (figure == model::Figure::T_surr ? "; None: the air's" : ""))
                .c_str());
    }
    // The balance answer's places are 4 where the field's places are 4, and 2 for any other value
    // of field.places.
    for (std::size_t i = 0; i < resultCount; ++i) {
        const text::ResultField& field = text::resultFields[i];
        result.def_property_readonly(
            std::string(field.column).c_str(), [i](const BalanceResult& r) { return r.values[i]; },
            (std::string(field.name) + " where the balance closes, " + unitText(field.unit) + ", "
             + std::to_string(field.places == 4 ? 4 : 2) + " places")
                .c_str());
    }
    result.def_property_readonly(
        std::string(text::raColumn).c_str(), [](const BalanceResult& r) { return r.Ra; },
        "The Rayleigh number at the surface, 2 places");
    result.def_property_readonly(
        std::string(text::regimeColumn).c_str(), [](const BalanceResult& r) { return r.regime; },
        "The correlation at the surface: \"laminar\", \"turbulent\" or \"none\" "
        "(conduction through the air alone)");
    result.def_property_readonly(
        "notices",
        [](const BalanceResult& r) {
            py::list notices;
            for (const std::string& notice : r.notices)
                notices.append(notice);
            return notices;
        },
        "What the answer is worth (heat into the wall, other closings, ...), one sentence "
        "each, as the rows' notice says it; empty when none applies");
    result.def_property_readonly(
        "texts",
        [](const BalanceResult& r) {
            py::dict texts;
            for (std::size_t i = 0; i < resultCount; ++i)
                texts[py::str(std::string(text::resultFields[i].column))] = r.texts[i];
            texts[py::str(std::string(text::raColumn))] = r.RaText;
            return texts;
        },
        "The results' texts and Ra's by name, exactly as the `--answer balance` rows write "
        "them");
    // What the tolerances do: None where solve() was given none.
    const auto byFigure = [](const BalanceResult& r, const auto& of) -> py::object {
        // Keyed by the column names of the first answerFigureCount result fields; None for a case
        // answered without tolerances.
        if (!r.spread)
            return py::none();
        py::dict out;
        for (std::size_t k = 0; k < model::answerFigureCount; ++k)
            out[py::str(std::string(text::resultFields[k].column))] = of(r.spread->figures[k]);
        return out;
    };
    // Only inputs with a tolerance above 0 appear, so their keys match the `tolerance` property's.
    const auto byInput = [](const BalanceResult& r,
                            const std::array<double, model::variedCount>& x) {
        py::dict out;
        for (std::size_t j = 0; j < model::variedCount; ++j)
            if (r.tolerances[j] > 0)
                out[py::str(std::string(text::variedName(model::allVaried[j])))] = x[j];
        return out;
    };
    result.def_property_readonly(
        "tolerance",
        [](const BalanceResult& r) -> py::object {
            if (!r.spread)
                return py::none();
            py::dict out;
            for (std::size_t j = 0; j < model::variedCount; ++j)
                if (r.tolerances[j] > 0)
                    out[py::str(std::string(text::variedName(model::allVaried[j])))] =
                        r.tolerances[j];
            return out;
        },
        "The ± tolerances the case was answered with, by input, in its units; None without");
    result.def_property_readonly(
        "uncertainty",
        [byFigure](const BalanceResult& r) {
            return byFigure(r, [](const model::FigureSpread& f) { return f.uncertainty; });
        },
        "Each figure's first-order uncertainty, √Σ(∂figure/∂input × tolerance)², exact, by "
        "figure; None without tolerances");
    result.def_property_readonly(
        "derivatives",
        [byFigure, byInput](const BalanceResult& r) {
            return byFigure(r,
                            [&](const model::FigureSpread& f) { return byInput(r, f.derivative); });
        },
        "Each figure's partial derivatives by each toleranced input, the balance's implicit "
        "ones, in the result's units: derivatives[\"Ts_out\"][\"emissivity\"]");
    result.def_property_readonly(
        "shares",
        [byFigure, byInput](const BalanceResult& r) {
            return byFigure(r, [&](const model::FigureSpread& f) { return byInput(r, f.share); });
        },
        "Each toleranced input's part of each figure's squared uncertainty, summing to 1");
    result.def_property_readonly(
        "interval",
        [byFigure](const BalanceResult& r) -> py::object {
            // interval=False gives None even where tolerances were given.
            if (!r.interval)
                return py::none();
            return byFigure(r, [](const model::FigureSpread& f) {
                return py::make_tuple(f.least, f.greatest);
            });
        },
        "Each figure's (least, greatest) over the box of tolerances, over its points that have "
        "an answer; None without tolerances or with interval=False");
    result.def_property_readonly(
        "across_seam", [](const BalanceResult& r) { return r.spread && r.spread->acrossSeam; },
        "The box of tolerances crosses the correlations' seam: a first-order figure does not "
        "hold there");
    result.def_property_readonly(
        "across_refusal",
        [](const BalanceResult& r) { return r.spread && r.spread->acrossRefusal; },
        "A point of the box of tolerances has no answer");
    result.def_property_readonly(
        "_exact",
        [byFigure](const BalanceResult& r) {
            return byFigure(r, [](const model::FigureSpread& f) { return f.value; });
        },
        "The figures unrounded, where tolerances were given");
    // The u_NAME, min_NAME and max_NAME columns as the rows of --tolerance show them.
    result.def_property_readonly(
        "_spread_columns",
        [](const BalanceResult& r) -> py::object {
            if (!r.spread)
                return py::none();
            py::dict out;
            const double nan = std::numeric_limits<double>::quiet_NaN();
            for (std::size_t k = 0; k < model::answerFigureCount; ++k) {
                const text::Quantity quantity = text::resultFields[k].quantity;
                const model::FigureSpread& f = r.spread->figures[k];
                out[py::str(std::string(text::uncertaintyColumns[k]))] =
                    text::shownBalanceFigure(quantity, f.uncertainty).value();
                // Least and greatest are shown only where the interval was asked for and every
                // point of the box had an answer; otherwise they are NaN.
                const bool shown = r.interval && !r.spread->acrossRefusal;
                out[py::str(std::string(text::leastColumns[k]))] =
                    shown ? text::shownBalanceFigure(quantity, f.least).value() : nan;
                out[py::str(std::string(text::greatestColumns[k]))] =
                    shown ? text::shownBalanceFigure(quantity, f.greatest).value() : nan;
            }
            return out;
        },
        "The tolerances' columns rounded as the rows show them");
    // Pickled as its entries as read, its wall, its units and its tolerances, which solve()
    // answers the same again.
    result.def(py::pickle(
        [](const BalanceResult& r) {
            // Starts from SI values and None; each figure that is set is then replaced by its
            // value in the result's units, which solveBalance converts back.
            py::dict wall = wallArguments(r.wall);
            for (const text::FigureField& field : text::figureFields)
                if (const std::optional<double> si = r.wall.get(field.figure))
                    wall[py::str(std::string(field.column))] = model::fromSi(
                        model::dimensionOf(model::variedOf(field.figure)), r.units, *si);
            py::list tolerances;
            for (double t : r.tolerances)
                tolerances.append(t);
            // The state is (ambient, emissivity, inside) as read in the result's units, the wall's
            // keywords, the units as an int, the tolerances in variedCount order or None, and
            // `interval`.
            return py::make_tuple(py::make_tuple(r.inputs[0], r.inputs[1], r.inputs[2]), wall,
                                  static_cast<int>(r.units),
                                  r.spread ? py::object(tolerances) : py::object(py::none()),
                                  r.interval);
        },
        [](const py::tuple& state) {
            const py::tuple inputs = state[0];
            // The wall dict serves as the keyword arguments, so figures stored as None stay unset.
            py::kwargs given = py::reinterpret_borrow<py::kwargs>(state[1]);
            FigureArgs figures;
            // Returns true for "balance"; only the figures it fills matter here.
            readAnswer("balance", given, figures, "solve");
            const auto units = static_cast<model::UnitSystem>(state[2].cast<int>());
            std::optional<model::Tolerances> tolerances;
            if (!state[3].is_none()) {
                tolerances.emplace();
                // The tolerances come back as numbers in the result's units, as readTolerances
                // would give them.
                for (std::size_t j = 0; j < model::variedCount; ++j)
                    (*tolerances)[j] = state[3].cast<py::list>()[j].cast<double>();
            }
            // The case is solved again from its entries as read, each float passing through
            // entryText as its shortest digits.
            return solveBalance(inputs[0], inputs[1], inputs[2], figures, units, tolerances,
                                state[4].cast<bool>());
        }));
    // The repr uses the shown texts rather than the floats, so it reads as the rows write the
    // results.
    result.def("__repr__", [](const BalanceResult& r) {
        std::string repr = "wallheat.BalanceResult(";
        for (std::size_t i = 0; i < resultCount; ++i)
            repr += std::string(text::resultFields[i].column) + "=" + r.texts[i] + ", ";
        return repr + std::string(text::raColumn) + "=" + r.RaText + ", "
               + std::string(text::regimeColumn) + "='" + r.regime + "')";
    });
    // An iterator: __iter__ gives the object itself, and __next__ gives the next block until
    // StopIteration.
    py::class_<BalanceChunks>(m, "_BalanceChunks",
                              "The chunks of cases solve_iter(answer=\"balance\") yields")
        .def("__iter__", [](py::object self) { return self; })
        .def("__next__", &BalanceChunks::next);
}

} // namespace

PYBIND11_MODULE(_wallheat, m)
{
    // The order matters: first the numpy types entryText tests, then AbortReason and SolveAbort,
    // which raiseAbort reads, then the classes and functions that use them.
    m.doc() = moduleDoc;
    // Each docstring begins with its own signature, in Python's terms rather than pybind11's.
    py::options options;
    // `options` restores pybind11's defaults when it goes out of scope at the end of this
    // function.
    options.disable_function_signatures();
    // release() hands the reference to the global, which never gives it back.
    objects.numpyBool = py::object(py::module_::import("numpy").attr("bool_")).release().ptr();
    objects.numpyArray = py::object(py::module_::import("numpy").attr("ndarray")).release().ptr();

    py::list members;
    for (int n = 0; n < reasonCount; ++n)
        members.append(py::make_tuple(std::string(reasonName(static_cast<AbortReason>(n))), n));
    py::object reasonEnum = py::module_::import("enum").attr("IntEnum")("AbortReason", members,
                                                                        "module"_a = "wallheat");
    reasonEnum.attr("__doc__") = reasonDoc;
    objects.reasonEnum = reasonEnum.inc_ref().ptr();
    m.attr("AbortReason") = reasonEnum;

    // The attributes every SolveAbort instance has before raiseAbort sets them.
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

    // No constructor is defined, so Result instances come only from solve() and from unpickling.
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
    // None where the check does not apply to the case.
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
    // Pickled as its entries as read, which solve() makes the same result of again.
    result.def(py::pickle(
        [](const Result& r) { return py::make_tuple(r.inputs[0], r.inputs[1], r.inputs[2]); },
        [](const py::tuple& state) { return solve(state[0], state[1], state[2]); }));
    result.def("__repr__", [](const Result& r) {
        std::string repr = "wallheat.Result(";
        for (std::size_t i = 0; i < resultCount; ++i)
            repr += std::string(text::resultFields[i].column) + "=" + r.texts[i] + ", ";
        // passes comes between the results and the checks; a check that does not apply prints as
        // None.
        repr += "passes=" + std::to_string(r.passes);
        for (std::size_t i = 0; i < checkCount; ++i)
            repr += ", " + std::string(text::checkFields[i].column) + "="
                    + (r.checks[i] ? r.checkTexts[i] : std::string("None"));
        return repr + ")";
    });

    defineBalance(m);

    // Any other keyword goes into solveAnswer's kwargs, where readAnswer takes the figures and
    // refuses the rest.
    m.def("solve", &solveAnswer, solveDoc, "ambient"_a, "emissivity"_a, "inside"_a, py::kw_only(),
          "answer"_a = py::none(), "tolerance"_a = py::none(), "interval"_a = true,
          "units"_a = py::none());
    m.def("solve_many", &solveManyAnswer, solveManyDoc, "ambient"_a, "emissivity"_a, "inside"_a,
          py::kw_only(), "workers"_a = 1, "texts"_a = false, "fields"_a = py::none(),
          "answer"_a = "classic");
    py::class_<CaseChunks>(m, "_CaseChunks", "The chunks of cases solve_iter() yields")
        .def("__iter__", [](py::object self) { return self; })
        .def("__next__", &CaseChunks::next);
    m.def("solve_iter", &solveIterAnswer, solveIterDoc, "ambient"_a, "emissivity"_a, "inside"_a,
          py::kw_only(), "chunk"_a = 100'000, "workers"_a = 1, "texts"_a = false,
          "fields"_a = py::none(), "answer"_a = "classic");
    m.def("table", &tableAnswer, tableDoc, "ambient"_a, "emissivity"_a, "inside"_a, py::kw_only(),
          "workers"_a = 1, "texts"_a = false, "fields"_a = py::none(), "answer"_a = "classic");
    // `name` is positional-only, so a keyword spelled `name` cannot bind to it; such a keyword
    // lands in `given` and is refused there as an unknown argument.
    m.def("find", &find, findDoc, "name"_a, py::pos_only(), py::kw_only(), "range"_a = py::none());
    // WALLHEAT_VERSION is a macro the build supplies.
    m.attr("__version__") = WALLHEAT_VERSION;
}

namespace {

const char* const findDoc =
    R"(find(name, /, *, range=None, **given) -> pandas.DataFrame

Every value of `name` in `range` at which a figure of the answer where the
wall's energy balance closes meets a target, as `wallheat --find` finds them:
one row per value, ascending, with the answer there.

name: "ambient", "emissivity", "inside" or a figure of the wall and air
("R", "L", "g", "k_air", "nu", "Pr", "T_surr", "area", "offset").
given: every input but the one found (ambient=25, emissivity=0.9, inside=100),
one target among the results (Ts_out=60, Q_total=300, ..., h_rad=6), and any
figures of the wall (R=3.5, L=2.7): numbers or entry texts, as for solve().
range: (from, to), or the default range of `name` that the README lists.

    >>> rows = wallheat.find("inside", Ts_out=60, ambient=25, emissivity=0.9)
    >>> float(rows.found[0]), float(rows.Ts_out[0])
    (97.7373456, 60.0)

The columns: found (float; NaN in a row without a value) and where (the
target, "Ts_out=60"), then those of `wallheat --find`: the inputs and the
figures given or found (float), the ten results rounded as shown and Ra
(float; NaN without an answer), regime, notice and error (str). A row without
a value says why in `error`: where the figure leaps over the target at the
correlations' seam, or, alone, that no value in the range meets it, with the
figure's least and greatest values there. Needs pandas; raises ValueError for
a name that is no input or figure, an input missing or the one found also
given, no target or two, or a range that is not from below to, and TypeError
for an argument of another name.)";

// An empty text, or one the entry reader refuses by throwing SolveAbort, gives NaN. Used for the
// found rows' number columns, which the rows keep as texts.
double numberOr(std::string_view text)
{
    if (text.empty())
        return std::numeric_limits<double>::quiet_NaN();
    try {
        return model::readEntry(text);
    } catch (const model::SolveAbort&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

py::object find(const std::string& name, const py::object& range, const py::kwargs& given)
{
    // The name must be an input's or a figure's, as text::unknownNamed knows them.
    const std::optional<model::Unknown> unknown = text::unknownNamed(name);
    if (!unknown)
        throw py::value_error(text::python::findUnknownName(name));
    studies::FindRequest request;
    request.unknown = *unknown;
    std::array<std::string, 3> inputs;
    std::array<bool, 3> inputGiven{};
    std::array<std::string, 9> figures;
    std::string target;
    std::optional<text::Quantity> quantity;
    std::string targetName;
    // Each keyword is tried as an input, then a figure, then a target; any other keyword is
    // TypeError.
    for (const auto& [key, value] : given) {
        const std::string word = py::str(key).cast<std::string>();
        const auto input = std::find(text::inputColumns.begin(), text::inputColumns.end(), word);
        if (input != text::inputColumns.end()) {
            const auto k = static_cast<std::size_t>(input - text::inputColumns.begin());
            // The input being found may not also be given.
            if (model::inputOf(*unknown) == k)
                throw py::value_error(text::python::findAlsoGiven(*unknown));
            inputs[k] = entryText(value, word);
            inputGiven[k] = true;
            continue;
        }
        const std::optional<model::Figure> figure = text::figureNamed(word);
        // Only the column spelling counts. A word that figureNamed knows but that is not the
        // column falls through to the target test, and then to TypeError.
        if (figure && text::figureField(*figure).column == word) {
            if (model::figureOf(*unknown) == figure)
                throw py::value_error(text::python::findAlsoGiven(*unknown));
            figures[static_cast<std::size_t>(*figure)] = entryText(value, word);
            continue;
        }
        const std::optional<text::Quantity> aimed = text::targetNamed(word);
        // A target, likewise, must be named by its result column, such as Ts_out.
        if (aimed && text::resultField(*aimed).column == word) {
            // A second target is refused with both names.
            if (quantity)
                throw py::value_error(text::python::findTwoTargets(targetName, word));
            quantity = aimed;
            targetName = word;
            target = entryText(value, word);
            continue;
        }
        throw py::type_error(text::python::findUnknownArgument(word));
    }
    if (!quantity)
        throw py::value_error(std::string(text::python::findNoTarget));
    // Every input other than the one found must be given; figures may be left at the wall's own
    // values.
    for (std::size_t k = 0; k < 3; ++k)
        if (model::inputOf(*unknown) != k && !inputGiven[k])
            throw py::value_error(text::python::findNeedsInput(*unknown, text::inputColumns[k]));
    if (!range.is_none()) {
        std::optional<studies::Range> ends;
        // Only a two-item sequence that is not a str is taken, each end read like an entry, so (0,
        // "100") gives 0 to 100. Ends that are reversed, equal or unreadable (NaN) are refused, as
        // is a width that overflows, such as (-1e308, 1e308).
        if (py::isinstance<py::sequence>(range) && !py::isinstance<py::str>(range)
            && py::len(range) == 2) {
            const double from = numberOr(entryText(range[py::int_(0)], "range"));
            const double to = numberOr(entryText(range[py::int_(1)], "range"));
            if (from < to && std::isfinite(to - from))
                ends = studies::Range{from, to};
        }
        if (!ends)
            throw py::value_error(std::string(text::python::findRangeUnclear));
        request.range = ends;
    }

    studies::FindCase c;
    for (std::size_t k = 0; k < 3; ++k)
        c.inputs[k] = inputs[k];
    rows::FigureColumns carried;
    // Marks the figure columns the frame shows: every figure given, and below, the figure found.
    for (std::size_t f = 0; f < 9; ++f) {
        c.figures[f] = figures[f];
        if (!figures[f].empty())
            carried.set(f);
    }
    // Where the unknown is a figure, its column is shown even though no argument gives it.
    if (const std::optional<model::Figure> figure = model::figureOf(*unknown))
        carried.set(static_cast<std::size_t>(*figure));
    c.quantity = *quantity;
    c.target = target;

    // pandas is imported only after every argument is checked, so argument errors raise even
    // without pandas. It comes before the search, so no rows are computed only to be lost.
    const py::module_ pandas = importPandas();
    const std::vector<studies::FoundRow> made = studies::findRows(request, c);
    py::dict columns;
    py::list found;
    py::list where;
    for (const studies::FoundRow& row : made) {
        // A row without a value has an empty found text, which numberOr turns into NaN.
        found.append(numberOr(row.found));
        where.append(row.where);
    }
    columns[py::str(std::string(text::foundColumn))] = found;
    columns[py::str(std::string(text::whereColumn))] = where;
    // After found and where, the columns follow the balance rows' order; figure columns not
    // carried are left out.
    for (const rows::BalanceColumn& column : rows::balanceColumns) {
        if (column.kind == rows::BalanceColumnKind::Figure && !carried.test(column.index))
            continue;
        py::list values;
        for (const studies::FoundRow& found : made) {
            const rows::BalanceRow& row = found.row;
            switch (column.kind) {
            case rows::BalanceColumnKind::Input:
                values.append(numberOr(column.index == 0   ? row.ambient
                                       : column.index == 1 ? row.emissivity
                                                           : row.inside));
                break;
            case rows::BalanceColumnKind::Figure:
                values.append(numberOr(row.figures[column.index]));
                break;
            case rows::BalanceColumnKind::Result:
                // Results are NaN in rows without an answer, whatever values the row holds.
                values.append(row.answered ? row.values[column.index].value()
                                           : std::numeric_limits<double>::quiet_NaN());
                break;
            case rows::BalanceColumnKind::Ra: values.append(numberOr(row.Ra)); break;
            case rows::BalanceColumnKind::Regime: values.append(row.regime); break;
            case rows::BalanceColumnKind::Notice: values.append(row.notice); break;
            case rows::BalanceColumnKind::Error: values.append(row.error); break;
            }
        }
        columns[py::str(std::string(column.name))] = values;
    }
    // The frame gets pandas' default index, one row per entry of findRows' result, in that order.
    return pandas.attr("DataFrame")(columns);
}

} // namespace
