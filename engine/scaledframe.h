// Isolation in doubles scaled by powers of two, root by root, for a polynomial whose roots lie so
// far apart in modulus that Horner's scheme in plain doubles leaves their range near some of them
// (docs/certification.md, "How", step 1, and "Refined centres"). Internal to the engine.
#pragma once

#include "engine/certification.h"
#include "engine/complex.h"

#include <vector>

namespace polyroots {

// p(2^s·y)·2^-t in y, for z = 2^s·y with s the exponent of z's larger part and t that of the
// largest coefficient so scaled: every coefficient's parts are then below 2 and |y| below 3, so
// that no value leaves the doubles' range however far |z|^n would. A coefficient whose larger
// part falls below 2^-500 is taken as 0, and a smaller part may round in the subnormals: each
// then within `error` (2^-499) of exact, and `moduli` bound both. So the products of Horner's
// scheme at a y whose parts are 0 or above 2^-400 stay far above the subnormals, as
// compensated::boundedValue() needs (it checks them), and the error is far below any rounding
// that matters.
struct Frame
{
    int s = 0;
    long t = 0;
    std::vector<Complex> coefficients; // highest power first
    std::vector<double> moduli;
    double error = 0.0;
};
// False where z is 0 or not finite, or every coefficient is 0.
bool frameAt(const std::vector<Complex> &c, Complex z, Frame &frame);

// The exponent of x ≠ 0 (ilogb).
int exponentOf(double x);
// x·2^e rounded once, exact where the result is normal or x is 0; `rounded` set where the result
// lies below the normal range (and may not be exact).
double timesPowerOfTwo(double x, long e, bool &rounded);
inline double timesPowerOfTwo(double x, long e)
{
    bool rounded = false;
    return timesPowerOfTwo(x, e, rounded);
}

// The roots of p (highest power first) with a non-zero constant term, where plain doubles cannot
// evaluate it near all of them (at the modulus of some starting value ρ, the largest term
// |c_k|·ρ^k or that over ρ lies beyond 2^±900): starting values on the Newton polygon's circles
// (highdegree::startingValues()), at most ten Aberth sweeps in the roots' frames, then
// isolateInDoubles(), whose refined discs take the frames where plain doubles fail. `isolated`
// only where every disc lies apart from the others and within half its value's modulus of it,
// those values within 2^±1000, so that no root is beyond the doubles' range; empty otherwise, and
// where the sweeps do not settle.
Isolation isolateInScaledFrame(const std::vector<Complex> &p);

} // namespace polyroots
