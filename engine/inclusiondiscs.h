// Inclusion discs and their connected components: which discs may meet, how many roots a
// component holds, and the smallest disc around a point that holds whole components; and the two
// steps that rest on discs apart: tightening and the pairing of conjugates.
#pragma once

#include "engine/certification.h"
#include "engine/complex.h"

#include <acb_poly.h>

#include <cstddef>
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
// disc takes its place (docs/certification.md, "How", step 5). `fine`, where given with one
// entry per disc, takes for each disc so tightened the finer disc about c itself (as a pair of
// doubles), where it is finer than the entry's: it holds the same root, for its nearest value.
void tighten(
    const acb_poly_t f, std::vector<ProvenDisc> &discs, std::vector<RefinedDisc> *fine = nullptr);

// Real roots and conjugates (docs/certification.md, "Real roots and conjugates"), written once for
// discs in any arithmetic. For n isolated discs of a real polynomial, each holding exactly its
// root, the mirror image of disc i holds the conjugate of its root, which lies in some disc the
// image meets. Where the image meets disc i alone, its root is real: makeReal(i) moves the disc
// onto the real axis without growing it. Where it meets disc j alone, the two roots are
// conjugates: mirror(other, base) makes the wider one the mirror image of the narrower (base is
// i where narrower(i, j)). Either way every disc still holds its own root.
// `mirrorMeets(i, j)`: the mirror image of disc i may meet disc j (true whenever it does);
// `skip(i)`: disc i takes no part (nor counts as met).
template<typename Skip, typename MirrorMeets, typename Narrower, typename MakeReal, typename Mirror>
void pairMirrorImages(std::size_t n, Skip skip, MirrorMeets mirrorMeets, Narrower narrower,
    MakeReal makeReal, Mirror mirror)
{
    std::vector<char> done(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (done[i] || skip(i))
            continue;
        std::size_t met = n, meetings = 0;
        for (std::size_t j = 0; j < n; ++j) {
            if (!skip(j) && mirrorMeets(i, j)) {
                met = j;
                ++meetings;
            }
        }
        if (meetings != 1 || done[met])
            continue;
        if (met == i) {
            makeReal(i);
        } else {
            const std::size_t base = narrower(i, met) ? i : met;
            mirror(base == i ? met : i, base);
        }
        done[i] = done[met] = 1;
    }
}

// pairMirrorImages() on a real polynomial's isolated discs in doubles; discs beyond the doubles'
// range take no part (docs/certification.md, "How", step 7).
void pairConjugates(std::vector<ProvenDisc> &discs);

} // namespace polyroots
