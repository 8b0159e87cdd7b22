// Complex numbers as the engine computes with them: every operation written out part by part.
#pragma once

#include <cmath>
#include <limits>

namespace polyroots {

struct Complex
{
    double re;
    double im;
};

// Part-by-part sum and difference.
inline Complex operator+(Complex a, Complex b)
{
    return {a.re + b.re, a.im + b.im};
}
inline Complex operator-(Complex a, Complex b)
{
    return {a.re - b.re, a.im - b.im};
}
inline Complex operator-(Complex a)
{
    return {-a.re, -a.im};
}

// (a.re·b.re − a.im·b.im, a.re·b.im + a.im·b.re), with no shortcut for zero or real operands.
// Inline: every evaluation is a chain of these.
inline Complex operator*(Complex a, Complex b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// Scaled division. The only failure signal is (NaN, NaN): when b has a NaN part, is zero, or its
// scale factor comes out NaN or zero.
inline Complex operator/(Complex a, Complex b)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr Complex failed {nan, nan};
    if (std::isnan(b.re) || std::isnan(b.im))
        return failed;
    if (std::fabs(b.re) > std::fabs(b.im)) {
        const double r = b.im / b.re;
        const double s = r * b.im + b.re;
        if (std::isnan(s) || s == 0.0)
            return failed;
        return {(a.im * r + a.re) / s, (a.im - a.re * r) / s};
    }
    if (b.im == 0.0)
        return failed;
    const double r = b.re / b.im;
    const double s = r * b.re + b.im;
    if (std::isnan(s) || s == 0.0)
        return failed;
    return {(a.re * r + a.im) / s, (a.im * r - a.re) / s};
}

// re² + im², two products and no square root: what the search and verification tests compare.
inline double squaredModulus(Complex z)
{
    return z.re * z.re + z.im * z.im;
}

// hypot(re, im).
double modulus(Complex z);

inline bool isFinite(Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

inline Complex conjugate(Complex z)
{
    return {z.re, -z.im};
}

} // namespace polyroots
