// Starting values in doubles for the roots of one squarefree factor, and Aberth–Ehrlich sweeps
// that refine them (docs/certification.md, "How", step 3). Internal to the engine.
#pragma once

#include "engine/certification.h"
#include "engine/complex.h"
#include "engine/exactdecomposition.h"

#include <vector>

namespace polyroots {

// Starting values in doubles for the n = degree roots of one factor: where `search` holds the
// search's values and the factor is the whole polynomial, those values, and the eigenvalues of
// the polynomial divided by them; otherwise the eigenvalues of the factor's companion matrix.
// Then Aberth–Ehrlich sweeps, plain and compensated; where their discs do not isolate the roots,
// sweeps with compensated derivatives on the roots whose discs prove nothing or meet another's,
// taken only where every root then has a disc of its own. Empty where doubles cannot hold the
// factor's coefficients or the values come out non-finite. `refined`, where given, receives the
// approximations' refinedInclusionDiscs() when they were formed at the values returned (empty
// otherwise), which isolateInDoubles() then need not form again.
std::vector<Complex> doubleApproximations(const ExactFactor &factor, int searchCount,
    const Complex *searchRoots, std::vector<RefinedDisc> *refined = nullptr);

// The eigenvalues of the balanced companion matrix of `c` (highest power first), real arithmetic
// where `real`; points on a circle enclosing every root where they cannot be had in doubles.
std::vector<Complex> eigenvalueStart(const std::vector<Complex> &c, bool real);

} // namespace polyroots
