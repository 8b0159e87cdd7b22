/*
 * Reverses the coefficients into GSL's lowest-first order, solves in a workspace made for this one
 * call, and unpacks the result into Complex values.
 */
#include "bench/gslroots.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

namespace polyroots::bench {

std::vector<Complex> gslRoots(const std::vector<double> &coefficients)
{
    gsl_set_error_handler_off();
    const std::size_t size = coefficients.size();
    std::vector<double> lowestFirst(coefficients.rbegin(), coefficients.rend());
    std::vector<double> packed(2 * (size - 1));
    gsl_poly_complex_workspace *work = gsl_poly_complex_workspace_alloc(size);
    const int status = gsl_poly_complex_solve(lowestFirst.data(), size, work, packed.data());
    gsl_poly_complex_workspace_free(work);
    std::vector<Complex> roots;
    // A failed status stops the loop before its first pass; otherwise three coefficients give two
    // roots, from packed[0], packed[1] and packed[2], packed[3].
    for (std::size_t i = 0; status == GSL_SUCCESS && i + 1 < size; ++i)
        roots.push_back({packed[2 * i], packed[2 * i + 1]});
    return roots;
}

} // namespace polyroots::bench
