// Scaled quotient and modulus of complex numbers.
#include "engine/complex.h"

#include <cmath>
#include <limits>

namespace polyroots {

Complex operator/(Complex a, Complex b)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr Complex failed {nan, nan};
    if (std::isnan(b.re) || std::isnan(b.im))
        return failed;
    if (std::fabs(b.re) > std::fabs(b.im)) {
        const double r = b.im / b.re;
        const double s = r * b.im + b.re;
        if (std::isnan(s) || s == 0.0)
            return failed;
        return {(a.im * r + a.re) / s, (a.im - a.re * r) / s};
    }
    if (b.im == 0.0)
        return failed;
    const double r = b.re / b.im;
    const double s = r * b.re + b.im;
    if (std::isnan(s) || s == 0.0)
        return failed;
    return {(a.re * r + a.im) / s, (a.im * r - a.re) / s};
}

double modulus(Complex z)
{
    return std::hypot(z.re, z.im);
}

} // namespace polyroots
