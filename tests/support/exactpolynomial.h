// A polynomial evaluated with 2048 bits: for tests that check a proven bound or a certified disc
// against values that are all but exact.
#pragma once

#include "engine/complex.h"

#include <acb_poly.h>

#include <vector>

namespace polyroots::testing {

class ExactPolynomial
{
public:
    // Coefficients highest power first, taken exactly.
    explicit ExactPolynomial(const std::vector<Complex> &coefficients);
    ~ExactPolynomial();
    ExactPolynomial(const ExactPolynomial &) = delete;
    ExactPolynomial &operator=(const ExactPolynomial &) = delete;

    // |value − p(z)|, rounded up to a double.
    double errorOf(Complex z, Complex value) const;
    // The argument of p at z + offset, the sum formed with 2048 bits so that a tiny circle
    // around z does not round onto a few doubles; from the midpoint, scaled so that neither part
    // underflows.
    double argumentAt(Complex z, Complex offset) const;

private:
    acb_poly_t polynomial;
};

} // namespace polyroots::testing
