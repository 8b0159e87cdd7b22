// The polynomial taken exactly: its roots at 0 and its squarefree factors with their
// multiplicities. Internal to the engine (it hands Arb's polynomials to the refinement).
#pragma once

#include "engine/ballarithmetic.h"
#include "engine/complex.h"

#include <memory>
#include <vector>

namespace polyroots {

struct ExactFactor
{
    // Exactly the factor (integer coefficients for a real polynomial).
    std::unique_ptr<balls::BallPolynomial> polynomial;
    // The same factor times a power of two, highest power first, where every coefficient then is
    // a double; empty otherwise.
    std::vector<Complex> doubles;
    int degree = 0;
    int multiplicity = 1;
    bool real = true;
    // Proven to have simple roots only. A polynomial with non-real coefficients is not
    // decomposed: its one factor is itself, not known to be squarefree.
    bool squarefree = true;
};

struct ExactDecomposition
{
    int zeros = 0; // the multiplicity of the root 0
    std::vector<ExactFactor> factors; // pairwise without common roots
};

// `p`: finite coefficients, highest power first, the leading one non-zero. Each double is an
// integer times a power of two, so p is 2^e times an integer polynomial, decomposed exactly over
// the integers (docs/certification.md, "How", step 2).
ExactDecomposition decompose(const std::vector<Complex> &p);

} // namespace polyroots
