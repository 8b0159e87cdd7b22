// Roots that crowd together below the doubles' resolution: settled without parting them where
// they all round to one double, and parted otherwise in the coordinates of an exact shift of the
// factor to their centre, where they lie apart. Internal to the engine.
#pragma once

#include "engine/accounting.h"
#include "engine/certification.h"
#include "engine/complex.h"
#include "engine/exactdecomposition.h"

#include <optional>
#include <vector>

namespace polyroots {

// Every root of the squarefree factor in a disc, from approximations of all its roots in doubles
// (doubleApproximations()): the components of their inclusion discs group them; a lone root is
// tightened by Newton's iteration in balls; k roots together get a disc about their centre that
// Pellet's test proves to hold exactly k of them, listed as one entry of multiplicity k where it
// lies inside one rounding cell, else parted into discs of one root each inside it. Each root
// comes with its nearest value where proven. Empty where any of this fails: the factor is then
// left to isolate().
std::optional<std::vector<KnownRoot>> settleClusters(
    const ExactFactor &factor, const std::vector<Complex> &approximations);

// Approximations of the factor's roots in doubles where its coefficients span more than doubles
// hold (doubleApproximations() then has none): its coefficients scaled and rounded, the tiniest
// to 0. For settleClusters() to group; only its proofs need rigour.
std::vector<Complex> roughApproximations(const ExactFactor &factor);

// The last inclusion discs of a factor that isolate() did not settle (each component holding as
// many roots as discs): where every component of several discs lies inside one rounding cell,
// its roots all round to that double, and it is listed as one disc about it, of their number
// times `multiplicity`, apart from the other components. Empty where some component spans cells.
std::optional<std::vector<KnownRoot>> settleInCells(
    const std::vector<ProvenDisc> &discs, int multiplicity);

} // namespace polyroots
