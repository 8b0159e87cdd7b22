// The sweep between the roots' real parts that finds the y range of the plot.
#pragma once

namespace polyroots {
class PolynomialSolver;
}

namespace polyroots::plot {

// Evaluates the solver's polynomial (evaluateReal) at x = xFrom, then at the running sum
// x + step, x + step + step, … for as long as x < xTo, and widens yMin and yMax by each value:
// a bound moves only for a value strictly beyond it, so NaN never does. xTo itself is not
// evaluated. Nothing happens unless xFrom < xTo. The sweep also ends when adding step no longer
// changes x (or makes it NaN), so it ends for every positive or NaN step.
void sweepRange(const PolynomialSolver &solver, double xFrom, double xTo, double step, double &yMin,
    double &yMax);

// At most how many points sweepRange() evaluates for these arguments, found without evaluating:
// 0 when it evaluates none, infinity when no bound is known (a negative step). An addition that
// changes x moves it by at least half the step, so a positive finite step gives at most
// 2 (xTo − xFrom) / step + 1 points.
double sweepPointBound(double xFrom, double xTo, double step);

} // namespace polyroots::plot
