// The polynomial as an exact integer polynomial times a power of two, and its squarefree
// decomposition by FLINT.
#include "engine/exactdecomposition.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace polyroots {

namespace {

// The coefficients times 2^shift as doubles, if every one is then exactly a double; the shift
// puts the largest near 1, so that the ratios the refinement forms stay in range.
std::vector<Complex> asDoubles(const fmpz_poly_t f)
{
    const slong n = fmpz_poly_degree(f);
    const slong bits = static_cast<slong>(
        fmpz_poly_max_bits(f) < 0 ? -fmpz_poly_max_bits(f) : fmpz_poly_max_bits(f));
    std::vector<Complex> out(static_cast<std::size_t>(n) + 1);
    balls::Float value, back;
    bool exact = true;
    for (slong k = 0; k <= n && exact; ++k) {
        arf_set_fmpz(value.value, f->coeffs + k);
        arf_mul_2exp_si(value.value, value.value, -bits);
        const double d = arf_get_d(value.value, ARF_RND_NEAR);
        arf_set_d(back.value, d);
        exact = std::isfinite(d) && arf_equal(value.value, back.value);
        out[static_cast<std::size_t>(n - k)] = {d, 0.0};
    }
    return exact ? out : std::vector<Complex> {};
}

ExactFactor factorOf(const fmpz_poly_t f, int multiplicity)
{
    ExactFactor factor;
    factor.polynomial = std::make_unique<balls::BallPolynomial>();
    acb_poly_set_fmpz_poly(factor.polynomial->value, f, ARF_PREC_EXACT);
    factor.doubles = asDoubles(f);
    factor.degree = static_cast<int>(fmpz_poly_degree(f));
    factor.multiplicity = multiplicity;
    return factor;
}

} // namespace

ExactDecomposition decompose(const std::vector<Complex> &p)
{
    ExactDecomposition result;
    const int degree = static_cast<int>(p.size()) - 1;
    while (result.zeros < degree && p[degree - result.zeros].re == 0.0
        && p[degree - result.zeros].im == 0.0)
        ++result.zeros;
    const std::vector<Complex> q(p.begin(), p.end() - result.zeros);
    if (q.size() < 2)
        return result;
    const bool real = std::all_of(q.begin(), q.end(), [](Complex c) { return c.im == 0.0; });
    if (!real) {
        ExactFactor factor;
        factor.polynomial = std::make_unique<balls::BallPolynomial>(q);
        factor.doubles = q;
        factor.degree = static_cast<int>(q.size()) - 1;
        factor.real = false;
        factor.squarefree = false;
        result.factors.push_back(std::move(factor));
        return result;
    }

    // c = m·2^(e−53) with an integer m below 2^53: every coefficient is an integer multiple of
    // 2^lowest.
    int lowest = INT_MAX;
    for (const Complex &c : q) {
        if (c.re != 0.0) {
            int e;
            std::frexp(c.re, &e);
            lowest = std::min(lowest, e - 53);
        }
    }
    balls::IntegerPolynomial integer;
    balls::Integer m;
    const slong n = static_cast<slong>(q.size()) - 1;
    for (slong k = 0; k <= n; ++k) {
        const double c = q[static_cast<std::size_t>(n - k)].re;
        if (c == 0.0)
            continue;
        int e;
        const double fraction = std::frexp(c, &e);
        fmpz_set_d(m.value, std::ldexp(fraction, 53)); // an integer, so exact
        fmpz_mul_2exp(m.value, m.value, static_cast<ulong>(e - 53 - lowest));
        fmpz_poly_set_coeff_fmpz(integer.value, k, m.value);
    }

    balls::IntegerFactors factors;
    fmpz_poly_factor_squarefree(factors.value, integer.value);
    for (slong i = 0; i < factors.value->num; ++i) {
        const fmpz_poly_struct *factor = factors.value->p + i;
        if (fmpz_poly_degree(factor) >= 1)
            result.factors.push_back(factorOf(factor, static_cast<int>(factors.value->exp[i])));
    }
    return result;
}

} // namespace polyroots
