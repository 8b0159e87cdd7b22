// The sweep that finds the plot's y range: its points, its bounds and its end.
#include "plot/rangesweep.h"

#include "engine/polynomialsolver.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using polyroots::Complex;
using polyroots::PolynomialSolver;

namespace {

TEST(RangeSweep, VisitsTheRunningSumUpToButExcludingTheEnd)
{
    // p(x) = x, so the bounds found are the first and last points swept.
    const PolynomialSolver solver(1, std::vector<Complex> {{1, 0}, {0, 0}}.data());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char *label;
        double from, to, step;
        double low, high; // bounds found from 0, 0
    } table[] = {
        {"the end itself is not evaluated", -1, 1, 0.25, -1, 0.75},
        // Ten additions of 0.1 give 0.9999999999999999 < 1, evaluated; 10 × 0.1 would be 1.
        {"x is a running sum, not i times the step", 0.5, 1, 0.1, 0, 0.99999999999999989},
        {"an empty range evaluates nothing", 1, 1, 0.25, 0, 0},
        {"a reversed range evaluates nothing", 1, -1, 0.25, 0, 0},
        // Near 2⁵⁵ adding 1 no longer changes x: one point, then the end.
        {"ends when x stops changing", 36028797018963968.0, 36028797018963976.0, 1, 0,
            36028797018963968.0},
        {"a NaN step ends after the first point", 0.5, 1, nan, 0, 0.5},
    };
    for (const auto &c : table) {
        double low = 0, high = 0;
        sweepRange(solver, c.from, c.to, c.step, low, high);
        EXPECT_EQ(c.low, low) << c.label;
        EXPECT_EQ(c.high, high) << c.label;
    }
}

TEST(RangeSweep, OnlyValuesStrictlyBeyondMoveABound)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PolynomialSolver nanValued(1, std::vector<Complex> {{nan, 0}, {1, 0}}.data());
    double low = -2, high = 3;
    sweepRange(nanValued, -1, 1, 0.5, low, high);
    EXPECT_EQ(-2, low);
    EXPECT_EQ(3, high);

    // x² − 1 over [−1, 1): the bounds start outside what it reaches and stay.
    const PolynomialSolver parabola(2, std::vector<Complex> {{1, 0}, {0, 0}, {-1, 0}}.data());
    low = -5;
    high = 5;
    sweepRange(parabola, -1, 1, 0.01, low, high);
    EXPECT_EQ(-5, low);
    EXPECT_EQ(5, high);
}

} // namespace
