// The certified stages alone, for degrees above the search's: starting values from the Newton
// polygon, Ehrlich–Aberth sweeps in doubles, and inclusion discs proven in doubles whose
// products carry an exponent of their own (docs/certification.md, "High degrees").
#pragma once

#include "engine/complex.h"
#include "engine/polynomialsolver.h"
#include "engine/rootreport.h"

#include <vector>

namespace polyroots {

// The search runs up to this degree; above it every root comes from the stages below.
inline constexpr int searchMaxDegree = maxDegree;
// The highest degree these stages accept: their memory is linear in the degree, their time
// about quadratic.
inline constexpr int certifiedMaxDegree = 10000;
// From this degree on, `jobs` threads share one polynomial's sweeps and proofs.
inline constexpr int threadedFromDegree = 1000;

// Every root of the polynomial with real `coefficients` (highest power first, degree + 1 of them,
// the leading one non-zero), each in a proven disc, listed as often as its multiplicity and read
// left to right as completion lists its roots. No search runs: searchCount is 0 and every entry's
// stage is completion. The report's counts add up to the degree whenever the coefficients are
// finite; with a coefficient that is not finite nothing is listed and the status is
// invalidInput.
RootReport certifyHighDegree(int degree, const double *coefficients, int jobs = 1);

namespace highdegree {

// Starting values on the circles of the Newton polygon: the upper convex hull of the points
// (k, log2|c_k|) for the power k's coefficient c_k (`byPower[k]`), with as many points on each
// edge's circle as the edge spans. byPower[0] and byPower[degree] are non-zero.
std::vector<Complex> startingValues(const std::vector<double> &byPower);

} // namespace highdegree

} // namespace polyroots
