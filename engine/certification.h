// Proofs that discs hold roots, in doubles with every rounding error bounded: the certificate a
// disc states, and inclusion discs at centres refined by one compensated Newton step.
#pragma once

#include "engine/complex.h"

#include <limits>
#include <vector>

namespace polyroots {

// "Exactly `multiplicity` roots lie within `radius` of the point." Radius 0: the point is a root
// of exactly that multiplicity. Nothing proven: multiplicity 0, radius +infinity.
struct DiscCertificate
{
    int multiplicity = 0;
    double radius = std::numeric_limits<double>::infinity();
};

// Inclusion discs for n distinct approximations a_i of the n roots of p (coefficients highest
// power first, leading one non-zero), taken at the refined centres c_i = a_i + δ_i with
// δ_i = −p(a_i)/p'(a_i) from the compensated value: radius_i ≥ n·|p(c_i)| / |lead·Π_{j≠i}(c_i −
// c_j)|. Every root lies in the union of the discs, and a connected component of m discs holds
// exactly m roots (docs/certification.md, "Inclusion discs"), whatever the approximations; they
// only decide how small the discs are. |p(c_i)| is bounded
// through p(a_i) + p'(a_i)·δ_i and Taylor's remainder. Near a simple root the radius is then far
// below the doubles' spacing, so that a listed double's radius says how far it is from the root.
// `radius` is +infinity where the bound cannot be formed (overflow, coinciding approximations).
struct RefinedDisc
{
    Complex center; // a_i; the disc's centre is center + correction exactly
    Complex correction;
    double radius;
};
std::vector<RefinedDisc> refinedInclusionDiscs(
    const std::vector<Complex> &coefficients, const std::vector<Complex> &approximations);

} // namespace polyroots
