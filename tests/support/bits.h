// Comparing doubles to the bit, where a result must be exactly the expected one.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace polyroots::testing {

inline std::uint64_t bitsOf(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The same double to the bit: −0 differs from +0, a NaN equals only a NaN of the same payload.
inline bool sameBits(double expected, double actual)
{
    return bitsOf(expected) == bitsOf(actual);
}

// The same double to the bit, except that any NaN matches any NaN. When both operands of a sum or
// product are NaN, the one passed on depends on the operand order in the machine instruction,
// which the compiler chooses; the program never looks at a NaN's sign or payload.
inline bool sameBitsOrNaN(double expected, double actual)
{
    return (std::isnan(expected) && std::isnan(actual)) || sameBits(expected, actual);
}

} // namespace polyroots::testing
