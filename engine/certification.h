// Proofs that discs hold roots, in doubles with every rounding error bounded: the certificate a
// disc states, and inclusion discs at centres refined by one compensated Newton step.
#pragma once

#include "engine/complex.h"

#include <cstddef>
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

// A root of a factor as the list states it: the double nearest the proven root and a radius
// within which that root lies (|value − centre| + the proven disc's radius, rounded up).
// `beyondRange`: the root's modulus lies beyond the doubles (above the largest, or below the
// smallest subnormal), so no double stands for it.
struct ProvenDisc
{
    Complex value;
    double radius;
    bool beyondRange;
};

struct Isolation
{
    // One disc per root of the factor. With `isolated`, pairwise apart and each holding exactly
    // its root; otherwise the last inclusion discs found, whose components hold as many roots as
    // discs (or +infinity radii, where not even that is known).
    std::vector<ProvenDisc> discs;
    bool isolated = false;
    // With `isolated`, per disc a finer one that holds the same root, about a centre that a pair
    // of doubles gives exactly (center + correction), for its nearest value; empty where the
    // isolation has none.
    std::vector<RefinedDisc> fine;
};

// n finite approximations, pairwise distinct: what an inclusion disc needs.
bool usableStart(const std::vector<Complex> &start, std::size_t n);

// Inclusion discs at the approximations refined by one compensated Newton step
// (refinedInclusionDiscs()), as the listed doubles nearest the refined centres. `isolated` when
// every disc lies apart from the others (docs/certification.md, "How", step 4).
// `refined`: the approximations' refinedInclusionDiscs() where already formed.
Isolation isolateInDoubles(const std::vector<Complex> &coefficients,
    const std::vector<Complex> &approximations, const std::vector<RefinedDisc> *refined = nullptr);

} // namespace polyroots
