// The chain of monic derivatives that the solver sweeps from the linear level down to level 0.
#pragma once

#include "engine/complex.h"
#include "engine/polynomial.h"

#include <vector>

namespace polyroots {

// One level: its polynomial (whose coefficient array the level owns) and the roots found for it
// so far, in the order found. `foundRoots` is allocated at the level's degree when the chain is
// built and never grows; `foundCount` of its entries are valid.
struct DerivativeLevel
{
    Polynomial polynomial {nullptr, 0, 0};
    std::vector<Complex> foundRoots;
    int foundCount = 0;
    std::vector<Complex> coefficientStorage; // the array `polynomial.coefficients` points into
};

// Level k (k = 0 … n − 1) has degree n − k; a degree-0 source gives one level of degree 0.
using DerivativeChain = std::vector<DerivativeLevel>;

} // namespace polyroots
