// Isolation in ball arithmetic, where the doubles' discs do not isolate a factor's roots
// (docs/certification.md, "How", step 6). Internal to the engine.
#pragma once

#include "engine/certification.h"
#include "engine/complex.h"
#include "engine/exactdecomposition.h"

#include <vector>

namespace polyroots {

// Refines approximations (`start`, or values from the Newton polygon of the coefficients where
// `start` is unusable, fails, or the polygon shows moduli far apart) in ball arithmetic until every
// root of the squarefree factor has an inclusion disc of its own, small against the doubles'
// spacing, raising the precision from 128 bits to at most 4096. A real factor's discs are then made
// symmetric: a disc whose mirror image meets only itself holds a real root and is centred on the
// real axis; two discs whose mirror images meet only each other hold conjugate roots and become
// exact mirror images.
Isolation isolate(const ExactFactor &factor, const std::vector<Complex> &start);

} // namespace polyroots
