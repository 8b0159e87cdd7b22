// The plot's arithmetic written out literally: the sweep one point after another, every value
// by literal::evaluateReal(). The plot's own figures must be these to the bit; the benchmarks
// time the two side by side.
#pragma once

#include "engine/complex.h"
#include "engine/polynomial.h"
#include "plot/plotgeometry.h"

#include <vector>

namespace polyroots::literal {

// sweepRange() evaluating each point of the running sum as it is reached.
void sweepRange(const Polynomial &polynomial, double xFrom, double xTo, double step, double &yMin,
    double &yMax);

struct PlotFigures
{
    plot::PlotGeometry geometry;
    std::vector<plot::PlotPoint> samples; // plot::sampleCount of them
};

// The ranges, tick interval and samples of the plot of the polynomial (coefficientCount its
// degree + 1) over the real parts of roots; no roots stand for one root 0.
PlotFigures plotFigures(
    const Polynomial &polynomial, int coefficientCount, const std::vector<Complex> &roots);

} // namespace polyroots::literal
