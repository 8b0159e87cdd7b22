// Polynomials built from their roots, for tests and benchmarks that know the answer.
#pragma once

#include "engine/complex.h"

#include <vector>

namespace polyroots::testing {

// The coefficients, highest power first, of (x − r₁)…(x − rₙ), multiplied out in complex double
// arithmetic in the order of the roots.
std::vector<Complex> expandComplexRoots(const std::vector<Complex> &roots);

// The same with every imaginary part then set to 0: for roots that
// are real or come in conjugate pairs, what is left of them is rounding.
std::vector<Complex> expandRoots(const std::vector<Complex> &roots);

// The same for real roots.
std::vector<Complex> expandRealRoots(const std::vector<double> &roots);

} // namespace polyroots::testing
