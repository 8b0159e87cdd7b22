// The sweep that finds the plot's y range: its points, its bounds and its end.
#include "plot/rangesweep.h"

#include "engine/polynomialsolver.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using polyroots::Complex;
using polyroots::PolynomialSolver;
using polyroots::plot::sweepPointBound;
using polyroots::plot::sweepRange;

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
        // From 2⁵³ − 600 by 1, past a round of 512 points: at 2⁵³ the spacing is 2, and
        // 2⁵³ + 1 rounds back to 2⁵³.
        {"ends mid-sweep where the step falls below half a unit in the last place",
            9007199254740392.0, 1e17, 1, 0, 9007199254740992.0},
    };
    for (const auto &c : table) {
        double low = 0, high = 0;
        sweepRange(solver, c.from, c.to, c.step, low, high);
        EXPECT_EQ(c.low, low) << c.label;
        EXPECT_EQ(c.high, high) << c.label;
    }
}

// The points of the running sum, counted one by one.
double pointsOf(double from, double to, double step)
{
    if (!(to > from))
        return 0;
    double count = 0;
    for (double x = from;;) {
        ++count;
        const double next = x + step;
        if (next == x || !(next < to))
            return count;
        x = next;
    }
}

TEST(RangeSweep, PointBoundHoldsWithoutSweeping)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char *label;
        double from, to, step;
    } table[] = {
        {"x^2-1 as plotted: 100 points", -1, 1, 0.02},
        {"an exact count", 0, 10, 1},
        {"a step of 0.99 units in the last place moves by 1", 1 - 0x1p-53, 1 + 0x1p-40,
            0.99 * 0x1p-52},
        {"a step of 1.49 units moves by 1", 1, 1 + 0x1p-40, 1.49 * 0x1p-52},
        {"toward 0 from below, into smaller spacings", -1 - 0x1p-40, -1 + 0x1p-40, 1.49 * 0x1p-52},
        {"stops below half a unit", 9007199254740392.0, 1e17, 1},
        {"a NaN step", 0, 1, nan},
        {"an infinite step", 0, 1, inf},
        {"a zero step", 0, 1, 0},
        {"no range", 1, 1, 0.5},
    };
    for (const auto &c : table)
        EXPECT_GE(sweepPointBound(c.from, c.to, c.step), pointsOf(c.from, c.to, c.step)) << c.label;
    EXPECT_EQ(std::numeric_limits<double>::infinity(), sweepPointBound(0, 1, -1));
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
