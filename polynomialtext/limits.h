// The one declaration of each bound a typed polynomial must meet, and the two callers' sets of
// them: the definition dialog's and the console solver's.
#pragma once

#include "engine/highdegree.h"
#include "engine/polynomialsolver.h"

#include <limits>

namespace polyroots {

// The window's degrees, minDegree … maxDegree: the search's (engine/polynomialsolver.h). The
// console solver's go on to consoleMaxDegree, above maxDegree from the certified stages alone.
inline constexpr int consoleMaxDegree = certifiedMaxDegree;

// The dialog's coefficient boxes: every coefficient within ±dialogMaxCoefficient, rounded to
// dialogDecimals decimals; its leading coefficient at least minLeadingModulus (the engine's bound,
// below which the search replaces it by 1) in magnitude.
inline constexpr double dialogMaxCoefficient = 1e10;
inline constexpr int dialogDecimals = 8;

// The bounds a polynomial read from text must meet.
struct PolynomialLimits
{
    int maxDegree = polyroots::maxDegree;
    double maxCoefficient = dialogMaxCoefficient; // every coefficient lies within ±maxCoefficient
    // The leading coefficient has at least this magnitude; at 0, a leading 0 is allowed too.
    double minLeadingModulus = polyroots::minLeadingModulus;
};

// The dialog's bounds, the defaults above.
inline constexpr PolynomialLimits dialogLimits()
{
    return {};
}

// The console solver's: degrees up to consoleMaxDegree, any finite double, and any leading
// coefficient, since the search's guard replaces a small one by 1 and the console says so.
inline constexpr PolynomialLimits consoleLimits()
{
    return {consoleMaxDegree, std::numeric_limits<double>::max(), 0.0};
}

} // namespace polyroots
