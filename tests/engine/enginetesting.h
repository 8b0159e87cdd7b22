// What the engine tests share: building polynomials, running a solve, reading a level.
#pragma once

#include "engine/complex.h"
#include "engine/polynomial.h"
#include "engine/polynomialsolver.h"
#include "tests/support/bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace polyroots {

inline std::ostream &operator<<(std::ostream &out, Complex z)
{
    return out << '(' << z.re << ", " << z.im << ')';
}

namespace testing {

// Real coefficients, highest power first, as the main window hands them over.
inline std::vector<Complex> realCoefficients(std::initializer_list<double> values)
{
    std::vector<Complex> c;
    for (const double v : values)
        c.push_back({v, 0.0});
    return c;
}

inline Polynomial view(std::vector<Complex> &coefficients)
{
    return {coefficients.data(), static_cast<int>(coefficients.size()) - 1, 0};
}

inline std::vector<Complex> coefficientsOf(const Polynomial &p)
{
    return {p.coefficients + p.offset, p.coefficients + p.offset + p.degree + 1};
}

struct SolveResult
{
    std::vector<Complex> roots; // the first rootCount entries only
    std::vector<Complex> ownCoefficients; // the solver's polynomial afterwards
    int ownDegree;
};

inline SolveResult solveCoefficients(
    const std::vector<Complex> &coefficients, bool polish, bool reverse)
{
    const int degree = static_cast<int>(coefficients.size()) - 1;
    PolynomialSolver solver(degree, coefficients.data());
    std::vector<Complex> roots(static_cast<std::size_t>(std::max(degree, 0)), Complex {0.0, 0.0});
    int rootCount = -1;
    solver.solve(polish, reverse, rootCount, roots.data());
    EXPECT_GE(rootCount, 0);
    EXPECT_LE(rootCount, std::max(degree, 0));
    EXPECT_EQ(solver.chain, nullptr);
    roots.resize(static_cast<std::size_t>(std::max(rootCount, 0)));
    return {roots, coefficientsOf(solver.polynomial), solver.polynomial.degree};
}

// Equal to the bit, so that -0 differs from +0 and a NaN equals a NaN of the same payload.
inline ::testing::AssertionResult sameBits(Complex expected, Complex actual)
{
    if (sameBits(expected.re, actual.re) && sameBits(expected.im, actual.im))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << std::hexfloat << "expected " << expected << ", got " << actual;
}

// Equal to the bit, except that any NaN part matches any NaN (see sameBitsOrNaN(double, double)).
inline ::testing::AssertionResult sameBitsOrNaN(Complex expected, Complex actual)
{
    if (sameBitsOrNaN(expected.re, actual.re) && sameBitsOrNaN(expected.im, actual.im))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << std::hexfloat << "expected " << expected << ", got " << actual;
}

// Equal in value, where either both are NaN or they compare equal (so 0 == -0).
inline bool sameValue(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

inline ::testing::AssertionResult sameValues(
    const std::vector<Complex> &expected, const std::vector<Complex> &actual)
{
    bool same = expected.size() == actual.size();
    for (std::size_t i = 0; same && i < expected.size(); ++i)
        same = sameValue(expected[i].re, actual[i].re) && sameValue(expected[i].im, actual[i].im);
    if (same)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << std::hexfloat << "expected";
    for (const Complex z : expected)
        failure << ' ' << z;
    failure << "\n     got";
    for (const Complex z : actual)
        failure << ' ' << z;
    return failure;
}

inline ::testing::AssertionResult near(Complex expected, Complex actual, double distance)
{
    const double d = modulus(actual - expected);
    if (d <= distance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << actual << " lies " << d << " from "
                                         << expected << ", more than " << distance;
}

} // namespace testing
} // namespace polyroots
