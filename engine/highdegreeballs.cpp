// Balls for the one root of a proven disc that doubles cannot round: Newton steps in Arb at a
// precision that grows with the degree, since complex balls widen by about n/2 bits in n steps of
// Horner's scheme.
#include "engine/highdegreesteps.h"

#include <acb_poly.h>
#include <arb_poly.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace polyroots::highdegree {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The double nearest to every point of the ball's part: set when the part lies inside the open
// rounding cell of one double.
bool nearestOf(const arb_t part, double &nearest)
{
    const double d = arf_get_d(arb_midref(part), ARF_RND_NEAR);
    if (!std::isfinite(d))
        return false;
    const double below = d - std::nextafter(d, -infinity);
    const double above = std::nextafter(d, infinity) - d;
    arb_t low, high, middle;
    arb_init(low);
    arb_init(high);
    arb_init(middle);
    // The cell's ends d ∓ half a gap, exact in balls.
    arb_set_d(middle, d);
    arb_set_d(low, below);
    arb_mul_2exp_si(low, low, -1);
    arb_sub(low, middle, low, ARF_PREC_EXACT);
    arb_set_d(high, above);
    arb_mul_2exp_si(high, high, -1);
    arb_add(high, middle, high, ARF_PREC_EXACT);
    const bool inside = d != 0.0 && arb_gt(part, low) && arb_lt(part, high);
    arb_clear(middle);
    arb_clear(low);
    arb_clear(high);
    nearest = d;
    return inside;
}

// p(c) and p'(c) by Horner's scheme on midpoints at `precision` bits, each result widened by the
// classical bound on that scheme's roundings, γ_k·Σ_k |c_k|·|z|^k with u = 2^(1 − precision) and
// room for a complex product's few roundings. Arb's own balls widen by about half a bit a step
// (a complex product of balls overestimates), which would cost n/2 bits of precision more.
void evaluateOnMidpoints(
    acb_t value, acb_t slope, const acb_poly_t p, const acb_t z, slong precision)
{
    const slong n = acb_poly_degree(p);
    acb_t v, d;
    arb_t size, sum, first, bound, gamma;
    acb_init(v);
    acb_init(d);
    arb_init(size);
    arb_init(sum);
    arb_init(first);
    arb_init(bound);
    arb_init(gamma);
    acb_set(v, p->coeffs + n);
    acb_zero(d);
    acb_abs(size, z, 64);
    arb_get_ubound_arf(arb_midref(size), size, 64);
    mag_zero(arb_radref(size));
    acb_abs(sum, p->coeffs + n, 64);
    arb_zero(first);
    const auto midpoint = [](acb_t x) {
        mag_zero(arb_radref(acb_realref(x)));
        mag_zero(arb_radref(acb_imagref(x)));
    };
    for (slong k = n - 1; k >= 0; --k) {
        acb_mul(d, d, z, precision);
        acb_add(d, d, v, precision);
        midpoint(d);
        acb_mul(v, v, z, precision);
        acb_add(v, v, p->coeffs + k, precision);
        midpoint(v);
        arb_mul(first, first, size, 64);
        arb_add(first, first, sum, 64);
        acb_abs(bound, p->coeffs + k, 64);
        arb_mul(sum, sum, size, 64);
        arb_add(sum, sum, bound, 64);
    }
    // γ_{10n} for the value, γ_{20n} for the derivative, whose scheme runs on the value's.
    arb_one(gamma);
    arb_mul_2exp_si(gamma, gamma, 1 - precision);
    arb_mul_si(gamma, gamma, 10 * (n + 1), 64);
    arb_mul(bound, gamma, sum, 64);
    arb_mul_2exp_si(bound, bound, 1);
    acb_add_error_arb(v, bound);
    arb_mul_si(bound, gamma, 2, 64);
    arb_mul(bound, bound, first, 64);
    arb_mul_2exp_si(bound, bound, 1);
    acb_add_error_arb(d, bound);
    acb_swap(value, v);
    acb_swap(slope, d);
    arb_clear(gamma);
    arb_clear(bound);
    arb_clear(first);
    arb_clear(sum);
    arb_clear(size);
    acb_clear(d);
    acb_clear(v);
}

} // namespace

struct BallPolynomial::Storage
{
    acb_poly_t polynomial, derivative;
    arb_poly_t real, realDerivative; // p and p' with their real coefficients
};

BallPolynomial::BallPolynomial(const ScaledPolynomial &p)
    : source(p)
{ }

BallPolynomial::~BallPolynomial()
{
    if (storage) {
        acb_poly_clear(storage->polynomial);
        acb_poly_clear(storage->derivative);
        arb_poly_clear(storage->real);
        arb_poly_clear(storage->realDerivative);
    }
}

void BallPolynomial::prepare()
{
    if (storage)
        return;
    storage = std::make_unique<Storage>();
    acb_poly_init(storage->polynomial);
    acb_poly_init(storage->derivative);
    acb_poly_fit_length(storage->polynomial, source.degree + 1);
    for (int k = 0; k <= source.degree; ++k)
        acb_set_d(storage->polynomial->coeffs + k, source.byPower[k]);
    _acb_poly_set_length(storage->polynomial, source.degree + 1);
    acb_poly_derivative(storage->derivative, storage->polynomial, ARF_PREC_EXACT);
    arb_poly_init(storage->real);
    arb_poly_init(storage->realDerivative);
    arb_poly_fit_length(storage->real, source.degree + 1);
    for (int k = 0; k <= source.degree; ++k)
        arb_set_d(storage->real->coeffs + k, source.byPower[k]);
    _arb_poly_set_length(storage->real, source.degree + 1);
    arb_poly_derivative(storage->realDerivative, storage->real, ARF_PREC_EXACT);
}

BallNearest BallPolynomial::realPair(double centre, double radius)
{
    // Two roots in the disc about the real `centre`: where p changes sign on both sides of a
    // critical point x, within (x − ρ, x + ρ) inside the disc, both roots are real and lie there.
    BallNearest result {};
    prepare();
    arb_t x, value, slope, curve, step, point, probe, rho;
    arb_init(x);
    arb_init(value);
    arb_init(slope);
    arb_init(curve);
    arb_init(step);
    arb_init(point);
    arb_init(probe);
    arb_init(rho);
    const slong highest = std::min<slong>(8192 + 4 * static_cast<slong>(source.degree), 16384);
    for (slong precision = 256; !result.found; precision = std::min(2 * precision, highest)) {
        const bool last = precision == highest;
        arb_set_d(x, centre);
        // Newton on p' for the critical point between the pair, on midpoints.
        for (int iteration = 0; iteration < 64; ++iteration) {
            arb_poly_evaluate2(slope, curve, storage->realDerivative, x, precision);
            arb_div(step, slope, curve, precision);
            if (!arb_is_finite(step))
                break;
            arb_sub(x, x, step, precision);
            mag_zero(arb_radref(x));
            if (arf_cmpabs_2exp_si(arb_midref(step), -(precision - 32)) < 0)
                break;
        }
        arb_poly_evaluate(value, storage->real, x, precision);
        const double nearest = arf_get_d(arb_midref(x), ARF_RND_NEAR);
        if (!std::isfinite(nearest) || nearest == 0.0 || arb_contains_zero(value)) {
            if (last)
                break;
            continue;
        }
        const double below = nearest - std::nextafter(nearest, -infinity);
        const double above = std::nextafter(nearest, infinity) - nearest;
        const double reach = 0.25 * std::fmin(below, above);
        arb_set_d(rho, reach);
        // (x − ρ, x + ρ) inside the open cell of `nearest` and inside the disc.
        arb_set_d(point, nearest);
        arb_sub(probe, x, point, precision);
        arb_abs(probe, probe);
        arb_add(probe, probe, rho, precision);
        arb_set_d(point, 2.0 * reach);
        const bool inCell = arb_lt(probe, point);
        arb_set_d(point, centre);
        arb_sub(probe, x, point, precision);
        arb_abs(probe, probe);
        arb_add(probe, probe, rho, precision);
        arb_set_d(point, radius);
        if (!inCell || !arb_lt(probe, point)) {
            if (last)
                break;
            continue;
        }
        const int sign = arb_is_positive(value) ? 1 : -1;
        bool changes = true;
        for (const int side : {-1, 1}) {
            arb_mul_si(point, rho, side, precision);
            arb_add(point, point, x, precision);
            arb_poly_evaluate(probe, storage->real, point, precision);
            changes
                = changes && (sign > 0 ? arb_is_negative(probe) != 0 : arb_is_positive(probe) != 0);
        }
        if (!changes) {
            if (last)
                break;
            continue;
        }
        result.found = true;
        result.nearest = {nearest, 0.0};
        // The listed disc about `nearest`: |x − nearest| + ρ, rounded up.
        arb_set_d(point, nearest);
        arb_sub(probe, x, point, precision);
        arb_abs(probe, probe);
        arb_add(probe, probe, rho, precision);
        arf_t upper;
        arf_init(upper);
        arb_get_ubound_arf(upper, probe, precision);
        result.radius = arf_get_d(upper, ARF_RND_UP);
        arf_clear(upper);
        if (last)
            break;
    }
    arb_clear(rho);
    arb_clear(probe);
    arb_clear(point);
    arb_clear(step);
    arb_clear(curve);
    arb_clear(slope);
    arb_clear(value);
    arb_clear(x);
    return result;
}

void BallPolynomial::sweep(
    std::vector<Complex> &roots, std::vector<Complex> &shifts, const std::vector<char> &loose)
{
    prepare();
    const int n = static_cast<int>(roots.size());
    const long bits = precision();
    acb_t c, value, slope, correction;
    acb_init(c);
    acb_init(value);
    acb_init(slope);
    acb_init(correction);
    std::vector<char> moving(loose);
    for (int round = 0; round < 40; ++round) {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            if (!moving[i])
                continue;
            any = true;
            acb_set_d_d(c, roots[i].re, roots[i].im);
            acb_set_d_d(correction, shifts[i].re, shifts[i].im);
            acb_add(c, c, correction, ARF_PREC_EXACT);
            evaluateOnMidpoints(value, slope, storage->polynomial, c, bits);
            acb_div(correction, value, slope, bits);
            const Complex ratio {arf_get_d(arb_midref(acb_realref(correction)), ARF_RND_NEAR),
                arf_get_d(arb_midref(acb_imagref(correction)), ARF_RND_NEAR)};
            // Aberth's sum in doubles from the pairs' differences: only the correction's first
            // bits matter.
            Complex sum {0.0, 0.0};
            for (int j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const Complex d {(roots[i].re - roots[j].re) + (shifts[i].re - shifts[j].re),
                    (roots[i].im - roots[j].im) + (shifts[i].im - shifts[j].im)};
                const double inverse = 1.0 / (d.re * d.re + d.im * d.im);
                sum = sum + Complex {d.re * inverse, -d.im * inverse};
            }
            const Complex step = ratio / (Complex {1.0, 0.0} - ratio * sum);
            if (!isFinite(step)) {
                moving[i] = 0;
                continue;
            }
            acb_set_d_d(correction, step.re, step.im);
            acb_sub(c, c, correction, bits);
            const Complex at {arf_get_d(arb_midref(acb_realref(c)), ARF_RND_NEAR),
                arf_get_d(arb_midref(acb_imagref(c)), ARF_RND_NEAR)};
            acb_set_d_d(correction, at.re, at.im);
            acb_sub(correction, c, correction, bits);
            roots[i] = at;
            shifts[i] = {arf_get_d(arb_midref(acb_realref(correction)), ARF_RND_NEAR),
                arf_get_d(arb_midref(acb_imagref(correction)), ARF_RND_NEAR)};
            if (modulus(step) <= 0x1p-104 * modulus(at))
                moving[i] = 0;
        }
        if (!any)
            break;
    }
    acb_clear(correction);
    acb_clear(slope);
    acb_clear(value);
    acb_clear(c);
}

bool BallPolynomial::valueBound(Complex at, Complex shift, double &mantissa, long &exponent)
{
    prepare();
    acb_t c, value;
    arb_t size;
    arf_t upper, fraction;
    fmpz_t power;
    acb_init(c);
    acb_init(value);
    arb_init(size);
    arf_init(upper);
    arf_init(fraction);
    fmpz_init(power);
    acb_set_d_d(c, at.re, at.im);
    acb_set_d_d(value, shift.re, shift.im);
    acb_add(c, c, value, ARF_PREC_EXACT);
    acb_t slope;
    acb_init(slope);
    evaluateOnMidpoints(value, slope, storage->polynomial, c, precision());
    acb_clear(slope);
    acb_abs(size, value, precision());
    arb_get_ubound_arf(upper, size, precision());
    bool ok = arf_is_finite(upper) && fmpz_bits(ARF_EXPREF(upper)) < 60;
    if (ok) {
        arf_frexp(fraction, power, upper);
        mantissa = arf_get_d(fraction, ARF_RND_UP);
        exponent = fmpz_get_si(power);
    }
    fmpz_clear(power);
    arf_clear(fraction);
    arf_clear(upper);
    arb_clear(size);
    acb_clear(value);
    acb_clear(c);
    return ok;
}

BallNearest BallPolynomial::nearest(
    Complex at, Complex shift, double radius, bool real, bool imaginary)
{
    const Complex centre {at.re + shift.re, at.im + shift.im};
    BallNearest result {};
    prepare();
    const int n = source.degree;
    acb_t c, value, slope, step, difference;
    arb_t distance, reach, limit;
    acb_init(c);
    acb_init(value);
    acb_init(slope);
    acb_init(step);
    acb_init(difference);
    arb_init(distance);
    arb_init(reach);
    arb_init(limit);
    arb_set_d(limit, radius);
    // Horner's scheme on midpoints loses only its roundings' few bits of n: a few bits of n beyond
    // 128 at first, doubled while the disc does not lie in a cell.
    slong start = 128;
    for (int m = n; m > 0; m >>= 1)
        start += 4;
    for (slong precision = start; precision <= 8192 + 2 * n && !result.found; precision *= 2) {
        acb_set_d_d(c, real ? centre.re : (imaginary ? 0.0 : centre.re), real ? 0.0 : centre.im);
        if (real)
            arb_zero(acb_imagref(c));
        if (imaginary)
            arb_zero(acb_realref(c));
        for (int iteration = 0; iteration < 8; ++iteration) {
            // Newton steps on the midpoint alone, until a step is below the precision's reach:
            // the proof below is from the last one.
            evaluateOnMidpoints(value, slope, storage->polynomial, c, precision);
            acb_div(step, value, slope, precision);
            acb_sub(c, c, step, precision);
            const bool small
                = arf_cmpabs_2exp_si(arb_midref(acb_realref(step)), -(precision - 16)) < 0
                && arf_cmpabs_2exp_si(arb_midref(acb_imagref(step)), -(precision - 16)) < 0;
            mag_zero(arb_radref(acb_realref(c)));
            mag_zero(arb_radref(acb_imagref(c)));
            if (real)
                arb_zero(acb_imagref(c));
            if (imaginary)
                arb_zero(acb_realref(c));
            if (small)
                break;
        }
        // Some root lies within n·|p(c)/p'(c)| of c; inside the proven disc of exactly one root,
        // it is that one.
        evaluateOnMidpoints(value, slope, storage->polynomial, c, precision);
        acb_div(step, value, slope, precision);
        acb_abs(reach, step, precision);
        arb_mul_si(reach, reach, n, precision);
        // The proven disc's centre is at + shift exactly.
        acb_set_d_d(difference, at.re, at.im);
        acb_set_d_d(step, shift.re, shift.im);
        acb_add(difference, difference, step, ARF_PREC_EXACT);
        acb_sub(difference, difference, c, precision);
        acb_abs(distance, difference, precision);
        arb_add(distance, distance, reach, precision);
        if (!arb_lt(distance, limit))
            continue;
        // The root's parts: c's, widened by the reach.
        arb_t part;
        arb_init(part);
        bool reFound = false, imFound = false;
        Complex nearest {0.0, 0.0};
        arb_set(part, acb_realref(c));
        arb_add_error(part, reach);
        reFound = imaginary || nearestOf(part, nearest.re);
        if (imaginary)
            nearest.re = 0.0;
        arb_set(part, acb_imagref(c));
        arb_add_error(part, reach);
        imFound = real || nearestOf(part, nearest.im);
        if (real)
            nearest.im = 0.0;
        arb_clear(part);
        if (reFound && imFound) {
            result.found = true;
            result.nearest = nearest;
            // The listed disc about the nearest value: |c − nearest| + reach, rounded up.
            acb_set_d_d(difference, nearest.re, nearest.im);
            acb_sub(difference, difference, c, precision);
            acb_abs(distance, difference, precision);
            arb_add(distance, distance, reach, precision);
            arf_t upper;
            arf_init(upper);
            arb_get_ubound_arf(upper, distance, precision);
            result.radius = arf_get_d(upper, ARF_RND_UP);
            arf_clear(upper);
        }
    }
    arb_clear(limit);
    arb_clear(reach);
    arb_clear(distance);
    acb_clear(difference);
    acb_clear(step);
    acb_clear(slope);
    acb_clear(value);
    acb_clear(c);
    return result;
}

} // namespace polyroots::highdegree
