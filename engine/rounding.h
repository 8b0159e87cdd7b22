// The constants the engine's proofs round with, each named once. Internal to the engine.
#pragma once

#include "engine/complex.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace polyroots {

inline constexpr double infinity = std::numeric_limits<double>::infinity();

// u: a rounded operation's result lies within u·|x| of its exact value x (to nearest).
inline constexpr double unitRoundoff = std::numeric_limits<double>::epsilon() / 2;

// Outward roundings. A bound formed in doubles, times above(k), is at least the exact quantity it
// stands for, and times below(k) at most, where the roundings that went into it (the factor's
// own product included) are covered by k units of u, counted generously.
constexpr double above(int units)
{
    return 1.0 + units * unitRoundoff;
}
constexpr double below(int units)
{
    return 1.0 - units * unitRoundoff;
}

// What a result in the subnormals can lose, which no factor covers: added to a bound that must
// not underflow to 0.
inline constexpr double subnormalSlack = 4.0 * std::numeric_limits<double>::denorm_min();

// |z| within a factor (1 ± u)² of itself: the squares, their sum and the root each rounded to
// nearest where the larger part lies far inside the doubles' range, so that neither square
// overflows and a square that underflows is far below the other's rounding; hypot elsewhere
// (within an ulp). A square root costs a fraction of hypot, which guards every range itself.
inline double quickModulus(Complex z)
{
    const double larger = std::max(std::fabs(z.re), std::fabs(z.im));
    if (larger >= 0x1p-450 && larger <= 0x1p450)
        return std::sqrt(z.re * z.re + z.im * z.im);
    return std::hypot(z.re, z.im);
}

// Tightness. A disc proven in balls is tight when its radius is below 2^-tightBits of its
// centre's modulus: the listed double is then as near as the arithmetic allows. A disc in doubles
// is tight within about an ulp of its value (half an ulp is the least any double's disc has).
inline constexpr long tightBits = 70;
inline bool tightInDoubles(double radius, Complex value)
{
    return radius <= 0x1p-52 * modulus(value);
}

} // namespace polyroots
