// The blocked sweep finds the literal sweep's bounds to the bit: the same points of the running
// sum, each evaluated as evaluateReal would, the bounds widened in the same order.
//
// The cases are seeded random polynomials, ranges and steps; the seed is printed and can be set
// through POLYROOTS_TEST_SEED to replay a failure.
#include "plot/rangesweep.h"

#include "engine/polynomialsolver.h"
#include "tests/support/bits.h"
#include "tests/support/literalplot.h"
#include "tests/support/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using polyroots::Complex;
using polyroots::PolynomialSolver;
using polyroots::plot::sweepRange;
using polyroots::testing::between;
using polyroots::testing::sameBitsOrNaN;
using polyroots::testing::testSeed;
using polyroots::testing::uniform;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The same double to the bit; any NaN matches any NaN (which of two NaN operands an operation
// passes on is the compiler's choice of operand order).
::testing::AssertionResult identical(double expected, double actual)
{
    if (sameBitsOrNaN(expected, actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << std::hexfloat << "expected " << expected << ", got " << actual;
}

struct SweepCase
{
    std::vector<Complex> coefficients;
    double from, to, step;
    double low, high; // the bounds before the sweep
};

void expectSameBounds(const SweepCase &c)
{
    const PolynomialSolver solver(
        static_cast<int>(c.coefficients.size()) - 1, c.coefficients.data());
    double expectedLow = c.low, expectedHigh = c.high;
    polyroots::literal::sweepRange(
        solver.polynomial, c.from, c.to, c.step, expectedLow, expectedHigh);
    double low = c.low, high = c.high;
    sweepRange(solver, c.from, c.to, c.step, low, high);
    EXPECT_TRUE(identical(expectedLow, low));
    EXPECT_TRUE(identical(expectedHigh, high));
}

std::vector<Complex> real(std::initializer_list<double> values)
{
    std::vector<Complex> c;
    for (const double v : values)
        c.push_back({v, 0});
    return c;
}

// −(x − m)² with step 1 from 0: the maximum 0 is found only if the point m is visited, so a
// point lost or doubled where one block of points ends and the next begins shows.
TEST(RangeSweepIdentity, EveryPointAcrossBlockBoundaries)
{
    for (const double m : {0.0, 7.0, 8.0, 255.0, 256.0, 511.0, 512.0, 513.0, 1023.0, 1024.0}) {
        const std::vector<Complex> c = real({-1, 2 * m, -m * m});
        const PolynomialSolver solver(2, c.data());
        double low = -0.5, high = -0.5;
        sweepRange(solver, 0, 1500.5, 1, low, high);
        EXPECT_EQ(0.0, high) << "m = " << m;
        EXPECT_EQ(std::min(-m * m, -(1500 - m) * (1500 - m)), low) << "m = " << m;
    }
}

// The worst case of the dialog, 0.01x²² − 10¹⁰x²⁰, on stretches of its sweep: near its roots
// ±10⁶, where the values overflow nothing but cancel, and around its twentyfold root 0.
TEST(RangeSweepIdentity, TheWorstCaseStretches)
{
    std::vector<Complex> c(23, Complex {0, 0});
    c[0] = {0.01, 0};
    c[2] = {-1e10, 0};
    // The plot's step: the span 2·10⁶ halved 22 times, over 25.
    const double step = std::pow(0.5, 22) * 2e6 / 25;
    for (const double from : {-1e6, -1e6 + 12345.678, -3.0, 999000.0})
        expectSameBounds({c, from, from + 4000 * step, step, 0, 0});
}

// Random polynomials, sparse and dense, with signed zeros, tiny and huge coefficients, now and
// then an infinite or NaN one or a non-zero imaginary part; ranges near and far from 0, steps
// that end in any position of a block (and a NaN step), and bounds that start at ±0, inside or
// outside the values, or at NaN.
TEST(RangeSweepIdentity, RandomSweeps)
{
    std::mt19937_64 random(testSeed());
    const auto coefficient = [&]() -> double {
        switch (between(random, 0, 19)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            return 0.0;
        case 5:
            return -0.0;
        case 6:
            return uniform(random, -1, 1) * 1e-300;
        case 7:
            return uniform(random, -1, 1) * 1e300;
        case 8:
            return between(random, 0, 9) ? uniform(random, -1, 1) * 1e10
                                         : (between(random, 0, 1) ? inf : nan);
        default:
            return uniform(random, -1, 1) * std::pow(10.0, between(random, -3, 3));
        }
    };
    for (int trial = 0; trial < 1500; ++trial) {
        SweepCase c;
        const int degree = between(random, 0, 22);
        for (int k = 0; k <= degree; ++k)
            c.coefficients.push_back(
                {coefficient(), between(random, 0, 49) ? 0.0 : uniform(random, -1, 1)});
        const double scale = std::pow(10.0, between(random, -3, 8));
        c.from = uniform(random, -1, 1) * scale;
        const double span = uniform(random, 0, 2) * scale;
        c.to = c.from + span;
        c.step = span / between(random, 1, 2500);
        if (between(random, 0, 49) == 0)
            c.step = nan;
        const double starts[] = {0.0, -0.0, uniform(random, -1, 1) * scale, nan};
        c.low = -std::fabs(starts[between(random, 0, 3)]);
        c.high = std::fabs(starts[between(random, 0, 3)]);
        SCOPED_TRACE(::testing::Message() << "trial " << trial << std::hexfloat << ": from "
                                          << c.from << " to " << c.to << " by " << c.step);
        expectSameBounds(c);
    }
}

} // namespace
