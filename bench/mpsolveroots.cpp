// MPSolve's two algorithms on a real polynomial, as the benchmarks call them.
#include "bench/mpsolveroots.h"

#include <gmp.h>
#include <mps/mps.h>

#include <cstdlib>

namespace polyroots::bench {

// Builds a rational polynomial from the doubles, has MPSolve approximate its roots and copies them
// with their radii into plain vectors, which stay empty when MPSolve reports an error.
MpsolveRoots mpsolveRoots(const std::vector<double> &coefficients, bool secular)
{
    const int n = static_cast<int>(coefficients.size()) - 1;
    mps_context *context = mps_context_new();
    mps_monomial_poly *poly = mps_monomial_poly_new(context, n);
    mpq_t re, im;
    mpq_init(re);
    mpq_init(im);
    for (int j = 0; j <= n; ++j) {
        // MPSolve indexes by power while the input starts at the highest: for {1, 0, -1}, j = 0
        // takes element 2, the constant -1. The conversion is exact, and `im` keeps the zero from
        // mpq_init.
        mpq_set_d(re, coefficients[static_cast<std::size_t>(n - j)]);
        mps_monomial_poly_set_coefficient_q(context, poly, j, re, im);
    }
    mpq_clear(re);
    mpq_clear(im);
    mps_context_set_input_poly(context, MPS_POLYNOMIAL(poly));
    mps_context_set_output_goal(context, MPS_OUTPUT_GOAL_APPROXIMATE);
    mps_context_set_output_prec(context, 53);
    mps_context_select_algorithm(
        context, secular ? MPS_ALGORITHM_SECULAR_GA : MPS_ALGORITHM_STANDARD_MPSOLVE);
    mps_mpsolve(context);
    MpsolveRoots result;
    cplx_t *roots = nullptr;
    double *radii = nullptr;
    if (!mps_context_has_errors(context)) {
        mps_context_get_roots_d(context, &roots, &radii);
        for (int i = 0; i < n; ++i) {
            result.roots.push_back({cplx_Re(roots[i]), cplx_Im(roots[i])});
            result.radii.push_back(radii[i]);
        }
    }
    // MPSolve allocates both arrays because the pointers go in null; after an error they are still
    // null, which free accepts.
    std::free(roots);
    std::free(radii);
    // The context does not free the polynomial it was given.
    mps_polynomial_free(context, MPS_POLYNOMIAL(poly));
    mps_context_free(context);
    return result;
}

} // namespace polyroots::bench
