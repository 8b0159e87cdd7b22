// Scaled quotient and modulus of complex numbers.
#include "engine/complex.h"

#include <cmath>

namespace polyroots {

double modulus(Complex z)
{
    return std::hypot(z.re, z.im);
}

} // namespace polyroots
