// Starting values and their refinement into proven, isolated discs for one squarefree factor.
// Internal to the engine.
#pragma once

#include "engine/complex.h"
#include "engine/exactdecomposition.h"

#include <vector>

namespace polyroots {

// Starting values in doubles for the n = degree roots of one factor: where `search` holds the
// search's values and the factor is the whole polynomial, those values, and the eigenvalues of
// the polynomial divided by them; otherwise the eigenvalues of the factor's companion matrix.
// Then Aberth–Ehrlich sweeps, plain and compensated. Empty where doubles cannot hold the
// factor's coefficients or the values come out non-finite.
std::vector<Complex> doubleApproximations(
    const ExactFactor &factor, int searchCount, const Complex *searchRoots);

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
};

// Inclusion discs at the approximations refined by one compensated Newton step
// (refinedInclusionDiscs()), as the listed doubles nearest the refined centres. `isolated` when
// every disc lies apart from the others.
Isolation isolateInDoubles(
    const std::vector<Complex> &coefficients, const std::vector<Complex> &approximations);

// Isolated discs wider than the doubles' spacing made tight: Newton's iteration in ball
// arithmetic from the disc's value, and the disc of radius n·|f(c)|/|f'(c)| about the result c,
// which holds a root of f; where it meets no other disc, that root is the disc's own and the
// disc takes its place.
void tighten(const acb_poly_t f, std::vector<ProvenDisc> &discs);

// For a real polynomial's isolated discs (one root each): a disc whose mirror image meets only
// itself holds a real root and is centred on the real axis; of two discs whose mirror images
// meet only each other, the wider becomes the other's mirror image. Either way every disc still
// holds its own root.
void pairConjugates(std::vector<ProvenDisc> &discs);

// Refines approximations (`start`, or values from the Newton polygon of the coefficients where
// `start` is unusable, fails, or the polygon shows moduli far apart) in ball arithmetic until every
// root of the squarefree factor has an inclusion disc of its own, small against the doubles'
// spacing, raising the precision from 128 bits to at most 4096. A real factor's discs are then made
// symmetric: a disc whose mirror image meets only itself holds a real root and is centred on the
// real axis; two discs whose mirror images meet only each other hold conjugate roots and become
// exact mirror images.
Isolation isolate(const ExactFactor &factor, const std::vector<Complex> &start);

} // namespace polyroots
