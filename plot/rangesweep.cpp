// The sweep between the roots' real parts that finds the y range of the plot.
#include "plot/rangesweep.h"

#include "engine/polynomialsolver.h"

#include <cmath>
#include <limits>

namespace {

// Points formed, then evaluated together, per round.
constexpr int roundSize = 512;
// Independent running bounds over a round.
constexpr int lanes = 8;

// low and high widened by values[0 … count − 1] in that order: a bound moves only for a value
// strictly beyond it, so NaN never moves one.
//
// Each of `lanes` pairs of running bounds takes every lanes-th value, so that the comparisons do
// not wait for one another, and the pairs are merged at the end. The outcome is the one of the
// values taken in order: the bound ends at the extreme value, which every lane that meets it
// keeps, unless no value lies strictly beyond the start, and then all lanes keep the start. Only
// values that compare equal with different bits could tell the orders apart, and those are the
// two zeros. A zero start is never replaced by a zero; where a bound that started elsewhere ends
// at a zero, the values are taken again in order.
void widen(const double *values, int count, double &low, double &high)
{
    double lows[lanes];
    double highs[lanes];
    for (int j = 0; j < lanes; ++j) {
        lows[j] = low;
        highs[j] = high;
    }
    int k = 0;
    for (; k + lanes <= count; k += lanes)
        for (int j = 0; j < lanes; ++j) {
            const double p = values[k + j];
            lows[j] = p < lows[j] ? p : lows[j];
            highs[j] = p > highs[j] ? p : highs[j];
        }
    double mergedLow = lows[0];
    double mergedHigh = highs[0];
    for (int j = 1; j < lanes; ++j) {
        mergedLow = lows[j] < mergedLow ? lows[j] : mergedLow;
        mergedHigh = highs[j] > mergedHigh ? highs[j] : mergedHigh;
    }
    if ((mergedLow == 0.0 && low != 0.0) || (mergedHigh == 0.0 && high != 0.0)) {
        mergedLow = low;
        mergedHigh = high;
        k = 0;
    }
    for (; k < count; ++k) {
        const double p = values[k];
        if (p < mergedLow)
            mergedLow = p;
        if (p > mergedHigh)
            mergedHigh = p;
    }
    low = mergedLow;
    high = mergedHigh;
}

} // namespace

void sweepRange(const polyroots::PolynomialSolver &solver, double xFrom, double xTo, double step,
    double &yMin, double &yMax)
{
    if (!(xTo > xFrom))
        return;
    // The step is added to the previous x, not multiplied from xFrom: the points, and so the
    // extremes found, are those of this running sum. The sum is a chain of dependent additions,
    // but the values at its points are independent of each other: each round forms the next
    // points of the sum first and then evaluates them as a block, which the engine does several
    // points at a time with the same result at each point as evaluateReal.
    double points[roundSize];
    double values[roundSize];
    double low = yMin;
    double high = yMax;
    double x = xFrom;
    for (bool more = true; more;) {
        int count = 0;
        while (count < roundSize) {
            points[count++] = x;
            const double next = x + step;
            if (next == x) {
                more = false;
                break;
            }
            x = next;
            if (!(x < xTo)) {
                more = false;
                break;
            }
        }
        solver.evaluateReal(points, values, count);
        widen(values, count, low, high);
    }
    yMin = low;
    yMax = high;
}

// Why half the step: y, the sum x + step rounded, lies within half the spacing s of the doubles
// around it from the exact sum. With s ≤ step, y is thus at least half a step beyond x. With
// s > step, a y ≠ x lies a multiple of s from an x in its binade, at least s/2 from one in the
// binade below, and at least s from one farther from 0: again more than half a step.
double sweepPointBound(double xFrom, double xTo, double step)
{
    if (!(xTo > xFrom))
        return 0;
    if (step < 0)
        return std::numeric_limits<double>::infinity();
    // A zero, NaN or infinite step ends the sweep after its first point.
    if (!(step > 0) || std::isinf(step))
        return 1;
    // One more for the rounding of this bound itself.
    return 2 * (xTo - xFrom) / step + 2;
}
