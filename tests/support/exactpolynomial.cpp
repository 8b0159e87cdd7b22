// A polynomial evaluated with 2048 bits.
#include "tests/support/exactpolynomial.h"

#include <algorithm>
#include <cmath>

namespace polyroots::testing {

namespace {

constexpr slong bits = 2048;

} // namespace

ExactPolynomial::ExactPolynomial(const std::vector<Complex> &coefficients)
{
    const slong n = static_cast<slong>(coefficients.size()) - 1;
    acb_poly_init(polynomial);
    acb_poly_fit_length(polynomial, n + 1);
    for (slong k = 0; k <= n; ++k)
        acb_set_d_d(polynomial->coeffs + k, coefficients[n - k].re, coefficients[n - k].im);
    _acb_poly_set_length(polynomial, n + 1);
    _acb_poly_normalise(polynomial);
}

ExactPolynomial::~ExactPolynomial()
{
    acb_poly_clear(polynomial);
}

double ExactPolynomial::errorOf(Complex z, Complex value) const
{
    acb_t point, difference;
    acb_init(point);
    acb_init(difference);
    acb_set_d_d(point, z.re, z.im);
    acb_poly_evaluate(difference, polynomial, point, bits);
    acb_set_d_d(point, value.re, value.im);
    acb_sub(difference, difference, point, bits);
    mag_t bound;
    mag_init(bound);
    acb_get_mag(bound, difference);
    arf_t up;
    arf_init(up);
    arf_set_mag(up, bound);
    const double error = arf_get_d(up, ARF_RND_UP);
    arf_clear(up);
    mag_clear(bound);
    acb_clear(point);
    acb_clear(difference);
    return error;
}

double ExactPolynomial::argumentAt(Complex z, Complex offset) const
{
    acb_t point, shift, value;
    acb_init(point);
    acb_init(shift);
    acb_init(value);
    acb_set_d_d(point, z.re, z.im);
    acb_set_d_d(shift, offset.re, offset.im);
    acb_add(point, point, shift, bits);
    acb_poly_evaluate(value, polynomial, point, bits);
    arf_t re, im;
    arf_init(re);
    arf_init(im);
    arf_set(re, arb_midref(acb_realref(value)));
    arf_set(im, arb_midref(acb_imagref(value)));
    const slong scale = std::max(
        arf_is_zero(re) ? WORD_MIN : ARF_EXP(re), arf_is_zero(im) ? WORD_MIN : ARF_EXP(im));
    if (scale != WORD_MIN) {
        arf_mul_2exp_si(re, re, -scale);
        arf_mul_2exp_si(im, im, -scale);
    }
    const double argument = std::atan2(arf_get_d(im, ARF_RND_NEAR), arf_get_d(re, ARF_RND_NEAR));
    arf_clear(re);
    arf_clear(im);
    acb_clear(point);
    acb_clear(shift);
    acb_clear(value);
    return argument;
}

} // namespace polyroots::testing
