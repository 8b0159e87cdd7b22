// Inclusion discs and their connected components: which discs may meet, how many roots a
// component holds, and the smallest disc around a point that holds whole components; and the two
// steps that rest on discs apart: tightening and the pairing of conjugates.
#pragma once

#include "engine/certification.h"
#include "engine/complex.h"

#include <acb_poly.h>

#include <vector>

namespace polyroots {

// Distances rounded outward, so that a disc test decided on them holds for the exact values.
double distanceAbove(Complex a, Complex b);
double distanceBelow(Complex a, Complex b);

// True when the discs of radius ra about a and rb about b certainly do not meet: the one test of
// separation, rounding taken into account (docs/certification.md, "Discs").
bool discsApart(Complex a, double ra, Complex b, double rb);

// Discs, each holding `weight` roots counted with multiplicity as a member of its component:
// a connected component holds exactly as many roots as its discs' weights add up to, and every
// root lies in some disc.
struct DiscComponents
{
    std::vector<Complex> centers;
    std::vector<double> radii;
    std::vector<int> weights;
    std::vector<int> componentOf; // per disc
    std::vector<int> counts; // per component
    std::vector<std::vector<int>> members; // per component

    void add(Complex center, double radius, int weight);
    // Joins discs that may meet into components; after the last add().
    void group();
    // The smallest disc around z that holds whole components and meets no other one, with the
    // components it holds; nothing proven when every such disc would be unbounded.
    DiscCertificate around(Complex z, std::vector<int> *held = nullptr) const;
};

// Isolated discs wider than the doubles' spacing made tight: Newton's iteration in ball
// arithmetic from the disc's value, and the disc of radius n·|f(c)|/|f'(c)| about the result c,
// which holds a root of f; where it meets no other disc, that root is the disc's own and the
// disc takes its place (docs/certification.md, "How", step 5).
void tighten(const acb_poly_t f, std::vector<ProvenDisc> &discs);

// For a real polynomial's isolated discs (one root each): a disc whose mirror image meets only
// itself holds a real root and is centred on the real axis; of two discs whose mirror images
// meet only each other, the wider becomes the other's mirror image. Either way every disc still
// holds its own root (docs/certification.md, "How", step 7).
void pairConjugates(std::vector<ProvenDisc> &discs);

} // namespace polyroots
