// The Python module: the library's solve and read on lists and numpy arrays, and many polynomials
// of one degree at once on threads that run without the interpreter's lock.
#include "polyroots/polyroots.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace py = pybind11;

namespace {

using RealArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// One solved polynomial as Python sees it: numpy arrays, one entry per listed root.
struct Roots
{
    // Kept whole beside the arrays: the status, the counts, the length and the text form are all
    // read from here, not from numpy.
    polyroots::Result result;
    // The degree solved, after the leading zeros the solver dropped are taken off, so it can be
    // less than the count of coefficients less one.
    int degree = 0;
    // This array and the five below share one index, that of result.roots. Python gets the stored
    // array itself, not a copy, so toRoots() makes them read-only.
    py::array values;
    py::array nearest;
    py::array radii;
    py::array multiplicities;
    py::array stages;
    py::array confirmed;
};

// Characters per entry of the `stages` array. It must be no less than the longest name stageName()
// returns: toRoots() copies a name up to its end without comparing it with this width, and a
// longer one would run into the next entry.
constexpr int stageWidth = 10; // "completion"

// The names must stay ASCII, as toRoots() widens each byte to one character of numpy's text.
const char *stageName(polyroots::Stage stage)
{
    return stage == polyroots::Stage::search ? "search" : "completion";
}

// Builds Python objects, so the interpreter's lock must be held: both callers come here after
// their unlocked block has closed. `degree` is the solved degree, dropped zeros already taken off.
Roots toRoots(polyroots::Result &&result, int degree)
{
    const auto count = static_cast<py::ssize_t>(result.roots.size());
    py::array_t<std::complex<double>> values(count);
    py::array_t<std::complex<double>> nearest(count);
    py::array_t<double> radii(count);
    py::array_t<std::int64_t> multiplicities(count);
    py::array_t<bool> confirmed(count);
    // "<U10" is numpy's fixed-width text of 10 four-byte characters an entry, so entry i starts at
    // unit i * stageWidth of the flat buffer below.
    py::array stages(
        py::dtype("<U" + std::to_string(stageWidth)), std::vector<py::ssize_t> {count});
    auto *stageText = static_cast<std::uint32_t *>(stages.mutable_data());
    // A new array's memory is not cleared, and numpy ends a short text at its zero padding:
    // without this, "search" would be followed by four stray characters.
    std::fill(stageText, stageText + count * stageWidth, 0U);
    for (py::ssize_t i = 0; i < count; ++i) {
        const polyroots::Root &root = result.roots[static_cast<std::size_t>(i)];
        values.mutable_at(i) = root.value;
        nearest.mutable_at(i) = root.nearest;
        radii.mutable_at(i) = root.radius;
        multiplicities.mutable_at(i) = root.multiplicity;
        confirmed.mutable_at(i) = root.confirmed;
        const char *name = stageName(root.stage);
        for (int c = 0; name[c]; ++c)
            stageText[i * stageWidth + c] = static_cast<unsigned char>(name[c]);
    }
    // Only after the loop: mutable_at() and mutable_data() throw on an array that is not
    // writeable.
    for (py::array *array : {static_cast<py::array *>(&values), static_cast<py::array *>(&nearest),
             static_cast<py::array *>(&radii), static_cast<py::array *>(&multiplicities),
             static_cast<py::array *>(&confirmed), &stages})
        array->attr("flags").attr("writeable") = false;
    // Aggregate initialisation, so the order here must follow the order of the members of Roots.
    return {std::move(result), degree, std::move(values), std::move(nearest), std::move(radii),
        std::move(multiplicities), std::move(stages), std::move(confirmed)};
}

void appendNumber(std::string &out, double value)
{
    // The longest shortest form of a double, such as -2.2250738585072014e-308, has 24 characters,
    // so to_chars() cannot run out of room and its error code is not asked.
    char buffer[32];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end.ptr);
}

// (re+imj) in the shortest digits that read back, as Python writes a complex.
void appendComplex(std::string &out, std::complex<double> value)
{
    out += '(';
    appendNumber(out, value.real());
    // appendNumber() writes a minus itself, for -0.0 too, hence the sign bit: an imaginary part of
    // 2 gives (1+2j), one of -0.0 gives (1-0j) and not (1+-0j).
    if (!(value.imag() < 0.0) && !std::signbit(value.imag()))
        out += '+';
    appendNumber(out, value.imag());
    out += "j)";
}

// One header line in angle brackets, then an indented line for each root in the result's order.
std::string rootsRepr(const Roots &roots)
{
    const polyroots::Result &result = roots.result;
    std::string out = "<polyroots.Roots degree " + std::to_string(roots.degree) + ", status "
        + polyroots::statusName(result.status) + ": search " + std::to_string(result.searchCount)
        + ", completion " + std::to_string(result.completionCount) + ", unconfirmed "
        + std::to_string(result.unconfirmedCount);
    if (result.leadingReplaced)
        out += ", leading coefficient replaced by 1";
    out += '>';
    // After a search-only run each line ends at the stage: the confirmed flag, radius and
    // multiplicity are shown for the other statuses alone.
    const bool certified = result.status != polyroots::Status::searchOnly;
    for (const polyroots::Root &root : result.roots) {
        out += "\n  ";
        appendComplex(out, root.value);
        out += ' ';
        out += stageName(root.stage);
        if (certified) {
            out += root.confirmed ? " confirmed" : " unconfirmed";
            out += " radius ";
            appendNumber(out, root.radius);
            out += " multiplicity " + std::to_string(root.multiplicity);
        }
    }
    return out;
}

// Turns a refused reading into a ValueError with the reader's message, so that roots() and parse()
// can take the coefficients without asking ok().
polyroots::Reading readOrRaise(const std::string &text)
{
    polyroots::Reading reading = polyroots::read(text);
    if (!reading.ok())
        throw py::value_error(reading.message);
    return reading;
}

// numpy.asarray's real doubles of a list, tuple or array; complex ones are refused rather than
// cut to their real parts.
RealArray realArray(const py::object &coefficients, int dimensions)
{
    // The kind has to be read off this array, before ensure() casts it: forcecast would also
    // convert what the checks below refuse.
    const py::array array = py::module_::import("numpy").attr("asarray")(coefficients);
    const char kind = array.dtype().kind();
    if (kind == 'c')
        throw py::value_error("the coefficients must be real");
    // Booleans, integers and floating point; texts and objects are not numbers to cast.
    if (kind != 'b' && kind != 'i' && kind != 'u' && kind != 'f')
        throw py::value_error("the coefficients must be numbers");
    if (array.ndim() != dimensions)
        throw py::value_error(dimensions == 1 ? "the coefficients must be a 1-D sequence"
                                              : "the coefficients must be a 2-D array, one "
                                                "polynomial per row");
    // Contiguous doubles in row order, copied only where the array is not so already. Both callers
    // walk data() as one flat block, which a strided slice such as a[::-1] would not allow.
    return RealArray::ensure(array);
}

// As the console solver warns: the roots are those of the polynomial with 1 in its place.
void warnReplaced(const std::string &which)
{
    // When the user's filters turn warnings into errors, PyErr_WarnEx() returns -1 with the Python
    // exception set; error_already_set carries it out, and the call gives no roots.
    if (PyErr_WarnEx(PyExc_RuntimeWarning,
            (which
                + " has modulus below 0.01: the search ran with 1 in its place and its values "
                  "belong to that polynomial; the certified roots are those given")
                .c_str(),
            1)
        != 0)
        throw py::error_already_set();
}

// Text goes through the reader, anything else through realArray(). Both end in a vector of our
// own, so the solver touches no Python memory while the lock is released.
Roots roots(const py::object &coefficients, bool polish, bool reverse, bool searchOnly)
{
    std::vector<double> values;
    if (py::isinstance<py::str>(coefficients)) {
        values = readOrRaise(coefficients.cast<std::string>()).coefficients;
    } else {
        const RealArray array = realArray(coefficients, 1);
        values.assign(array.data(), array.data() + array.size());
    }
    // Taken before the vector is moved into solve(). An empty list gives -1.
    const int degree = static_cast<int>(values.size()) - 1;
    polyroots::Result result;
    {
        // Lets other Python threads run during the solve, so nothing in this block may touch a
        // Python object. The lock is taken back at the closing brace, on an exception too, before
        // warnReplaced() and toRoots() need it.
        py::gil_scoped_release unlocked;
        result = polyroots::solve(std::move(values), {polish, reverse, searchOnly});
    }
    if (result.leadingReplaced)
        warnReplaced("the leading coefficient");
    // Coefficients 0, 1, -3, 2 count as degree 3; with one leading zero dropped the solved degree
    // is 2.
    const int solved = degree - result.droppedLeadingZeros;
    return toRoots(std::move(result), solved);
}

// Checks the whole batch with the lock held, lets threads draw rows from a shared counter without
// it, and builds the Python objects after all have joined. The list follows the order of the rows,
// whichever thread solved them.
py::list rootsMany(
    const py::object &coefficients, int jobs, bool polish, bool reverse, bool searchOnly)
{
    const RealArray array = realArray(coefficients, 2);
    const auto count = static_cast<std::size_t>(array.shape(0));
    const auto width = static_cast<std::size_t>(array.shape(1));
    const int degree = static_cast<int>(width) - 1;
    // The width sets the degree of every row, so one check does for all, even for an array without
    // rows. A width of 0 gives -1, which the message shows as 0.
    if (degree < polyroots::minSolveDegree || degree > polyroots::maxSolveDegree)
        throw py::value_error("the degree is " + std::to_string(std::max(degree, 0))
            + ", not within " + std::to_string(polyroots::minSolveDegree) + " to "
            + std::to_string(polyroots::maxSolveDegree));
    // `array` holds the memory until the function returns, so the workers can read through this
    // pointer without the lock.
    const double *data = array.data();
    // One index over all rows: with a width of 4, index 9 lies in row 9 / 4 = 2. The width is not
    // 0 here, the degree check having passed.
    for (std::size_t i = 0; i < count * width; ++i)
        if (!std::isfinite(data[i]))
            throw py::value_error(
                "row " + std::to_string(i / width) + ": a coefficient is not finite");
    if (jobs < 0)
        throw py::value_error("jobs must be 0 (every core) or more");
    // hardware_concurrency() may return 0 where the count is not known, hence at least 1.
    if (jobs == 0)
        jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    // No more threads than rows. Without rows this is 0, and the calling thread's own work() finds
    // nothing to take.
    const auto threads = std::min<std::size_t>(static_cast<std::size_t>(jobs), count);

    // Full size from the start: each worker assigns to elements of its own, which needs no lock as
    // long as the vector does not grow.
    std::vector<polyroots::Result> results(count);
    {
        py::gil_scoped_release unlocked;
        // Rows are drawn one at a time, so a thread that met quick ones simply takes more.
        std::atomic<std::size_t> next {0};
        // Written only by the thread that first sets `failed` and read only after the joins, so it
        // needs no lock.
        std::exception_ptr failure;
        std::atomic<bool> failed {false};
        const auto work = [&] {
            // An exception leaving a thread's function would end the process through
            // std::terminate(), so it is caught here and carried to the calling thread.
            try {
                for (std::size_t i = next++; i < count && !failed; i = next++)
                    results[i] = polyroots::solve(
                        std::vector<double>(data + i * width, data + (i + 1) * width),
                        {polish, reverse, searchOnly});
            } catch (...) {
                // exchange() returns the old value: the first failure is kept and later ones are
                // dropped. Rows already being solved run to their end, but no further one is
                // started.
                if (!failed.exchange(true))
                    failure = std::current_exception();
            }
        };
        std::vector<std::thread> pool;
        // From 1, because the calling thread takes a share too: for 4 threads, 3 are started.
        for (std::size_t t = 1; t < threads; ++t)
            pool.emplace_back(work);
        work();
        for (std::thread &thread : pool)
            thread.join();
        // Not before the joins, since the workers use this block's variables by reference.
        // Unwinding also takes the lock back before pybind11 turns the exception into a Python
        // one.
        if (failure)
            std::rethrow_exception(failure);
    }
    // One warning for the batch, naming the first row.
    std::size_t replaced = 0;
    std::size_t first = 0;
    // Backwards, so that the last row written to `first` is the lowest. The decrement inside the
    // condition lets the unsigned index run from count - 1 down to 0 and stop.
    for (std::size_t i = count; i-- > 0;)
        if (results[i].leadingReplaced) {
            ++replaced;
            first = i;
        }
    if (replaced > 0)
        warnReplaced("the leading coefficient of " + std::to_string(replaced)
            + (replaced == 1 ? " row" : " rows") + " (the first: row " + std::to_string(first)
            + ")");
    py::list out;
    for (std::size_t i = 0; i < count; ++i) {
        // Row by row, as rows of one width may lose different numbers of leading zeros.
        const int solved = degree - results[i].droppedLeadingZeros;
        out.append(py::cast(toRoots(std::move(results[i]), solved)));
    }
    return out;
}

} // namespace

PYBIND11_MODULE(polyroots, m)
{
    m.doc() = "Every root of a real polynomial of degree 1 to 10,000, each in a proven disc: the "
              "polyroots engine, as polyroots-solve reports its roots.";
    m.attr("__version__") = polyroots::version();
    m.attr("MAX_DEGREE") = polyroots::maxSolveDegree;

    // No constructor is bound, so Python gets a Roots only from roots() and roots_many().
    py::class_<Roots>(m, "Roots",
        "The roots of one polynomial: the search's first, in its order, then those completion "
        "added. Each listed root is proven to have exactly multiplicities[i] roots of the "
        "polynomial within radii[i] of values[i]; without a disc, multiplicity 0 and radius inf.")
        .def_readonly("values", &Roots::values, "the listed roots (complex)")
        .def_readonly("nearest", &Roots::nearest,
            "the doubles nearest to each root, proven; nan+nanj where not proven")
        .def_readonly("radii", &Roots::radii, "each root's proven radius (inf: no disc)")
        .def_readonly(
            "multiplicities", &Roots::multiplicities, "how many roots each disc holds (0: no disc)")
        .def_readonly("stages", &Roots::stages, "'search' or 'completion' for each root")
        .def_readonly("confirmed", &Roots::confirmed,
            "True where the radius is at most 1e-6 of the root's modulus")
        .def_property_readonly(
            "status", [](const Roots &r) { return polyroots::statusName(r.result.status); },
            "'complete', 'unsettled', 'beyond-range', 'invalid-input' or 'search-only'")
        .def_readonly("degree", &Roots::degree)
        .def_property_readonly(
            "search_count", [](const Roots &r) { return r.result.searchCount; },
            "roots the search listed")
        .def_property_readonly(
            "completion_count", [](const Roots &r) { return r.result.completionCount; },
            "roots completion added")
        .def_property_readonly(
            "unconfirmed_count", [](const Roots &r) { return r.result.unconfirmedCount; })
        .def_property_readonly(
            "leading_replaced", [](const Roots &r) { return r.result.leadingReplaced; },
            "the leading coefficient was below 0.01 in modulus and solved as 1")
        .def("__len__", [](const Roots &r) { return r.result.roots.size(); })
        .def("__repr__", &rootsRepr);

    m.def("roots", &roots, py::arg("coefficients"), py::arg("polish") = true,
        py::arg("reverse") = false, py::arg("search_only") = false,
        "Every root of the polynomial, each in a proven disc. `coefficients`: a list or 1-D "
        "array, highest power first (as numpy.roots takes them), or the polynomial as text. "
        "Raises ValueError for a degree outside 1 to 10,000, a coefficient that is not finite or a "
        "text that does not read.");
    m.def("roots_many", &rootsMany, py::arg("coefficients"), py::arg("jobs") = 0,
        py::arg("polish") = true, py::arg("reverse") = false, py::arg("search_only") = false,
        "roots() of every row of a 2-D array (one polynomial of the same degree per row), on "
        "`jobs` threads (0: every core) without the interpreter's lock: a list of Roots.");
    m.def(
        "parse",
        [](const std::string &text) {
            std::vector<double> coefficients = readOrRaise(text).coefficients;
            // Given no owner for the data, array_t copies it, so the array outlives the vector,
            // which goes with this call.
            return py::array_t<double>(
                static_cast<py::ssize_t>(coefficients.size()), coefficients.data());
        },
        py::arg("text"),
        "The coefficients, highest power first, of a polynomial in the text form "
        "('x^3 - 2x^2 - 5x + 6', '(x-1)^2 (x+3)') or a coefficient list ('1 -2 -5 6'). Raises "
        "ValueError with the reader's message.");
}
