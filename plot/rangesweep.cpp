// The sweep between the roots' real parts that finds the y range of the plot.
#include "plot/rangesweep.h"

#include "engine/polynomialsolver.h"

void sweepRange(const polyroots::PolynomialSolver &solver, double xFrom, double xTo, double step,
    double &yMin, double &yMax)
{
    if (!(xTo > xFrom))
        return;
    // The step is added to the previous x, not multiplied from xFrom: the points, and so the
    // extremes found, are those of this running sum.
    double x = xFrom;
    for (;;) {
        const double p = solver.evaluateReal(x);
        if (p < yMin)
            yMin = p;
        if (p > yMax)
            yMax = p;
        const double next = x + step;
        if (next == x)
            break;
        x = next;
        if (!(x < xTo))
            break;
    }
}
