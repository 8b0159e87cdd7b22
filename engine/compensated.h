// Compensated Horner evaluation in complex doubles: error-free transformations carry every
// rounding error along, and the result comes with a proven bound on what error remains.
#pragma once

#include "engine/complex.h"
#include "engine/rounding.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace polyroots::compensated {

struct Split
{
    double high, low;
};

// a + b as the rounded sum and its exact error.
inline Split twoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a·b as the rounded product and its exact error, by splitting the factors rather than by a
// fused multiply-add, so that it is the same on every processor. Exact while |a|, |b| stay below
// 2^995 and the error does not underflow; boundedValue() checks both.
inline Split twoProduct(double a, double b)
{
    const auto halves = [](double v) {
        const double c = 134217729.0 * v; // 2^27 + 1
        const double high = c - (c - v);
        return Split {high, v - high};
    };
    const double p = a * b;
    const Split x = halves(a), y = halves(b);
    return {p, x.low * y.low - (((p - x.high * y.high) - x.low * y.high) - x.high * y.low)};
}

// p(z) (coefficients highest power first) and a bound on its error. Horner's steps split
// exactly into rounded values and their errors, so p(z) = ŝ + c exactly, c being Horner's scheme
// on the steps' errors. The result r = fl(ŝ + ĉ), with ĉ computed in doubles, is therefore off
// by at most u·|r| for the last sum, plus γ_{6n+4}·Σ_k t_k·|z|^k for ĉ, where t_k bounds the
// moduli of step k's error terms (four of them per part, summed by three roundings, then Horner
// with complex products of √5·u and sums of u each). That sum is accumulated alongside in
// doubles, rounded by at most γ_{2n+7} of itself. `valid` is false where the splitting might not
// be exact (huge factors, errors near underflow) or anything overflowed.
struct BoundedValue
{
    Complex value;
    double error;
    bool valid;
};

inline double gamma(int k)
{
    return k * unitRoundoff / (1.0 - k * unitRoundoff);
}

inline BoundedValue boundedValue(const std::vector<Complex> &c, Complex z)
{
    constexpr double huge = 0x1p995;
    constexpr double tiny = 0x1p-960; // products above it have errors above the subnormals
    const int n = static_cast<int>(c.size()) - 1;
    const double size = std::hypot(z.re, z.im) * above(2);
    bool valid = std::fabs(z.re) < huge && std::fabs(z.im) < huge;
    Complex s = c[0];
    Complex error {0.0, 0.0};
    double terms = 0.0;
    // A product of 0 is exact only where a factor is 0: one that underflowed to 0 lost itself.
    const auto exact = [&](const Split &product, double a, double b) {
        return product.high == 0.0 ? a == 0.0 || b == 0.0 : std::fabs(product.high) >= tiny;
    };
    for (int k = 1; k <= n && valid; ++k) {
        valid = std::fabs(s.re) < huge && std::fabs(s.im) < huge;
        const Split rr = twoProduct(s.re, z.re), ii = twoProduct(s.im, z.im);
        const Split ri = twoProduct(s.re, z.im), ir = twoProduct(s.im, z.re);
        valid = valid && exact(rr, s.re, z.re) && exact(ii, s.im, z.im) && exact(ri, s.re, z.im)
            && exact(ir, s.im, z.re);
        const Split re = twoSum(rr.high, -ii.high), im = twoSum(ri.high, ir.high);
        const Split reSum = twoSum(re.high, c[k].re), imSum = twoSum(im.high, c[k].im);
        const Complex local {
            rr.low - ii.low + re.low + reSum.low, ri.low + ir.low + im.low + imSum.low};
        terms = terms * size
            + ((std::fabs(rr.low) + std::fabs(ii.low) + std::fabs(re.low) + std::fabs(reSum.low))
                + (std::fabs(ri.low) + std::fabs(ir.low) + std::fabs(im.low)
                    + std::fabs(imSum.low)));
        error = error * z + local;
        s = {reSum.high, imSum.high};
    }
    const Complex value = s + error;
    const double margin = above(8); // the bound's own few roundings
    const double bound = (2.0 * unitRoundoff * modulus(value)
                             + gamma(6 * n + 4) * terms / (1.0 - gamma(2 * n + 7)))
        * margin;
    valid = valid && std::isfinite(value.re) && std::isfinite(value.im) && std::isfinite(bound);
    return {value, bound, valid};
}

// The value alone.
inline Complex value(const std::vector<Complex> &c, Complex z)
{
    Complex s = c[0];
    Complex error {0.0, 0.0};
    for (std::size_t k = 1; k < c.size(); ++k) {
        const Split rr = twoProduct(s.re, z.re), ii = twoProduct(s.im, z.im);
        const Split ri = twoProduct(s.re, z.im), ir = twoProduct(s.im, z.re);
        const Split re = twoSum(rr.high, -ii.high), im = twoSum(ri.high, ir.high);
        const Split reSum = twoSum(re.high, c[k].re), imSum = twoSum(im.high, c[k].im);
        const Complex local {
            rr.low - ii.low + re.low + reSum.low, ri.low + ir.low + im.low + imSum.low};
        error = error * z + local;
        s = {reSum.high, imSum.high};
    }
    return s + error;
}

} // namespace polyroots::compensated
