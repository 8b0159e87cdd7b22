// A polynomial evaluated with 2048 bits.
#include "tests/support/exactpolynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace polyroots::testing {

namespace {

// Holds a polynomial as Arb balls and measures double results against it. The constructor loads
// the coefficients, and the other methods only read them. errorOf and argumentAt evaluate at 2048
// bits, while mayHoldRoot and provenRootCount compare the term bounds that taylorTerms computes.
// Those bounds are rounded outward, so that rounding can weaken an answer but not turn it into a
// false proof.
constexpr slong bits = 2048;

// A mag_t is never negative, so ARF_RND_UP (away from zero) keeps an upper bound and ARF_RND_DOWN
// keeps a lower one.
double toDouble(const mag_t bound, arf_rnd_t direction)
{
    arf_t value;
    arf_init(value);
    arf_set_mag(value, bound);
    const double result = arf_get_d(value, direction);
    arf_clear(value);
    return result;
}

} // namespace

ExactPolynomial::ExactPolynomial(const std::vector<Complex> &coefficients)
{
    const slong n = static_cast<slong>(coefficients.size()) - 1;
    acb_poly_init(polynomial);
    acb_poly_fit_length(polynomial, n + 1);
    // Arb stores the constant term first, so the order is reversed: {1, −3, 2} gives coeffs[0] = 2
    // and coeffs[2] = 1.
    for (slong k = 0; k <= n; ++k)
        acb_set_d_d(polynomial->coeffs + k, coefficients[n - k].re, coefficients[n - k].im);
    _acb_poly_set_length(polynomial, n + 1);
    // Drops zeros at the top, so that length − 1 is the degree; a zero polynomial ends with length
    // 0.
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
    // The magnitude covers the ball's radius too, so the evaluation's own uncertainty counts
    // towards the error.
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
    // The larger binary exponent of the two parts; a zero part has no usable exponent and is left
    // out. Parts 2^−2000 and 2^−2001 give −1999 and become 0.5 and 0.25, which leaves the angle as
    // it was.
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

void ExactPolynomial::taylorTerms(
    Complex z, double r, std::vector<double> &upper, std::vector<double> &lower) const
{
    acb_poly_t shifted;
    acb_poly_init(shifted);
    acb_t center;
    acb_init(center);
    acb_set_d_d(center, z.re, z.im);
    acb_poly_taylor_shift(shifted, polynomial, center, 256);
    mag_t radius, power, term;
    mag_init(radius);
    mag_init(power);
    mag_init(term);
    upper.assign(static_cast<std::size_t>(shifted->length), 0.0);
    lower.assign(static_cast<std::size_t>(shifted->length), 0.0);
    for (slong j = 0; j < shifted->length; ++j) {
        // The radius, its power and the product are rounded up for the upper bound, then formed
        // again rounded down for the lower one.
        mag_set_d(radius, r);
        mag_pow_ui(power, radius, static_cast<ulong>(j));
        acb_get_mag(term, shifted->coeffs + j);
        mag_mul(term, term, power);
        upper[j] = toDouble(term, ARF_RND_UP);
        mag_set_d_lower(radius, r);
        mag_pow_ui_lower(power, radius, static_cast<ulong>(j));
        acb_get_mag_lower(term, shifted->coeffs + j);
        mag_mul_lower(term, term, power);
        lower[j] = toDouble(term, ARF_RND_DOWN);
    }
    mag_clear(radius);
    mag_clear(power);
    mag_clear(term);
    acb_clear(center);
    acb_poly_clear(shifted);
}

bool ExactPolynomial::mayHoldRoot(Complex z, double r) const
{
    std::vector<double> upper, lower;
    taylorTerms(z, r, upper, lower);
    // The zero polynomial has no terms, and every point is a root of it.
    if (lower.empty())
        return true;
    double sum = 0.0;
    for (std::size_t j = 1; j < upper.size(); ++j)
        sum += upper[j];
    // Rounded up by the sum's own roundings.
    return lower[0] <= sum * (1.0 + 64.0 * std::numeric_limits<double>::epsilon());
}

int ExactPolynomial::provenRootCount(Complex z, double r) const
{
    std::vector<double> upper, lower;
    taylorTerms(z, r, upper, lower);
    // At most one k can outweigh all the other terms together, so the first hit is the answer. For
    // x² − 0.01 at z = 0 with r = 1 the terms are 0.01, 0 and 1, which proves 2 roots.
    for (std::size_t k = 0; k < upper.size(); ++k) {
        double others = 0.0;
        for (std::size_t j = 0; j < upper.size(); ++j)
            others += j == k ? 0.0 : upper[j];
        if (lower[k] > others * (1.0 + 64.0 * std::numeric_limits<double>::epsilon()))
            return static_cast<int>(k);
    }
    return -1;
}

} // namespace polyroots::testing
