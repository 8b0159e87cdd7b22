// GSL's gsl_poly_complex_solve (the balanced companion matrix's QR iteration) as the benchmarks
// call it.
#pragma once

#include "engine/complex.h"

#include <vector>

namespace polyroots::bench {

// The roots of the real polynomial of `coefficients` (highest power first), or none where GSL
// reports a failure. Its error handler is turned off first, so a failure never aborts.
std::vector<Complex> gslRoots(const std::vector<double> &coefficients);

} // namespace polyroots::bench
