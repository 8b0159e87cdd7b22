// Owners of Arb's and FLINT's types for the engine's own sources, so that every early return
// frees them. Internal: the engine's public headers include only the standard library.
#pragma once

#include "engine/complex.h"

#include <acb_poly.h>
#include <arb_poly.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace polyroots::balls {

// FLINT keeps the GMP integers it frees for reuse, in a cache of each thread that only
// flint_cleanup() releases: released when a thread that called this ends.
inline void releaseCachesAtThreadExit()
{
    struct Caches
    {
        ~Caches() { flint_cleanup(); }
    };
    thread_local Caches caches;
    static_cast<void>(caches);
}

class Ball
{
public:
    Ball() { acb_init(value); }
    ~Ball() { acb_clear(value); }
    Ball(const Ball &) = delete;
    Ball &operator=(const Ball &) = delete;
    acb_t value;
};

class Bound
{
public:
    Bound() { mag_init(value); }
    ~Bound() { mag_clear(value); }
    Bound(const Bound &) = delete;
    Bound &operator=(const Bound &) = delete;
    mag_t value;
};

class BallPolynomial
{
public:
    BallPolynomial() { acb_poly_init(value); }
    // Exactly the given doubles, highest power first, stored lowest power first as the library
    // keeps them.
    explicit BallPolynomial(const std::vector<Complex> &coefficients)
    {
        acb_poly_init(value);
        const slong length = static_cast<slong>(coefficients.size());
        acb_poly_fit_length(value, length);
        for (slong k = 0; k < length; ++k) {
            const Complex c = coefficients[static_cast<std::size_t>(length - 1 - k)];
            acb_set_d_d(value->coeffs + k, c.re, c.im);
        }
        _acb_poly_set_length(value, length);
        _acb_poly_normalise(value);
    }
    ~BallPolynomial() { acb_poly_clear(value); }
    BallPolynomial(const BallPolynomial &) = delete;
    BallPolynomial &operator=(const BallPolynomial &) = delete;
    acb_poly_t value;
};

// A polynomial with real ball coefficients: a real factor evaluated at complex points costs
// about half as much as with complex coefficients.
class RealBallPolynomial
{
public:
    RealBallPolynomial() { arb_poly_init(value); }
    ~RealBallPolynomial() { arb_poly_clear(value); }
    RealBallPolynomial(const RealBallPolynomial &) = delete;
    RealBallPolynomial &operator=(const RealBallPolynomial &) = delete;
    arb_poly_t value;
};

// `out` := f where every coefficient of f is real; false, leaving `out` as it is, otherwise.
inline bool takeRealPolynomial(RealBallPolynomial &out, const acb_poly_t f)
{
    const slong length = acb_poly_length(f);
    for (slong k = 0; k < length; ++k)
        if (!arb_is_zero(acb_imagref(f->coeffs + k)))
            return false;
    arb_poly_fit_length(out.value, length);
    for (slong k = 0; k < length; ++k)
        arb_set(out.value->coeffs + k, acb_realref(f->coeffs + k));
    _arb_poly_set_length(out.value, length);
    return true;
}

class IntegerPolynomial
{
public:
    IntegerPolynomial() { fmpz_poly_init(value); }
    ~IntegerPolynomial() { fmpz_poly_clear(value); }
    IntegerPolynomial(const IntegerPolynomial &) = delete;
    IntegerPolynomial &operator=(const IntegerPolynomial &) = delete;
    fmpz_poly_t value;
};

class Integer
{
public:
    Integer() { fmpz_init(value); }
    ~Integer() { fmpz_clear(value); }
    Integer(const Integer &) = delete;
    Integer &operator=(const Integer &) = delete;
    fmpz_t value;
};

// An arbitrary-precision floating-point number (a ball's midpoint).
class Float
{
public:
    Float() { arf_init(value); }
    ~Float() { arf_clear(value); }
    Float(const Float &) = delete;
    Float &operator=(const Float &) = delete;
    arf_t value;
};

// An integer polynomial's factors with their exponents.
class IntegerFactors
{
public:
    IntegerFactors() { fmpz_poly_factor_init(value); }
    ~IntegerFactors() { fmpz_poly_factor_clear(value); }
    IntegerFactors(const IntegerFactors &) = delete;
    IntegerFactors &operator=(const IntegerFactors &) = delete;
    fmpz_poly_factor_t value;
};

// n balls, moved but never copied.
class BallVector
{
public:
    explicit BallVector(slong n = 0)
        : value(n > 0 ? _acb_vec_init(n) : nullptr)
        , length(n)
    { }
    ~BallVector()
    {
        if (value)
            _acb_vec_clear(value, length);
    }
    BallVector(BallVector &&other) noexcept
        : value(other.value)
        , length(other.length)
    {
        other.value = nullptr;
        other.length = 0;
    }
    BallVector &operator=(BallVector &&other) noexcept
    {
        std::swap(value, other.value);
        std::swap(length, other.length);
        return *this;
    }
    BallVector(const BallVector &) = delete;
    BallVector &operator=(const BallVector &) = delete;
    acb_ptr operator[](slong i) const { return value + i; }
    slong size() const { return length; }

private:
    acb_ptr value;
    slong length;
};

// The precision every proof in balls starts at.
inline constexpr slong firstPrecision = 128;

// The double nearest x; beyond the largest double, the direction alone.
inline double nearestDouble(const arf_t x)
{
    if (arf_cmpabs_2exp_si(x, 1024) >= 0)
        return arf_sgn(x) * std::numeric_limits<double>::infinity();
    return arf_get_d(x, ARF_RND_NEAR);
}

// The bound as a double rounded up, subnormal where it must be; +infinity beyond the range.
inline double upperDouble(const mag_t bound)
{
    Float value;
    arf_set_mag(value.value, bound);
    return arf_get_d(value.value, ARF_RND_UP);
}

} // namespace polyroots::balls
