// The constants the engine's proofs round with, each named once. Internal to the engine.
#pragma once

#include "engine/complex.h"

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

// Tightness. A disc proven in balls is tight when its radius is below 2^-tightBits of its
// centre's modulus: the listed double is then as near as the arithmetic allows. A disc in doubles
// is tight within about an ulp of its value (half an ulp is the least any double's disc has).
inline constexpr long tightBits = 70;
inline bool tightInDoubles(double radius, Complex value)
{
    return radius <= 0x1p-52 * modulus(value);
}

} // namespace polyroots
