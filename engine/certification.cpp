// Inclusion discs with every rounding error bounded, in doubles: compensated values at centres
// refined by one Newton step, and the isolation they give. Ball arithmetic, where doubles do not
// suffice, is engine/ballisolation.cpp's.
#include "engine/certification.h"

#include "engine/compensated.h"
#include "engine/highdegreesteps.h"
#include "engine/inclusiondiscs.h"
#include "engine/rounding.h"
#include "engine/scaledframe.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace polyroots {

namespace {

bool operator==(Complex a, Complex b)
{
    return a.re == b.re && a.im == b.im;
}

// γ_k = k·u / (1 − k·u), the bound on k relative roundings in a row.
using compensated::gamma;

// n·|p(c)| / |lead·Π(c − c_j)| from bounds above and below, rounded up.
double radiusFrom(double valueAbove, double productBound, int n)
{
    const double margin = above(8); // the bound's own few roundings
    if (!std::isfinite(valueAbove) || !(productBound > 0.0))
        return infinity;
    if (valueAbove == 0.0)
        return 0.0; // the approximation is exactly a root
    // A quotient in the subnormals rounds by up to a subnormal unit, which no factor covers: four
    // of them are added, and keep a bound that underflows from reading as an exact 0.
    return n * valueAbove / productBound * margin * margin + subnormalSlack;
}

// Σ_k m_k·w^k and its first two Taylor coefficients at w, for the moduli m of the coefficients
// (highest power first): Σ k·m_k·w^(k−1) and Σ C(k,2)·m_k·w^(k−2), each rounded by at most γ_{3n}
// of itself, all terms being positive.
struct ModulusSums
{
    double value, first, second;
};

ModulusSums modulusSums(const std::vector<double> &m, double w)
{
    ModulusSums s {m[0], 0.0, 0.0};
    for (std::size_t k = 1; k < m.size(); ++k) {
        s.second = s.second * w + s.first;
        s.first = s.first * w + s.value;
        s.value = s.value * w + m[k];
    }
    return s;
}

// Σ_k w^k and its first two Taylor coefficients, for k up to n: modulusSums() of n + 1 ones.
ModulusSums powerSums(std::size_t n, double w)
{
    ModulusSums s {1.0, 0.0, 0.0};
    for (std::size_t k = 1; k <= n; ++k) {
        s.second = s.second * w + s.first;
        s.first = s.first * w + s.value;
        s.value = s.value * w + 1.0;
    }
    return s;
}

// One compensated Newton step from z, z + correction, and a bound on |p| there.
struct CentreBound
{
    Complex correction;
    double step; // ≥ |correction|
    double value; // ≥ |p(z + correction)|
    bool valid;
};

// The bound of docs/certification.md, "Refined centres", for a polynomial whose coefficients
// `c` are each within `coefficientError` of the exact ones, `moduli` bounding both: the error
// polynomial adds at most coefficientError·Σ|z|^k to the value and coefficientError·Σ k·|z|^(k−1)
// to the slope.
CentreBound centreBound(const std::vector<Complex> &c, const std::vector<double> &moduli,
    double coefficientError, Complex z)
{
    const std::size_t n = c.size() - 1;
    const int degree = static_cast<int>(n);
    const double margin = above(8);
    CentreBound result {{0.0, 0.0}, 0.0, infinity, false};
    const compensated::BoundedValue bounded = compensated::boundedValue(c, z);
    if (!bounded.valid)
        return result;
    Complex value = c[0], slope {0.0, 0.0};
    for (std::size_t k = 1; k <= n; ++k) {
        slope = slope * z + value;
        value = value * z + c[k];
    }
    const double size = modulus(z);
    const ModulusSums atZ = modulusSums(moduli, size * margin);
    // The derivative by Horner's recurrence in doubles: within γ_{12n}·Σ k·|a_k|·|z|^(k−1).
    double slopeError = gamma(12 * degree) * atZ.first / (1.0 - gamma(3 * degree)) * margin;
    double valueError = bounded.error;
    if (coefficientError > 0.0) {
        const ModulusSums ones = powerSums(n, size * margin);
        const double scale = coefficientError / (1.0 - gamma(3 * degree)) * margin;
        valueError = (valueError + ones.value * scale) * margin + subnormalSlack;
        slopeError = (slopeError + ones.first * scale) * margin + subnormalSlack;
    }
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
    const ModulusSums atShifted = modulusSums(moduli, (size + step) * margin);
    const double remainder = step * step * atShifted.second / (1.0 - gamma(3 * degree)) * margin;
    const double bound
        = (modulus(residual) + residualError + valueError + slopeError * step + remainder) * margin
        * margin;
    if (!std::isfinite(bound) || !std::isfinite(step))
        return result;
    return {delta, step, bound, true};
}

// A bound on |p(c)| formed far above the subnormals, whose roundings its margins then cover; or
// 0, where every step was exact (boundedValue() refuses a product that underflowed). Between,
// the subnormals' roundings, which no factor covers, could exceed the bound itself.
bool trusted(double valueBound)
{
    return valueBound == 0.0 || valueBound >= 0x1p-900;
}

// A lower bound on |lead| > 0, or 0.
double leadBelow(Complex lead)
{
    if (lead.im == 0.0 || lead.re == 0.0)
        return std::fabs(lead.re) + std::fabs(lead.im);
    const double m = modulus(lead) * below(4) - subnormalSlack;
    return m > 0.0 ? m : 0.0;
}

} // namespace

// The bound on |p(c_i)| term by term as in docs/certification.md, "Refined centres". Where
// plain doubles cannot form it, in the approximation's own frame (Frame), with the distances'
// product and the radius carrying an exponent of their own.
std::vector<RefinedDisc> refinedInclusionDiscs(
    const std::vector<Complex> &coefficients, const std::vector<Complex> &approximations)
{
    const std::size_t n = approximations.size();
    std::vector<RefinedDisc> discs(n, RefinedDisc {{0.0, 0.0}, {0.0, 0.0}, infinity});
    if (n == 0 || coefficients.size() != n + 1)
        return discs;
    const int degree = static_cast<int>(n);
    const double margin = above(8);
    std::vector<double> valueAbove(n, infinity), shift(n, 0.0), offCentre(n, 0.0);
    std::vector<long> valueExponent(n, 0);
    std::vector<char> inFrame(n, 0);
    std::vector<double> moduli(n + 1);
    for (std::size_t k = 0; k <= n; ++k)
        moduli[k] = modulus(coefficients[k]);
    Frame frame;
    for (std::size_t i = 0; i < n; ++i) {
        const Complex z = approximations[i];
        discs[i].center = z;
        const CentreBound plain = centreBound(coefficients, moduli, 0.0, z);
        if (plain.valid && trusted(plain.value)) {
            discs[i].correction = plain.correction;
            valueAbove[i] = plain.value;
            shift[i] = plain.step;
            continue;
        }
        if (!frameAt(coefficients, z, frame))
            continue;
        Complex y {timesPowerOfTwo(z.re, -frame.s), timesPowerOfTwo(z.im, -frame.s)};
        // A part below 2^-400 of the other (in [1, 2)) is taken as 0 (Frame), the offset below.
        if (std::fabs(y.re) < 0x1p-400)
            y.re = 0.0;
        if (std::fabs(y.im) < 0x1p-400)
            y.im = 0.0;
        const CentreBound framed = centreBound(frame.coefficients, frame.moduli, frame.error, y);
        if (!framed.valid || !trusted(framed.value))
            continue;
        // The proof's centre is 2^s·(y + δ), within |z − 2^s·y| more of z + 2^s·δ where a part of
        // y was taken as 0 or rounded in the subnormals (the difference exact: the two parts
        // within a factor 2 of each other, or one of them 0).
        const Complex off
            = z - Complex {timesPowerOfTwo(y.re, frame.s), timesPowerOfTwo(y.im, frame.s)};
        const double offSize = (std::fabs(off.re) + std::fabs(off.im)) * above(4);
        // The centre z + 2^s·δ: where 2^s·δ rounds in the subnormals, the listed correction is
        // within a subnormal unit of it per part, which the radius takes in.
        bool inexact = false;
        discs[i].correction = {timesPowerOfTwo(framed.correction.re, frame.s, inexact),
            timesPowerOfTwo(framed.correction.im, frame.s, inexact)};
        bool stepInexact = false;
        shift[i] = timesPowerOfTwo(framed.step, frame.s, stepInexact);
        if (stepInexact)
            shift[i] += std::numeric_limits<double>::denorm_min();
        offCentre[i] = inexact ? subnormalSlack : 0.0;
        if (offSize > 0.0) {
            shift[i] = (shift[i] + offSize) * above(4);
            offCentre[i] = (offCentre[i] + offSize) * above(4);
        }
        valueAbove[i] = framed.value;
        valueExponent[i] = frame.t;
        inFrame[i] = 1;
        if (!std::isfinite(shift[i]) || !isFinite(discs[i].correction))
            valueAbove[i] = infinity;
    }
    int leadExponent = 0;
    const double leadMantissa = std::frexp(leadBelow(coefficients[0]), &leadExponent);
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(valueAbove[i]))
            continue;
        if (!inFrame[i]) {
            // |lead·Π(c_i − c_j)| from below, c = z + δ: each distance less both shifts.
            double product = modulus(coefficients[0]);
            for (std::size_t j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                const double apart = quickModulus(approximations[i] - approximations[j]) * below(4)
                    - (shift[i] + shift[j]) * margin;
                product *= apart > 0.0 ? apart : 0.0;
            }
            if (std::isfinite(product) && product >= std::numeric_limits<double>::min()) {
                product *= (1.0 - gamma(4 * degree)) / margin;
                discs[i].radius = radiusFrom(valueAbove[i], product, degree);
                continue;
            }
        }
        // The same with exponents carried: n·|p(c)|·2^t / (|lead|·Π), each quotient rounded up.
        if (!(leadMantissa > 0.0))
            continue;
        const highdegree::Scaled product
            = highdegree::productBelow(approximations, shift, static_cast<int>(i));
        if (!(product.mantissa > 0.0) || !std::isfinite(product.mantissa))
            continue;
        if (valueAbove[i] == 0.0) {
            discs[i].radius = offCentre[i];
            continue;
        }
        int e = 0, f = 0;
        const double value = std::frexp(valueAbove[i], &e);
        const double below = std::frexp(product.mantissa, &f);
        const double mantissa = degree * value / leadMantissa / below * margin;
        const double radius = highdegree::roundedUp(
            mantissa, valueExponent[i] + e - leadExponent - product.exponent - f);
        discs[i].radius = offCentre[i] == 0.0 ? radius : (radius + offCentre[i]) * above(4);
    }
    return discs;
}

bool usableStart(const std::vector<Complex> &start, std::size_t n)
{
    if (start.size() != n || !std::all_of(start.begin(), start.end(), isFinite))
        return false;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (start[i] == start[j])
                return false;
    return true;
}

Isolation isolateInDoubles(const std::vector<Complex> &coefficients,
    const std::vector<Complex> &approximations, const std::vector<RefinedDisc> *formed)
{
    Isolation result;
    const std::size_t n = approximations.size();
    if (n == 0 || !usableStart(approximations, n))
        return result;
    const std::vector<RefinedDisc> refined = formed && formed->size() == n
        ? *formed
        : refinedInclusionDiscs(coefficients, approximations);
    // For the test of separation, discs about the approximations that hold the refined ones.
    std::vector<double> reach(n);
    for (std::size_t i = 0; i < n; ++i)
        reach[i] = (modulus(refined[i].correction) * above(8) + refined[i].radius) * above(4);
    result.isolated = true;
    for (std::size_t i = 0; i < n && result.isolated; ++i) {
        result.isolated = std::isfinite(reach[i]);
        for (std::size_t j = 0; j < i && result.isolated; ++j)
            result.isolated = discsApart(approximations[i], reach[i], approximations[j], reach[j]);
    }
    if (!result.isolated)
        return result;
    result.fine = refined;
    for (const RefinedDisc &disc : refined) {
        const Complex value = disc.center + disc.correction; // the double nearest the centre
        // The sums' own errors, exact: a correction need not lie far below its centre part by
        // part (a real root's approximation a little off the axis).
        const Complex off {compensated::twoSum(disc.center.re, disc.correction.re).low,
            compensated::twoSum(disc.center.im, disc.correction.im).low};
        const double distance
            = off.re == 0.0 && off.im == 0.0 ? 0.0 : modulus(off) * above(8) + subnormalSlack;
        result.discs.push_back({value, (distance + disc.radius) * above(4), false});
    }
    return result;
}

} // namespace polyroots
