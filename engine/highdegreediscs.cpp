// Inclusion discs for the high-degree stages, proven in doubles whose values and products carry
// an exponent of their own, so that |z|^n beyond the doubles' range needs no balls; and their
// components as listed roots.
#include "engine/compensated.h"
#include "engine/highdegreesteps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

namespace polyroots::highdegree {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double unitRoundoff = std::numeric_limits<double>::epsilon() / 2;
constexpr double denormMin = std::numeric_limits<double>::denorm_min();
// Each of a few roundings of a bound, outward.
constexpr double margin = 1.0 + 8.0 * unitRoundoff;
// The values of an evaluation are rescaled by this factor whenever their sums pass its inverse.
constexpr double rescale = 0x1p-600;
constexpr int rescaleExponent = -600;
// The Newton step of a disc's centre is taken only when it is this small against |z|, so that
// one set of modulus sums at |z|·(1 + 2^-29) bounds the Taylor remainder too.
constexpr double smallStep = 0x1p-30;

using compensated::gamma;
using compensated::Split;
using compensated::twoProduct;
using compensated::twoSum;

// A bound on |p(c)| at the centre c = z + shift, in the frame 2^exponent.
struct CentreBound
{
    Complex shift;
    double shiftSize; // ≥ |shift|
    Scaled value;
    bool valid;
};

// From compensatedAt(): the Newton step and the bound on |p| at the stepped centre.
} // namespace

CompensatedValue compensatedAt(const ScaledPolynomial &p, Complex z, bool compensatedSlope)
{
    const double *c = p.byPower.data();
    const int n = p.degree;
    constexpr double huge = 0x1p995;
    CompensatedValue result {};
    if (!(std::fabs(z.re) < huge && std::fabs(z.im) < huge))
        return result;
    const double size = std::hypot(z.re, z.im) * (1.0 + 2.0 * unitRoundoff);
    const double wide = size * (1.0 + 2.0 * smallStep) * margin;
    // The frame starts with the leading coefficient in [1, 2) and keeps the modulus sum within
    // 2^±600, so that an underflow loses a negligible share of it.
    const int start = std::clamp(-std::ilogb(c[n]), -1000, 1000);
    double scale = std::ldexp(1.0, start);
    long exponent = -start;
    Complex s {c[n] * scale, 0.0}, error {0.0, 0.0}, slope {0.0, 0.0}, half {0.0, 0.0};
    double terms = 0.0, sum = std::fabs(s.re), first = 0.0, second = 0.0, third = 0.0;
    // The subnormal units that roundings below the normal range may lose, at most 64 a step,
    // carried along the scheme as its errors are.
    double lost = 0.0;
    // The derivative's own compensated Horner's scheme on the coefficients k·c_k, each split
    // exactly into a double and its error, which joins the steps' errors.
    const Split top = twoProduct(static_cast<double>(n), s.re);
    Complex d {top.high, 0.0}, dError {top.low, 0.0};
    double dTerms = std::fabs(top.low);
    const auto rescaleBy = [&](double factor, long frameExponent) {
        d = {d.re * factor, d.im * factor};
        dError = {dError.re * factor, dError.im * factor};
        dTerms *= factor;
        s = {s.re * factor, s.im * factor};
        error = {error.re * factor, error.im * factor};
        slope = {slope.re * factor, slope.im * factor};
        half = {half.re * factor, half.im * factor};
        third *= factor;
        terms *= factor;
        lost *= factor;
        sum *= factor;
        first *= factor;
        second *= factor;
        scale *= factor;
        exponent -= frameExponent;
    };
    for (int k = n - 1; k >= 0; --k) {
        half = half * z + slope;
        slope = slope * z + s;
        third = third * wide + second;
        second = second * wide + first;
        first = first * wide + sum;
        const double coefficient = c[k] * scale;
        if (compensatedSlope && k >= 1) {
            const Split q = twoProduct(static_cast<double>(k), coefficient);
            const Split rr = twoProduct(d.re, z.re), ii = twoProduct(d.im, z.im);
            const Split ri = twoProduct(d.re, z.im), ir = twoProduct(d.im, z.re);
            const Split re = twoSum(rr.high, -ii.high), im = twoSum(ri.high, ir.high);
            const Split reSum = twoSum(re.high, q.high);
            const Complex local {
                rr.low - ii.low + re.low + reSum.low + q.low, ri.low + ir.low + im.low};
            dTerms = dTerms * size
                + ((std::fabs(rr.low) + std::fabs(ii.low) + std::fabs(re.low) + std::fabs(reSum.low)
                       + std::fabs(q.low))
                    + (std::fabs(ri.low) + std::fabs(ir.low) + std::fabs(im.low)));
            dError = dError * z + local;
            d = {reSum.high, im.high};
        }
        const Split rr = twoProduct(s.re, z.re), ii = twoProduct(s.im, z.im);
        const Split ri = twoProduct(s.re, z.im), ir = twoProduct(s.im, z.re);
        const Split re = twoSum(rr.high, -ii.high), im = twoSum(ri.high, ir.high);
        const Split reSum = twoSum(re.high, coefficient);
        const Complex local {rr.low - ii.low + re.low + reSum.low, ri.low + ir.low + im.low};
        terms = terms * size
            + ((std::fabs(rr.low) + std::fabs(ii.low) + std::fabs(re.low) + std::fabs(reSum.low))
                + (std::fabs(ri.low) + std::fabs(ir.low) + std::fabs(im.low)));
        error = error * z + local;
        s = {reSum.high, im.high};
        sum = sum * wide + std::fabs(coefficient);
        lost = lost * wide + 128.0 * denormMin;
        if (sum > 1.0 / rescale)
            rescaleBy(rescale, rescaleExponent);
        else if (sum < rescale && scale < 0x1p400)
            rescaleBy(1.0 / rescale, -rescaleExponent);
    }
    const double underflow = (lost * (1.0 + gamma(3 * n)) + 128.0 * denormMin) * margin;
    const Complex value = s + error;
    const double valueError = (2.0 * unitRoundoff * modulus(value)
                                  + gamma(6 * n + 4) * terms / (1.0 - gamma(2 * n + 7)))
            * margin
        + underflow;
    double slopeError
        = (gamma(12 * n) * first / (1.0 - gamma(3 * n)) + (n + 1.0) * underflow) * margin;
    if (compensatedSlope) {
        // Five error terms a step now, as many roundings in the bound's count.
        slope = d + dError;
        slopeError = (2.0 * unitRoundoff * modulus(slope)
                         + gamma(6 * n + 8) * dTerms / (1.0 - gamma(2 * n + 9)))
                * margin
            + (n + 1.0) * underflow;
    }
    // p''(z)/2 in doubles, within γ_{16n} of Σ C(k,2)·|c_k|·|z|^(k−2), and the next moduli sum.
    const double halfError = (gamma(16 * n) * second + (n + 1.0) * (n + 1.0) * underflow) * margin;
    result = {value, slope, valueError, slopeError, second, size, exponent,
        isFinite(value) && isFinite(slope) && std::isfinite(valueError) && std::isfinite(slopeError)
            && std::isfinite(second) && isFinite(half) && std::isfinite(third),
        modulus(half) * margin + halfError, third};
    return result;
}

namespace {

CentreBound centreBound(const ScaledPolynomial &p, Complex z)
{
    const int n = p.degree;
    CentreBound result {{0.0, 0.0}, 0.0, {infinity, 0}, false};
    CompensatedValue at = compensatedAt(p, z, false);
    // Where the derivative's error times the step would reach a sixteenth of the doubles' spacing
    // in the radius n·|p(c)|/|p'|, the derivative too is compensated.
    if (at.valid) {
        const double slope = modulus(at.slope);
        const double share = n * at.slopeError * modulus(at.value) / (slope * slope);
        if (!(share <= 0x1p-57 * at.size))
            at = compensatedAt(p, z, true);
    }
    if (!at.valid)
        return result;
    const Complex value = at.value, slope = at.slope;
    const double valueError = at.valueError, slopeError = at.slopeError, second = at.second;
    const double size = at.size;
    const long exponent = at.exponent;
    Complex delta = value / slope;
    delta = {-delta.re, -delta.im};
    const double step = modulus(delta) * margin;
    double bound = (modulus(value) + valueError) * margin;
    if (isFinite(delta) && isFinite(slope) && step <= smallStep * size) {
        // p + slope·δ with its products split exactly: the residual the step leaves, then
        // Taylor's remainder Σ_{j≥2} |p^(j)(z)/j!|·|δ|^j ≤ |δ|²·Σ C(k,2)·|c_k|·(|z| + |δ|)^(k−2).
        const Split rr = twoProduct(slope.re, delta.re), ii = twoProduct(slope.im, delta.im);
        const Split ri = twoProduct(slope.re, delta.im), ir = twoProduct(slope.im, delta.re);
        const Complex residual {((value.re + rr.high) - ii.high) + (rr.low - ii.low),
            ((value.im + ri.high) + ir.high) + (ri.low + ir.low)};
        const double residualError = gamma(6)
                * (std::fabs(value.re) + std::fabs(rr.high) + std::fabs(ii.high) + std::fabs(rr.low)
                    + std::fabs(ii.low) + std::fabs(value.im) + std::fabs(ri.high)
                    + std::fabs(ir.high) + std::fabs(ri.low) + std::fabs(ir.low))
                * margin
            + 64.0 * denormMin;
        // With p''(z)/2 itself the remainder is |δ|²·(|p''(z)/2| + |δ|·Σ C(k,3)·|c_k|·w^(k−3)),
        // far below the moduli sums' bound near a close pair.
        const double remainder = step * step
            * std::fmin(second / (1.0 - gamma(3 * n)),
                at.halfAbove + step * at.third / (1.0 - gamma(3 * n)))
            * margin * margin;
        const double stepped
            = (modulus(residual) + residualError + valueError + slopeError * step + remainder)
            * margin * margin;
        if (std::isfinite(stepped) && stepped < bound) {
            bound = stepped;
            result.shift = delta;
            result.shiftSize = step;
        }
    }
    result.value = {bound, exponent};
    result.valid = std::isfinite(bound);
    return result;
}

// |z − w| from below: 0 where nothing better is proven.
double distanceBelow(double dRe, double dIm, int &exponentOut)
{
    const double squared = dRe * dRe + dIm * dIm;
    if (squared >= 0x1p-400 && squared <= 0x1p400) {
        exponentOut = 0;
        return std::sqrt(squared) * (1.0 - 6.0 * unitRoundoff);
    }
    const double larger = std::fmax(std::fabs(dRe), std::fabs(dIm));
    if (larger == 0.0 || !std::isfinite(larger)) {
        exponentOut = 0;
        return larger == 0.0 ? 0.0 : infinity;
    }
    const int e = std::ilogb(larger);
    const double a = std::ldexp(dRe, -e), b = std::ldexp(dIm, -e);
    exponentOut = e;
    return std::sqrt(a * a + b * b) * (1.0 - 8.0 * unitRoundoff);
}

} // namespace

Scaled productBelow(const std::vector<Complex> &roots, const std::vector<double> &shiftSize, int i)
{
    const int n = static_cast<int>(roots.size());
    double product = 1.0;
    long exponent = 0;
    const Complex z = roots[i];
    for (int j = 0; j < n; ++j) {
        if (j == i)
            continue;
        int e = 0;
        double apart = distanceBelow(z.re - roots[j].re, z.im - roots[j].im, e);
        if (!std::isfinite(apart))
            return {0.0, 0};
        if (e != 0 || apart < 0x1p-180) {
            // Far out of scale: the shifts in the same frame, an underflow rounded up.
            const double shifts
                = std::ldexp((shiftSize[i] + shiftSize[j]) * margin, -e) + denormMin;
            apart -= shifts;
            if (!(apart > 0.0))
                return {0.0, 0};
            int f = 0;
            apart = std::frexp(apart, &f);
            exponent += e + f;
        } else {
            apart -= (shiftSize[i] + shiftSize[j]) * margin;
            if (!(apart > 0.0))
                return {0.0, 0};
        }
        product *= apart;
        if (product > 0x1p400 || product < 0x1p-400) {
            int f = 0;
            product = std::frexp(product, &f);
            exponent += f;
        }
    }
    return {product * (1.0 - gamma(2 * n + 4)), exponent};
}

double roundedUp(double mantissa, long exponent)
{
    if (!(mantissa >= 0.0) || !std::isfinite(mantissa))
        return infinity;
    if (mantissa == 0.0)
        return 0.0;
    if (exponent > 2100)
        return infinity;
    if (exponent < -2200)
        return denormMin;
    return std::ldexp(mantissa * margin, static_cast<int>(exponent)) + denormMin;
}

namespace {

// Half the distance from d to its nearer neighbouring double: the rounding cell's reach.
double halfCell(double d)
{
    const double below = d - std::nextafter(d, -infinity);
    const double above = std::nextafter(d, infinity) - d;
    return 0.5 * std::fmin(below, above);
}

// The double nearest to every point of [x + error − radius, x + error + radius], where x is a
// double and x + error its correctly rounded sum is `rounded`: set when the interval lies inside
// the open cell of one double.
bool nearestPart(double x, double shift, double radius, double &nearest)
{
    const Split sum = twoSum(x, shift);
    if (!((std::fabs(sum.low) + radius) * margin < halfCell(sum.high)))
        return false;
    nearest = sum.high;
    return true;
}

struct Enlarged
{
    Complex centre;
    double radius; // holds the proven disc and the disc listed about its rounded centre
};

bool apart(const Enlarged &a, const Enlarged &b)
{
    const double dRe = a.centre.re - b.centre.re, dIm = a.centre.im - b.centre.im;
    const double reach = (a.radius + b.radius) * margin;
    if (!std::isfinite(reach))
        return false;
    if (std::fabs(dRe) > reach * margin || std::fabs(dIm) > reach * margin)
        return true;
    return (dRe * dRe + dIm * dIm) * (1.0 - 8.0 * unitRoundoff) > reach * reach * margin;
}

// Whether the disc meets any enlarged disc but those with component `own`.
bool meetsOthers(const Enlarged &disc, const std::vector<Enlarged> &enlarged,
    const std::vector<int> &component, int own)
{
    for (std::size_t j = 0; j < enlarged.size(); ++j)
        if (component[j] != own && !apart(disc, enlarged[j]))
            return true;
    return false;
}

int findRoot(std::vector<int> &parent, int i)
{
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

} // namespace

std::vector<ProvenDisc> provenDiscs(const ScaledPolynomial &p, const std::vector<Complex> &roots,
    int jobs, BallPolynomial *balls, const std::vector<char> *inBalls,
    const std::vector<Complex> *ballShifts)
{
    const int n = static_cast<int>(roots.size());
    std::vector<CentreBound> bounds(n);
    const auto ball = [&](int i) { return balls && (*inBalls)[i]; };
    forSlices(n, jobs, [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (!ball(i))
                bounds[i] = centreBound(p, roots[i]);
    });
    for (int i = 0; i < n; ++i) {
        if (!ball(i))
            continue;
        const Complex shift = (*ballShifts)[i];
        double mantissa = infinity;
        long exponent = 0;
        const bool ok = balls->valueBound(roots[i], shift, mantissa, exponent);
        bounds[i] = {shift, modulus(shift) * margin, {mantissa, exponent}, ok};
    }
    std::vector<double> shiftSize(n);
    for (int i = 0; i < n; ++i)
        shiftSize[i] = bounds[i].shiftSize;
    int leadExponent = 0;
    const double lead = std::frexp(std::fabs(p.byPower[n]), &leadExponent);
    std::vector<ProvenDisc> discs(n);
    forSlices(n, jobs, [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            discs[i] = {roots[i], bounds[i].shift, infinity};
            if (!bounds[i].valid)
                continue;
            const Scaled product = productBelow(roots, shiftSize, i);
            if (!(product.mantissa > 0.0))
                continue;
            // n·|p(c)| / (|lead|·Π), each mantissa in [1/2, 1) first, each quotient rounded up.
            int valueExponent = 0, productExponent = 0;
            const double value = std::frexp(bounds[i].value.mantissa, &valueExponent);
            const double below = std::frexp(product.mantissa, &productExponent);
            const double mantissa = n * value / (lead * (1.0 - 2.0 * unitRoundoff)) / below;
            discs[i].radius = roundedUp(mantissa * margin,
                bounds[i].value.exponent + valueExponent - product.exponent - productExponent
                    - leadExponent);
        }
    });
    return discs;
}

void listProven(const ScaledPolynomial &p, const std::vector<Complex> &roots,
    const std::vector<ProvenDisc> &discs, BallPolynomial &balls, std::vector<ListedRoot> &listed)
{
    const int n = static_cast<int>(roots.size());
    std::vector<Enlarged> enlarged(n);
    for (int i = 0; i < n; ++i) {
        const double shift = modulus(discs[i].shift) * margin;
        const double reach
            = (discs[i].radius + 2.0 * shift + 0x1p-51 * (modulus(roots[i]) * margin + shift))
                * margin
            + 4.0 * denormMin;
        enlarged[i] = {roots[i], std::isfinite(reach) ? reach : infinity};
    }

    // Components by a sweep over the discs' left ends.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    const auto left = [&](int i) { return enlarged[i].centre.re - enlarged[i].radius * margin; };
    const auto right = [&](int i) { return enlarged[i].centre.re + enlarged[i].radius * margin; };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return left(a) < left(b); });
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    for (int a = 0; a < n; ++a) {
        const int i = order[a];
        for (int b = a + 1; b < n && left(order[b]) <= right(i); ++b) {
            const int j = order[b];
            if (!apart(enlarged[i], enlarged[j]))
                parent[findRoot(parent, i)] = findRoot(parent, j);
        }
    }
    std::vector<int> component(n), size(n, 0);
    for (int i = 0; i < n; ++i) {
        component[i] = findRoot(parent, i);
        ++size[component[i]];
    }

    std::vector<char> done(n, 0);
    for (int i = 0; i < n; ++i) {
        const int own = component[i];
        if (done[own])
            continue;
        done[own] = 1;
        if (size[own] == 1) {
            const ProvenDisc &disc = discs[i];
            const double radius = disc.radius;
            const Complex z = roots[i];
            const Enlarged &e = enlarged[i];
            // The mirror image of a disc that meets an axis of symmetry lies within three of its
            // radii; if that meets no other disc, the one root is its own mirror image.
            const Enlarged around {z, 3.0 * e.radius * margin};
            const bool real = std::isfinite(radius) && std::fabs(z.im) <= e.radius
                && !meetsOthers(around, enlarged, component, own);
            const bool imaginary = std::isfinite(radius) && (p.even || p.odd)
                && std::fabs(z.re) <= e.radius && !meetsOthers(around, enlarged, component, own);
            Complex value {z.re + disc.shift.re, z.im + disc.shift.im};
            Complex nearest {};
            bool nearestRe = imaginary, nearestIm = real;
            if (!imaginary)
                nearestRe = nearestPart(z.re, disc.shift.re, radius, nearest.re);
            if (!real)
                nearestIm = nearestPart(z.im, disc.shift.im, radius, nearest.im);
            if (nearestRe)
                value.re = nearest.re;
            if (nearestIm)
                value.im = nearest.im;
            // The listed disc: about the value, reaching over the proven one.
            // |c − value| part by part: (z − value) + δ, whose two roundings are each within u of
            // the larger term.
            const auto apartFrom = [](double at, double shift, double listed) {
                const double difference = at - listed;
                return std::fabs(difference + shift)
                    + 4.0 * unitRoundoff * (std::fabs(difference) + std::fabs(shift));
            };
            const double offset = (apartFrom(z.re, disc.shift.re, value.re)
                                      + apartFrom(z.im, disc.shift.im, value.im))
                * margin;
            const double listedRadius
                = radius == 0.0 && offset == 0.0 ? 0.0 : (radius + offset) * margin * margin;
            ListedRoot root {value, RootStage::completion,
                std::isfinite(listedRadius) && confirmsRoot(listedRadius, value), listedRadius, 1};
            if (!std::isfinite(listedRadius)) {
                root.radius = infinity;
                root.multiplicity = 0;
            }
            if (root.confirmed && nearestRe && nearestIm)
                root.nearest = nearest;
            else if (root.confirmed) {
                const BallNearest fromBalls = balls.nearest(z, disc.shift, radius, real, imaginary);
                // The listed disc must stay inside the enlarged one, which no other meets.
                if (fromBalls.found
                    && modulus(fromBalls.nearest - z) * margin + fromBalls.radius * margin
                        < e.radius) {
                    root.value = fromBalls.nearest;
                    root.radius = fromBalls.radius;
                    root.nearest = fromBalls.nearest;
                }
            }
            listed.push_back(root);
            continue;
        }
        // A component of several discs: one disc about their mean that encloses them all, and
        // meets no other component's disc, holds exactly as many roots.
        std::vector<int> members;
        Complex centre {0.0, 0.0};
        for (int j = i; j < n; ++j)
            if (component[j] == own) {
                members.push_back(j);
                centre = centre + roots[j];
            }
        const double m = static_cast<double>(members.size());
        centre = {centre.re / m, centre.im / m};
        double reach = 0.0;
        for (int j : members)
            reach = std::fmax(reach, modulus(roots[j] - centre) * margin + enlarged[j].radius);
        reach *= margin * margin;
        const Enlarged enclosing {centre, reach};
        const bool proven
            = std::isfinite(reach) && !meetsOthers(enclosing, enlarged, component, own);
        ListedRoot root {centre, RootStage::completion, false, infinity, 0};
        if (proven) {
            root.radius = reach;
            root.multiplicity = static_cast<int>(members.size());
            root.confirmed = confirmsRoot(reach, centre);
            Complex nearest {};
            if (root.confirmed && nearestPart(centre.re, 0.0, reach, nearest.re)
                && nearestPart(centre.im, 0.0, reach, nearest.im))
                root.nearest = nearest;
            else if (root.confirmed && members.size() == 2 && std::fabs(centre.im) < reach) {
                // A pair on the real axis below the doubles' resolution: proven real and in one
                // rounding cell by the signs about its critical point.
                const BallNearest pair = balls.realPair(centre.re, reach - std::fabs(centre.im));
                // The listed disc inside the enclosing one, which no other component's meets.
                if (pair.found
                    && modulus(pair.nearest - centre) * margin + pair.radius * margin < reach) {
                    root.value = pair.nearest;
                    root.radius = pair.radius;
                    root.nearest = pair.nearest;
                }
            }
            listed.insert(listed.end(), members.size(), root);
        } else {
            for (int j : members) {
                root.value = roots[j];
                listed.push_back(root);
            }
        }
    }
}

} // namespace polyroots::highdegree
