// The residual-bound tests of the search and the verification, decided through squares and
// products where that is safe, and otherwise as the literal tests through hypot and pow.
#pragma once

#include "engine/complex.h"

#include <cmath>

namespace polyroots {

// Every test here gives the outcome of its literal form (hypot, pow) for every input; a quick
// decision is taken only where no rounding could reverse it (docs/bit-identity.md, "Residual
// bounds through squares"). The small ones are inline: the search runs them on every step.

// The search's acceptance of `value` = P(z) for a polynomial of degree n: B(z)² ≥ |P|² with
// B(z) = max(ε/n, |z|^(n−1)·n·ε), ε = tolerance. Where both squares overflow, |P| ≤ B(z) is
// decided through logarithms; an infinite or NaN |P| is then rejected.
bool withinSearchBound(Complex z, Complex value, int n, double tolerance);

// The verification's rejection of `value` = P(root): |P|² > (|root|² + 1)^(n−1)·n²·ε². Where
// both sides overflow, through logarithms.
bool failsVerification(Complex root, Complex value, int n, double tolerance);

namespace detail {

// Relative width of a near tie, far beyond the squares' deviation from hypot and pow.
inline constexpr double nearTie = 1e-10;
// The quick forms hold for powers up to this degree.
inline constexpr int maxQuickDegree = 64;

// Far from overflow and from the subnormal range, where squares and products of up to 64
// factors keep their relative accuracy. NaN lies outside.
inline bool inSafeRange(double x)
{
    return x >= 1e-280 && x <= 1e280;
}

// x^k by squaring, k ≥ 0: within k − 1 roundings of the exact power.
inline double repeatedPower(double x, int k)
{
    double power = 1.0;
    double square = x;
    for (; k > 0; k >>= 1) {
        if (k & 1)
            power = power * square;
        square = square * square;
    }
    return power;
}

enum class Order { below, above, nearTie };

// a against b > 0, approximations of two quantities to be compared: nearTie when a lies within
// nearTie of b, where only the exact quantities can decide.
inline Order compareUnlessNearTie(double a, double b)
{
    if (a > b * (1 + nearTie))
        return Order::above;
    if (a < b * (1 - nearTie))
        return Order::below;
    return Order::nearTie;
}

} // namespace detail

// A modulus by hypot, formed only when a comparison of the squares is a near tie.
struct LazyModulus
{
    Complex z;
    double squared;
    double value;
    bool known;
};

inline LazyModulus lazyModulus(Complex z)
{
    return {z, squaredModulus(z), 0.0, false};
}

// hypot(m.z), formed on the first call and kept.
inline double exactModulus(LazyModulus &m)
{
    if (!m.known) {
        m.value = modulus(m.z);
        m.known = true;
    }
    return m.value;
}

// hypot(a) >= hypot(b).
inline bool notBelow(LazyModulus &a, LazyModulus &b)
{
    if (detail::inSafeRange(a.squared) && detail::inSafeRange(b.squared)) {
        const detail::Order order = detail::compareUnlessNearTie(a.squared, b.squared);
        if (order != detail::Order::nearTie)
            return order == detail::Order::above;
    }
    return exactModulus(a) >= exactModulus(b);
}

// The polishing guard |Q|² > |r|, with |r| by hypot: Newton's step r/(−Q) is taken only when
// its length is below |Q|.
inline bool takesNewtonStep(Complex slope, Complex remainder)
{
    const double slopeSquared = squaredModulus(slope);
    const double remainderSquared = squaredModulus(remainder);
    if (detail::inSafeRange(remainderSquared)) {
        const detail::Order order
            = detail::compareUnlessNearTie(slopeSquared, std::sqrt(remainderSquared));
        if (order != detail::Order::nearTie)
            return order == detail::Order::above;
    }
    return slopeSquared > modulus(remainder);
}

// The search's start test on g = |PB − PA| at degree n: g^n < ε for n ≤ 4, g^(n−2) < n²·ε from
// n = 5 on, the power by pow.
inline bool startValuesTooClose(LazyModulus &g, int n, double tolerance)
{
    const int exponent = n <= 4 ? n : n - 2;
    const double limit = n <= 4 ? tolerance : (n * n) * tolerance;
    if (n <= detail::maxQuickDegree && detail::inSafeRange(g.squared)) {
        // g^(2k) against the limit squared.
        const double power = detail::repeatedPower(g.squared, exponent);
        const double limitSquared = limit * limit;
        if (detail::inSafeRange(power) && detail::inSafeRange(limitSquared)) {
            const detail::Order order = detail::compareUnlessNearTie(power, limitSquared);
            if (order != detail::Order::nearTie)
                return order == detail::Order::below;
        }
    }
    return std::pow(exactModulus(g), exponent) < limit;
}

} // namespace polyroots
