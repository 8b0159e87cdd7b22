// Proofs that discs hold roots, with every rounding error bounded: ball arithmetic throughout.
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
// power first, leading one non-zero): radius_i ≥ n·|p(a_i)| / |lead·Π_{j≠i}(a_i − a_j)|. Every
// root of p lies in the union of the discs, and a connected component of m discs holds exactly m
// roots. Whatever the approximations, this holds; they only decide how small the discs are. A
// radius is +infinity where approximations coincide or a value is not finite.
// Bounded in doubles first; with `refine`, in ball arithmetic too wherever that bound is coarser
// than 1e-12 of the approximation's modulus.
std::vector<double> inclusionRadii(const std::vector<Complex> &coefficients,
    const std::vector<Complex> &approximations, bool refine = true);

// Inclusion discs at refined centres c_i = a_i + δ_i, δ_i = −p(a_i)/p'(a_i) from the compensated
// value: the same theorem as inclusionRadii() for the approximations c_i, with |p(c_i)| bounded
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

// Pellet's test on the Taylor coefficients c_j of p at z: exactly k roots lie within r of z when
// |c_k|·r^k > Σ_{j≠k} |c_j|·r^j. Returns the smallest radius this proves for any k ≥ 1, or
// nothing proven. Costs a Taylor shift (about 60 µs at degree 22): meant for clusters and
// multiple roots, where the inclusion discs of single approximations cannot separate the roots.
DiscCertificate pelletCertificate(const std::vector<Complex> &coefficients, Complex z);

} // namespace polyroots
