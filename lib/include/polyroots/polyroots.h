// The polyroots library: every root of a polynomial with real coefficients, each in a proven disc,
// as the console solver `polyroots-solve` reports them. Link the target polyroots::polyroots
// (CMake) or `pkg-config --cflags --libs polyroots`; C++17.
//
//     #include <polyroots/polyroots.h>
//     const polyroots::Result result = polyroots::solve({1, -2, -5, 6}); // x³ − 2x² − 5x + 6
//     for (const polyroots::Root &root : result.roots)
//         std::cout << root.value << " ± " << root.radius << '\n';
#pragma once

#include "polyroots/export.h"
#include "polyroots/version.h"

#include <complex>
#include <stdexcept>
#include <string>
#include <vector>

namespace polyroots {

// The degrees solve() takes. Up to maxSearchDegree the search runs first and the certified
// stages follow; above it every root is the certified stages' own, and Options::searchOnly is
// refused.
constexpr int minSolveDegree = 1;
constexpr int maxSearchDegree = 22;
constexpr int maxSolveDegree = 10000;

struct Options
{
    bool polish = true; // Newton steps on every root the search accepts
    bool reverse = false; // deflate from the lowest power up
    // The search's roots alone: nothing is proven and completion adds nothing.
    bool searchOnly = false;
};

// Where a root was found: by the search, or added by completion where the search missed it.
enum class Stage { search, completion };

enum class Status {
    complete, // every listed root is confirmed, or was checked and shown false
    unsettled, // some roots are not parted from their neighbours, even at 4096 bits
    beyondRange, // some roots lie beyond the doubles: their value is ±infinity or NaN
    invalidInput, // the coefficients overflow in double arithmetic: only the search's roots
    searchOnly // Options::searchOnly: nothing was proven
};

// "Exactly `multiplicity` roots of the polynomial lie within `radius` of `value`", proven with
// rounding taken into account; radius 0 when `value` is exactly a root. Without a disc (and with
// Options::searchOnly): multiplicity 0, radius +infinity, not confirmed.
struct Root
{
    std::complex<double> value;
    // The doubles nearest to the root the entry stands for (each part rounded to nearest),
    // proven; both parts NaN where that is not proven, as for a root not confirmed.
    std::complex<double> nearest;
    double radius = 0.0;
    int multiplicity = 0;
    Stage stage = Stage::search;
    bool confirmed = false; // radius at most 1e-6 of |value|
};

struct Result
{
    // The search's roots first, in its order, then those completion added. A false search root
    // stays, not confirmed. Unless the status is invalidInput, the confirmed search roots and
    // the completion's add up to the degree.
    std::vector<Root> roots;
    Status status = Status::complete;
    int searchCount = 0; // roots the search listed
    int completionCount = 0; // roots completion added; 0 with Options::searchOnly
    int unconfirmedCount = 0; // listed roots not confirmed
    // The leading coefficient had modulus below 0.01: the search ran with 1 in its place, so its
    // values belong to that polynomial; the certified and added roots are those of the
    // polynomial as given.
    bool leadingReplaced = false;
    int droppedLeadingZeros = 0; // leading zero coefficients left out: the degree is that less
};

// Solves the polynomial of `coefficients`, highest power first (as numpy.roots takes them): the
// degree is their count less one, leading zero coefficients left out. Throws
// std::invalid_argument for a degree outside [minSolveDegree, maxSolveDegree], for
// Options::searchOnly above maxSearchDegree, or for a coefficient that is not finite. Safe to call
// on several threads at once.
POLYROOTS_EXPORT Result solve(std::vector<double> coefficients, const Options &options = {});

// The status as polyroots-solve --json names it: "complete", "unsettled", "beyond-range",
// "invalid-input" or "search-only".
POLYROOTS_EXPORT const char *statusName(Status status);

// A polynomial read from text, by the reader the console solver uses.
struct Reading
{
    std::vector<double> coefficients; // highest power first; empty when the text was not read
    std::string message; // why it was not read, one sentence; empty on success
    int position = 0; // 1-based character where the fault lies; 0 for the whole polynomial
    bool ok() const { return message.empty(); }
};

// Reads "x^3 - 2x^2 - 5x + 6", "(x-1)^2 (x+3)" or a coefficient list "1 -2 -5 6", with the
// console solver's bounds (degree 1 to 10,000, any finite coefficient). Texts are UTF-8.
POLYROOTS_EXPORT Reading read(const std::string &text);

// The library's version, "MAJOR.MINOR.PATCH", as it was built (POLYROOTS_VERSION is the headers').
POLYROOTS_EXPORT const char *version();

} // namespace polyroots
