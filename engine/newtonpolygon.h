// The Newton polygon of a factor's coefficients and the starting values it gives, for roots
// whose moduli lie far apart (docs/certification.md, "How", step 6). Internal to the engine.
#pragma once

#include "engine/ballarithmetic.h"

#include <cstddef>
#include <vector>

namespace polyroots {

// The upper convex hull of (k, log2|f_k|) (lowest power first): an edge from k1 to k2 stands
// for k2 − k1 roots of modulus about 2^((L_k1 − L_k2)/(k2 − k1)). Edges whose circles lie within
// 2^30 of a group's first one join that group; apart from the others by more, a group's roots
// are near the roots of its own terms alone, to about 2^-30.
struct NewtonPolygon
{
    explicit NewtonPolygon(const acb_poly_t f);

    double logRadius(std::size_t e) const;

    std::vector<double> logs; // log2|f_k|, −infinity for a zero coefficient
    std::vector<slong> hull; // the vertices' powers, increasing
    std::vector<std::size_t> groups; // indices into hull: group g spans groups[g]..groups[g + 1]
};

// Starting values from the Newton polygon: for each group, its own terms Σ_{k1≤k≤k2} f_k x^k
// scaled by the group's modulus ρ have coefficients in the doubles' range, and their
// eigenvalues times ρ start its roots. So roots of very different moduli start apart, each near
// its own. Points on the group's circle where the eigenvalues are not finite.
void newtonPolygonStart(
    const acb_poly_t f, const NewtonPolygon &polygon, const balls::BallVector &z);

} // namespace polyroots
