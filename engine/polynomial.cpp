// Evaluation of a polynomial at a complex point.
#include "engine/polynomial.h"

namespace polyroots {

Complex evaluate(const Polynomial &polynomial, Complex z)
{
    const Complex *constantTerm = polynomial.coefficients + polynomial.offset + polynomial.degree;
    Complex result = *constantTerm;
    // z^i from 1 + 0i by i products: carrying the power from term to term performs exactly
    // those products, in the same order, so the rounding is that of forming each power afresh.
    Complex power {1.0, 0.0};
    for (int i = 1; i <= polynomial.degree; ++i) {
        power = power * z;
        result = result + power * constantTerm[-i];
    }
    return result;
}

} // namespace polyroots
