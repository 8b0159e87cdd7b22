// The library's calls on the engine: the console solver's path from coefficients to the certified
// report, and its reader, mapped to the public types.
#include "polyroots/polyroots.h"

#include "engine/certifiedsolve.h"
#include "engine/highdegree.h"
#include "polynomialtext/limits.h"
#include "polynomialtext/polynomialreader.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace polyroots {

// Carries the public calls to the engine and the text reader and copies their answers into the
// public types. solve refuses bad input, skips leading zeros, runs solveCertified into storage
// kept per thread, then translates the report entry by entry; read passes the text on with the
// console's limits. solve checks only the public degree bounds, so the build must stop here if
// they drift from the engine's.
static_assert(minSolveDegree == minDegree && maxSearchDegree == searchMaxDegree
        && maxSolveDegree == consoleMaxDegree,
    "the public degree bounds are the engine's and the console reader's");

namespace {

std::complex<double> toStd(Complex value)
{
    return {value.re, value.im};
}

bool anyBeyondRange(const RootReport &report)
{
    for (const ListedRoot &root : report.roots)
        if (!isFinite(root.value))
            return true;
    return false;
}

// As the console's records name it: uncertified, a value that is no number can only be called
// what it is.
Status statusOf(const RootReport &report, bool certified)
{
    // Without certification the report's own status is not consulted: the values are scanned
    // instead, and one that is not finite outweighs searchOnly.
    if (!certified)
        return anyBeyondRange(report) ? Status::beyondRange : Status::searchOnly;
    // Written without a default, so a compiler that checks enum switches can point out a status
    // added later. Whatever is not returned inside ends as invalidInput.
    switch (report.status) {
    case CompletionStatus::complete:
        return Status::complete;
    case CompletionStatus::unsettled:
        return Status::unsettled;
    case CompletionStatus::beyondRange:
        return Status::beyondRange;
    case CompletionStatus::invalidInput:
        break;
    }
    return Status::invalidInput;
}

} // namespace

Result solve(std::vector<double> coefficients, const Options &options)
{
    // Checked before anything else, so a NaN or an infinity is refused wherever it stands.
    for (const double coefficient : coefficients)
        if (!std::isfinite(coefficient))
            throw std::invalid_argument("polyroots::solve: a coefficient is not finite");
    // A leading 0 is no coefficient of the polynomial, as on the console: 0 0 1 -1 is x − 1.
    std::size_t zeros = 0;
    // The comparison holds for −0.0 too. For 0 0 1 -1 it stops at 2, which leaves degree 4 − 2 − 1
    // = 1.
    while (zeros < coefficients.size() && coefficients[zeros] == 0.0)
        ++zeros;
    // Empty or all-zero input gives −1, which the range check refuses and its message shows as 0.
    const int degree = static_cast<int>(coefficients.size() - zeros) - 1;
    if (degree < minSolveDegree || degree > maxSolveDegree)
        throw std::invalid_argument("polyroots::solve: the degree is "
            + std::to_string(degree < 0 ? 0 : degree)
            + (zeros > 0 ? " without its leading zero coefficients" : "") + ", not within "
            + std::to_string(minSolveDegree) + " to " + std::to_string(maxSolveDegree));
    if (options.searchOnly && degree > maxSearchDegree)
        throw std::invalid_argument("polyroots::solve: the search runs up to degree "
            + std::to_string(maxSearchDegree) + ", and this polynomial has degree "
            + std::to_string(degree));

    // One per thread: solveCertified reuses its storage from call to call.
    thread_local CertifiedSolve solution;
    // The pointer skips the leading zeros without a copy, leaving degree + 1 coefficients. The
    // third flag asks for certification, and statusOf below must be told the same.
    solveCertified(degree, coefficients.data() + zeros,
        {options.polish, options.reverse, !options.searchOnly}, solution);

    Result result;
    // A reference into the thread's storage, which the next solve on this thread fills again, so
    // everything returned is copied out of it.
    const RootReport &report = solution.report;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    result.roots.reserve(report.roots.size());
    for (const ListedRoot &listed : report.roots) {
        Root root;
        root.value = toStd(listed.value);
        // The engine leaves nearest empty when it has none to give, and NaN in both parts carries
        // that into a type that has no empty state.
        root.nearest = listed.nearest ? toStd(*listed.nearest) : std::complex<double>(nan, nan);
        root.radius = listed.radius;
        root.multiplicity = listed.multiplicity;
        root.stage = listed.stage == RootStage::search ? Stage::search : Stage::completion;
        root.confirmed = listed.confirmed;
        result.unconfirmedCount += listed.confirmed ? 0 : 1;
        result.roots.push_back(root);
    }
    result.status = statusOf(report, !options.searchOnly);
    result.searchCount = report.searchCount;
    result.completionCount = report.addedCount;
    result.leadingReplaced = solution.leadingReplaced;
    result.droppedLeadingZeros = static_cast<int>(zeros);
    return result;
}

const char *statusName(Status status)
{
    switch (status) {
    case Status::complete:
        return "complete";
    case Status::unsettled:
        return "unsettled";
    case Status::beyondRange:
        return "beyond-range";
    case Status::invalidInput:
        return "invalid-input";
    case Status::searchOnly:
        break;
    }
    // Reached from the searchOnly case, and placed after the switch so that every path returns a
    // name.
    return "search-only";
}

Reading read(const std::string &text)
{
    // The view borrows the caller's text only during this call. Coefficients and message are then
    // moved out of the local result, which is not used again for them.
    ParsedPolynomial parsed = readPolynomial(std::string_view(text), consoleLimits());
    Reading reading;
    reading.coefficients = std::move(parsed.coefficients);
    reading.message = std::move(parsed.message);
    reading.position = parsed.position;
    return reading;
}

const char *version()
{
    return POLYROOTS_VERSION;
}

} // namespace polyroots
