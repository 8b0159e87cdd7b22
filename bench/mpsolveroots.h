// MPSolve as the benchmarks call it: a fresh context per call, the exact coefficients as rationals,
// every root to 53 bits.
#pragma once

#include "engine/complex.h"

#include <vector>

namespace polyroots::bench {

struct MpsolveRoots
{
    std::vector<Complex> roots;
    std::vector<double> radii; // MPSolve's own inclusion radii, one per root
};

// The roots of the real polynomial of `coefficients` (highest power first) by MPSolve's secular
// algorithm or its standard one; none where MPSolve reports an error.
MpsolveRoots mpsolveRoots(const std::vector<double> &coefficients, bool secular);

} // namespace polyroots::bench
