// The plot's arithmetic written out literally.
#include "tests/support/literalplot.h"

#include "tests/support/literalengine.h"

#include <algorithm>
#include <cmath>

namespace polyroots::literal {

using namespace plot;

namespace {

// A bound moves only for a value strictly beyond it.
void widen(double &low, double &high, double value)
{
    if (value < low)
        low = value;
    if (value > high)
        high = value;
}

} // namespace

void sweepRange(
    const Polynomial &polynomial, double xFrom, double xTo, double step, double &yMin, double &yMax)
{
    // Negated so that a NaN bound returns as well; a zero-width span, such as that of a single
    // root, also leaves yMin and yMax as they were.
    if (!(xTo > xFrom))
        return;
    double x = xFrom;
    for (;;) {
        widen(yMin, yMax, literal::evaluateReal(polynomial, x));
        const double next = x + step;
        // A step lost in rounding would loop for ever: at x = 1e17, adding 0.01 gives x back.
        if (next == x)
            break;
        x = next;
        // A point that reaches xTo ends the sweep without being evaluated.
        if (!(x < xTo))
            break;
    }
}

PlotFigures plotFigures(
    const Polynomial &polynomial, int coefficientCount, const std::vector<Complex> &roots)
{
    const std::vector<Complex> spanned = roots.empty() ? std::vector<Complex> {{0.0, 0.0}} : roots;
    PlotFigures f;
    PlotGeometry &g = f.geometry;
    g.xMin = g.xMax = spanned[0].re;
    for (std::size_t i = 1; i < roots.size(); ++i) {
        const double r = roots[i].re;
        if (r < g.xMin)
            g.xMin = r;
        if (r > g.xMax)
            g.xMax = r;
        widen(g.yMin, g.yMax, literal::evaluateReal(polynomial, r));
    }
    double stepBase = 0.25;
    // Four coefficients and roots from 0 to 10 give 0.5^3 × 10 = 1.25, above the floor of 0.25, so
    // the sweep steps by 1.25 / 25 = 0.05.
    const double scaledSpan = std::pow(0.5, coefficientCount - 1) * (g.xMax - g.xMin);
    if (scaledSpan > stepBase)
        stepBase = scaledSpan;
    literal::sweepRange(polynomial, g.xMin, g.xMax, stepBase / 25, g.yMin, g.yMax);
    const double span = g.xMax - g.xMin;
    double xMargin = stepBase;
    double yMargin = (g.yMax - g.yMin) * 0.5;
    // Roots this close span almost no width: a lone root 0 gets the x range -1.25 to 1.25, and y
    // gets the same least margin.
    if (span < 0.05) {
        xMargin = 1.25;
        yMargin = std::max(1.25, (g.yMax - g.yMin) * 0.5);
    }
    g.xMin = g.xMin - xMargin;
    g.xMax = g.xMax + xMargin;
    g.xRange = g.xMax - g.xMin;
    if (g.xMin > 0)
        g.axisSide = 1;
    else if (g.xMax < 0)
        g.axisSide = -1;
    g.yMin = g.yMin - yMargin;
    g.yMax = g.yMax + yMargin;
    g.yRange = g.yMax - g.yMin;
    g.tickInterval = tickIntervalFor(g.xRange);
    // Pixel y runs downwards: yMax maps to 0 and yMin to plotSize, while x goes from 0 at xMin to
    // plotSize at xMax.
    for (int i = 0; i < sampleCount; ++i) {
        const double x = i * g.xRange / (sampleCount - 1) + g.xMin;
        f.samples.push_back({(x - g.xMin) * plotSize / g.xRange,
            (g.yMax - literal::evaluateReal(polynomial, x)) * plotSize / g.yRange});
    }
    return f;
}

} // namespace polyroots::literal
