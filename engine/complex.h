// Complex numbers as the engine computes with them: every operation written out part by part.
#pragma once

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
Complex operator/(Complex a, Complex b);

// re² + im², two products and no square root: what the search and verification tests compare.
inline double squaredModulus(Complex z)
{
    return z.re * z.re + z.im * z.im;
}

// hypot(re, im).
double modulus(Complex z);

} // namespace polyroots
