// The modulus of a complex number, by hypot.
#include "engine/complex.h"

#include <cmath>

namespace polyroots {

double modulus(Complex z)
{
    return std::hypot(z.re, z.im);
}

} // namespace polyroots
