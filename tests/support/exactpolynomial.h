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

    // Whether the disc of radius r about z can hold a root at all: at a root w in it,
    // 0 = Σ c_j (w − z)^j for the Taylor coefficients c_j at z, so |c_0| ≤ Σ_{j≥1} |c_j|·r^j.
    bool mayHoldRoot(Complex z, double r) const;
    // k when Pellet's test proves exactly k roots within r of z (|c_k|·r^k > Σ_{j≠k} |c_j|·r^j),
    // −1 when it proves nothing there.
    int provenRootCount(Complex z, double r) const;

private:
    // |c_j|·r^j for the Taylor coefficients at z, as upper and lower bounds.
    void taylorTerms(
        Complex z, double r, std::vector<double> &upper, std::vector<double> &lower) const;

    acb_poly_t polynomial;
};

} // namespace polyroots::testing
