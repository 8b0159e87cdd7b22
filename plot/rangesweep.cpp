// The sweep between the roots' real parts that finds the y range of the plot.
#include "plot/rangesweep.h"

#include "engine/polynomialsolver.h"

#include <cmath>
#include <limits>

namespace polyroots::plot {

namespace {

// Points formed, then evaluated together, per round.
constexpr int roundSize = 512;
// Independent running bounds over a round.
constexpr int lanes = 8;

// low and high widened by values[0 … count − 1] in that order: a bound moves only for a value
// strictly beyond it, so NaN never moves one. The lanes end where the values taken in order
// would; where only a zero's sign could differ, the values are taken again in order
// (docs/bit-identity.md, "Widening by lanes").
void widenByValues(const double *values, int count, double &low, double &high)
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

void sweepRange(const PolynomialSolver &solver, double xFrom, double xTo, double step, double &yMin,
    double &yMax)
{
    if (!(xTo > xFrom))
        return;
    // The points are those of the running sum x + step, each round's formed first and then
    // evaluated as one block (docs/bit-identity.md, "Sweeping in rounds").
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
        widenByValues(values, count, low, high);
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

} // namespace polyroots::plot
