// Proofs that discs hold roots, with every rounding error bounded: ball arithmetic throughout.
#include "engine/certification.h"

#include "engine/ballarithmetic.h"
#include "engine/compensated.h"
#include "engine/rootreport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace polyroots {

namespace {

using namespace balls;

constexpr double infinity = std::numeric_limits<double>::infinity();
// The inputs are doubles, so a few hundred bits give their values all but exactly; beyond that
// the remaining cases are not worth the time.
constexpr slong startPrecision = 64;
constexpr slong maxPrecision = 1024;

// The value at `point` with a ball tight enough that its upper and lower moduli differ by under
// 1 %, raising the precision as needed.
void evaluateTightly(Ball &result, const BallPolynomial &p, const acb_t point)
{
    for (slong prec = startPrecision;; prec *= 4) {
        acb_poly_evaluate(result.value, p.value, point, prec);
        if (prec >= maxPrecision || acb_is_exact(result.value))
            return;
        Bound upper, lower;
        acb_get_mag(upper.value, result.value);
        acb_get_mag_lower(lower.value, result.value);
        if (!mag_is_zero(lower.value)
            && mag_get_d_log2_approx(upper.value) - mag_get_d_log2_approx(lower.value) < 0.015)
            return;
    }
}

} // namespace

namespace {

constexpr double unitRoundoff = std::numeric_limits<double>::epsilon() / 2;
// A relative radius up to which the doubles' bound is kept.
constexpr double coarseRadius = 1e-12;

// γ_k = k·u / (1 − k·u), the bound on k relative roundings in a row.
using compensated::gamma;

// |lead·Π_{j≠i}(z_i − z_j)| from below: each difference rounds by u per part and its modulus by
// one more unit, the product by one more. 0 where that bound does not hold: a subnormal product
// has lost its relative accuracy.
double productBelow(const std::vector<Complex> &c, const std::vector<Complex> &z, std::size_t i)
{
    const int n = static_cast<int>(z.size());
    double product = modulus(c[0]);
    for (int j = 0; j < n; ++j) {
        if (j != static_cast<int>(i))
            product *= std::hypot(z[i].re - z[j].re, z[i].im - z[j].im);
    }
    if (!std::isfinite(product) || !(product >= std::numeric_limits<double>::min()))
        return 0.0;
    return product * (1.0 - gamma(4 * n)) / (1.0 + 8.0 * unitRoundoff);
}

double radiusFrom(double valueAbove, double productBound, int n)
{
    const double margin = 1.0 + 8.0 * unitRoundoff; // the bound's own few roundings
    if (!std::isfinite(valueAbove) || !(productBound > 0.0))
        return std::numeric_limits<double>::infinity();
    if (valueAbove == 0.0)
        return 0.0; // the approximation is exactly a root
    // A quotient in the subnormals rounds by up to a subnormal unit, which no factor covers: four
    // of them are added, and keep a bound that underflows from reading as an exact 0.
    return n * valueAbove / productBound * margin * margin
        + 4.0 * std::numeric_limits<double>::denorm_min();
}

// The inclusion radius of approximation i from Horner's value in doubles: well under a
// microsecond, against tens for ball arithmetic. A complex product rounds by at most √5·u of its
// modulus and a sum by u, so the value is within γ_{6n}·Σ|a_k||z|^k of the exact one, and that
// sum, computed in doubles with moduli by hypot, within γ_{6n} of itself. Underflow adds at most
// a few subnormal units per operation.
double radiusInDoubles(const std::vector<Complex> &c, const std::vector<Complex> &z, std::size_t i,
    double productBound)
{
    const int n = static_cast<int>(z.size());
    const Complex x = z[i];
    const double size = modulus(x);
    Complex value = c[0];
    double sum = modulus(c[0]);
    for (int k = 1; k <= n; ++k) {
        value = value * x + c[k];
        sum = sum * size + modulus(c[k]);
    }
    const double g = gamma(6 * n);
    const double margin = 1.0 + 8.0 * unitRoundoff;
    const double sumBound = sum / (1.0 - g) * margin;
    const double valueAbove
        = (modulus(value) + g * sumBound + 16.0 * n * std::numeric_limits<double>::denorm_min())
        * margin * margin;
    return radiusFrom(valueAbove, productBound, n);
}

// The same from the compensated value and its proven error bound (engine/compensated.h): as
// tight as twice the working precision allows, for ill-conditioned roots.
double radiusCompensated(const std::vector<Complex> &c, const std::vector<Complex> &z,
    std::size_t i, double productBound)
{
    const compensated::BoundedValue bounded = compensated::boundedValue(c, z[i]);
    if (!bounded.valid)
        return std::numeric_limits<double>::infinity();
    const double valueAbove = (modulus(bounded.value) + bounded.error) * (1.0 + 8.0 * unitRoundoff);
    return radiusFrom(valueAbove, productBound, static_cast<int>(z.size()));
}

} // namespace

std::vector<double> inclusionRadii(const std::vector<Complex> &coefficients,
    const std::vector<Complex> &approximations, bool refine)
{
    const std::size_t n = approximations.size();
    std::vector<double> radii(n, infinity);
    if (n == 0 || coefficients.size() != n + 1)
        return radii;
    std::vector<double> products(n);
    for (std::size_t i = 0; i < n; ++i) {
        products[i] = productBelow(coefficients, approximations, i);
        radii[i] = radiusInDoubles(coefficients, approximations, i, products[i]);
    }
    if (!refine)
        return radii;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(radii[i] <= coarseRadius * modulus(approximations[i])))
            radii[i] = std::min(
                radii[i], radiusCompensated(coefficients, approximations, i, products[i]));
    }

    // Ball arithmetic only where the compensated bound is still coarse: roots so ill-conditioned,
    // or values so near underflow, that even twice the working precision cannot place them.
    std::unique_ptr<BallPolynomial> p;
    Ball lead, point, other, difference, product, value, correction;
    acb_set_d_d(lead.value, coefficients[0].re, coefficients[0].im);
    for (std::size_t i = 0; i < n; ++i) {
        if (radii[i] <= coarseRadius * modulus(approximations[i]))
            continue;
        if (!p)
            p = std::make_unique<BallPolynomial>(coefficients);
        acb_set_d_d(point.value, approximations[i].re, approximations[i].im);
        acb_set(product.value, lead.value);
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            acb_set_d_d(other.value, approximations[j].re, approximations[j].im);
            acb_sub(difference.value, point.value, other.value, startPrecision);
            acb_mul(product.value, product.value, difference.value, startPrecision);
        }
        evaluateTightly(value, *p, point.value);
        // A product that may be zero makes the quotient indeterminate: its bound is infinite.
        acb_div(correction.value, value.value, product.value, startPrecision);
        Bound bound;
        acb_get_mag(bound.value, correction.value);
        mag_mul_ui(bound.value, bound.value, static_cast<ulong>(n));
        radii[i] = std::min(radii[i], upperDouble(bound.value));
    }
    return radii;
}

namespace {

// Σ_k m_k·w^k and its first two Taylor coefficients at w, for the moduli m of the coefficients
// (highest power first): Σ k·m_k·w^(k−1) and Σ C(k,2)·m_k·w^(k−2), each rounded by at most γ_{3n}
// of itself, all terms being positive.
struct ModulusSums
{
    double value, first, second;
};

ModulusSums modulusSums(const std::vector<Complex> &c, double w)
{
    ModulusSums s {modulus(c[0]), 0.0, 0.0};
    for (std::size_t k = 1; k < c.size(); ++k) {
        s.second = s.second * w + s.first;
        s.first = s.first * w + s.value;
        s.value = s.value * w + modulus(c[k]);
    }
    return s;
}

} // namespace

std::vector<RefinedDisc> refinedInclusionDiscs(
    const std::vector<Complex> &coefficients, const std::vector<Complex> &approximations)
{
    const std::size_t n = approximations.size();
    std::vector<RefinedDisc> discs(n, RefinedDisc {{0.0, 0.0}, {0.0, 0.0}, infinity});
    if (n == 0 || coefficients.size() != n + 1)
        return discs;
    const int degree = static_cast<int>(n);
    const double margin = 1.0 + 8.0 * unitRoundoff;
    std::vector<double> valueAbove(n, infinity), shift(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const Complex z = approximations[i];
        discs[i].center = z;
        const compensated::BoundedValue bounded = compensated::boundedValue(coefficients, z);
        if (!bounded.valid)
            continue;
        Complex value = coefficients[0], slope {0.0, 0.0};
        for (std::size_t k = 1; k <= n; ++k) {
            slope = slope * z + value;
            value = value * z + coefficients[k];
        }
        const double size = modulus(z);
        const ModulusSums atZ = modulusSums(coefficients, size * margin);
        // The derivative by Horner's recurrence in doubles: within γ_{12n}·Σ k·|a_k|·|z|^(k−1).
        const double slopeError
            = gamma(12 * degree) * atZ.first / (1.0 - gamma(3 * degree)) * margin;
        const Complex p = bounded.value;
        Complex delta = p / slope;
        delta = {-delta.re, -delta.im};
        if (!isFinite(delta) || !isFinite(slope))
            delta = {0.0, 0.0};
        // p + slope·δ with its products split exactly: the residual that the step leaves.
        const compensated::Split rr = compensated::twoProduct(slope.re, delta.re);
        const compensated::Split ii = compensated::twoProduct(slope.im, delta.im);
        const compensated::Split ri = compensated::twoProduct(slope.re, delta.im);
        const compensated::Split ir = compensated::twoProduct(slope.im, delta.re);
        const Complex residual {((p.re + rr.high) - ii.high) + (rr.low - ii.low),
            ((p.im + ri.high) + ir.high) + (ri.low + ir.low)};
        const double residualError = gamma(6)
            * (std::fabs(p.re) + std::fabs(rr.high) + std::fabs(ii.high) + std::fabs(rr.low)
                + std::fabs(ii.low) + std::fabs(p.im) + std::fabs(ri.high) + std::fabs(ir.high)
                + std::fabs(ri.low) + std::fabs(ir.low))
            * margin;
        const double step = modulus(delta) * margin;
        // Taylor's remainder beyond the linear term: Σ_{j≥2} |p^(j)(z)/j!|·|δ|^j ≤ |δ|²·Σ C(k,2)·
        // |a_k|·(|z| + |δ|)^(k−2).
        const ModulusSums atShifted = modulusSums(coefficients, (size + step) * margin);
        const double remainder
            = step * step * atShifted.second / (1.0 - gamma(3 * degree)) * margin;
        const double bound
            = (modulus(residual) + residualError + bounded.error + slopeError * step + remainder)
            * margin * margin;
        if (!std::isfinite(bound) || !std::isfinite(step))
            continue;
        discs[i].correction = delta;
        valueAbove[i] = bound;
        shift[i] = step;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(valueAbove[i]))
            continue;
        // |lead·Π(c_i − c_j)| from below, c = z + δ: each distance less both shifts.
        double product = modulus(coefficients[0]);
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const double apart = std::hypot(approximations[i].re - approximations[j].re,
                                     approximations[i].im - approximations[j].im)
                    * (1.0 - 4.0 * unitRoundoff)
                - (shift[i] + shift[j]) * margin;
            product *= apart > 0.0 ? apart : 0.0;
        }
        if (!std::isfinite(product) || !(product >= std::numeric_limits<double>::min()))
            continue;
        product *= (1.0 - gamma(4 * degree)) / margin;
        discs[i].radius = radiusFrom(valueAbove[i], product, degree);
    }
    return discs;
}

namespace {

// The smallest radius that Pellet's test proves for k roots, given upper and lower bounds on the
// Taylor coefficients' moduli, or +infinity. Radii are searched through log2 in doubles; the one
// chosen is then checked in ball arithmetic, so the search's own rounding cannot matter.
double pelletRadius(const std::vector<Bound> &upper, const std::vector<Bound> &lower, int k)
{
    const int n = static_cast<int>(upper.size()) - 1;
    if (mag_is_zero(lower[k].value))
        return infinity;
    std::vector<double> logUpper(n + 1);
    for (int j = 0; j <= n; ++j) {
        logUpper[j]
            = mag_is_zero(upper[j].value) ? -infinity : mag_get_d_log2_approx(upper[j].value);
    }
    const double logLower = mag_get_d_log2_approx(lower[k].value);

    bool lowerTermsVanish = true;
    for (int j = 0; j < k; ++j)
        lowerTermsVanish = lowerTermsVanish && logUpper[j] == -infinity;
    // c_0 … c_{k−1} exactly 0 and c_k not: the point is a root of multiplicity exactly k.
    if (lowerTermsVanish)
        return 0.0;

    // log2 of every term but the k-th, relative to the k-th, at radius 2^t.
    auto excess = [&](double t) {
        double largest = -infinity;
        for (int j = 0; j <= n; ++j) {
            if (j != k)
                largest = std::max(largest, logUpper[j] - logLower + (j - k) * t);
        }
        double sum = 0.0;
        for (int j = 0; j <= n; ++j) {
            if (j != k && logUpper[j] != -infinity)
                sum += std::exp2(logUpper[j] - logLower + (j - k) * t - largest);
        }
        return largest + std::log2(sum);
    };
    // Each term below the k-th is necessary: that bounds t on both sides. The excess is convex in
    // t (a log-sum-exp of affine functions): find its minimum, then where it first drops below 0.
    double low = -infinity, ceiling = infinity;
    for (int j = 0; j <= n; ++j) {
        if (j == k || logUpper[j] == -infinity)
            continue;
        if (j < k)
            low = std::max(low, (logUpper[j] - logLower) / (k - j));
        else
            ceiling = std::min(ceiling, (logLower - logUpper[j]) / (j - k));
    }
    if (!(low < ceiling))
        return infinity;
    if (!std::isfinite(ceiling))
        ceiling = low + 64.0;
    // Any point below 0 will do as the right end of the bisection: the search for the minimum
    // stops at the first one.
    double a = low, b = ceiling, sufficient = std::numeric_limits<double>::quiet_NaN();
    // log2 to 1e-4: radii within 0.01 % of the smallest the test allows.
    for (int step = 0; step < 80 && b - a > 1e-4; ++step) {
        const double m1 = a + 0.382 * (b - a), m2 = a + 0.618 * (b - a);
        const double e1 = excess(m1);
        if (e1 < 0.0) {
            sufficient = m1;
            break;
        }
        const double e2 = excess(m2);
        if (e2 < 0.0) {
            sufficient = m2;
            break;
        }
        (e1 < e2 ? b : a) = e1 < e2 ? m2 : m1;
    }
    if (std::isnan(sufficient))
        return infinity;
    double high = sufficient;
    for (int step = 0; step < 50 && high - low > 1e-4; ++step) {
        const double middle = 0.5 * (low + high);
        (excess(middle) < -1e-9 ? high : low) = middle;
    }

    Bound radiusUp, radiusDown, term, sum, dominant;
    for (double t = high; t <= sufficient + 1e-12;
         t += std::max(1e-4, 0.25 * (sufficient - high))) {
        const double r = std::exp2(t);
        if (!(r > 0.0) || !std::isfinite(r))
            return infinity;
        mag_set_d(radiusUp.value, r);
        mag_set_d_lower(radiusDown.value, r);
        mag_zero(sum.value);
        for (int j = 0; j <= n; ++j) {
            if (j == k)
                continue;
            mag_pow_ui(term.value, radiusUp.value, static_cast<ulong>(j));
            mag_mul(term.value, term.value, upper[j].value);
            mag_add(sum.value, sum.value, term.value);
        }
        mag_pow_ui_lower(dominant.value, radiusDown.value, static_cast<ulong>(k));
        mag_mul_lower(dominant.value, dominant.value, lower[k].value);
        if (mag_cmp(sum.value, dominant.value) < 0)
            return r;
        if (t == sufficient)
            break;
    }
    return infinity;
}

} // namespace

DiscCertificate pelletCertificate(const std::vector<Complex> &coefficients, Complex z)
{
    DiscCertificate best;
    const int n = static_cast<int>(coefficients.size()) - 1;
    if (n < 1 || !std::isfinite(z.re) || !std::isfinite(z.im))
        return best;
    const BallPolynomial p(coefficients);
    BallPolynomial shifted;
    Ball center;
    acb_set_d_d(center.value, z.re, z.im);
    // A second, finer pass only where the first proves nothing that would confirm z.
    for (slong prec = startPrecision; prec <= 256; prec *= 4) {
        acb_poly_taylor_shift(shifted.value, p.value, center.value, prec);
        std::vector<Bound> upper(n + 1), lower(n + 1);
        for (int j = 0; j <= n; ++j) {
            if (j < shifted.value->length) {
                acb_get_mag(upper[j].value, shifted.value->coeffs + j);
                acb_get_mag_lower(lower[j].value, shifted.value->coeffs + j);
            }
        }
        for (int k = 1; k <= n; ++k) {
            const double r = pelletRadius(upper, lower, k);
            if (r < best.radius) {
                best.radius = r;
                best.multiplicity = k;
            }
        }
        if (best.radius == 0.0 || best.radius <= confirmationRatio * modulus(z))
            break;
    }
    return best;
}

} // namespace polyroots
