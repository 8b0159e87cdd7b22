// The plot window's arithmetic, free of the toolkit.
#include "plot/plotgeometry.h"

#include "engine/polynomialsolver.h"
#include "plot/rangesweep.h"

#include <algorithm>
#include <cmath>

namespace polyroots::plot {

namespace {

// Every bound moves only for a value strictly beyond it; NaN compares false and never does.
void widen(double &low, double &high, double value)
{
    if (value < low)
        low = value;
    if (value > high)
        high = value;
}

// Whether the truncation of q, and that truncation moved one step either way, fit an int64_t:
// q finite and −2⁶³ < q < 2⁶³ (the doubles next to ±2⁶³ lie 1024 or more inside). Anything else
// converted to an integer, or stepped past the limits, would be undefined behaviour.
bool fitsIndex(double q)
{
    return q > -9223372036854775808.0 && q < 9223372036854775808.0;
}

// The real parts' extremes (entry 0 is read even when rootCount is 0) and the step base: their
// span halved once per degree, but at least 0.25.
struct RootSpan
{
    double xMin;
    double xMax;
    double stepBase;
};

RootSpan rootSpan(int coefficientCount, int rootCount, const Complex *roots)
{
    RootSpan s {roots[0].re, roots[0].re, 0.25};
    for (int i = 1; i < rootCount; ++i) {
        const double r = roots[i].re;
        if (r < s.xMin)
            s.xMin = r;
        if (r > s.xMax)
            s.xMax = r;
    }
    const double scaledSpan = std::pow(0.5, coefficientCount - 1) * (s.xMax - s.xMin);
    if (scaledSpan > s.stepBase)
        s.stepBase = scaledSpan;
    return s;
}

bool finiteAndPositive(double value)
{
    return std::isfinite(value) && value > 0;
}

// Narrows [t0, t1] to where p·t ≤ q holds; false when nothing is left.
bool narrowParameter(double p, double q, double &t0, double &t1)
{
    if (p == 0)
        return q >= 0;
    const double r = q / p;
    if (p < 0)
        t0 = std::max(t0, r);
    else
        t1 = std::min(t1, r);
    return t0 <= t1;
}

// a + t·(b − a) for t in [0, 1], in halves so that b − a cannot overflow.
double between(double a, double b, double t)
{
    return a + 2 * (t * (b / 2 - a / 2));
}

} // namespace

void computeRanges(PlotGeometry &geometry, const PolynomialSolver &solver, int coefficientCount,
    int rootCount, const Complex *roots)
{
    PlotGeometry &g = geometry;
    const RootSpan s = rootSpan(coefficientCount, rootCount, roots);
    g.xMin = s.xMin;
    g.xMax = s.xMax;
    // Root 0 widens the x range only; its value is not taken.
    for (int i = 1; i < rootCount; ++i)
        widen(g.yMin, g.yMax, solver.evaluateReal(roots[i].re));

    const double stepBase = s.stepBase;
    sweepRange(solver, g.xMin, g.xMax, stepBase / 25, g.yMin, g.yMax);

    const double span = g.xMax - g.xMin;
    double xMargin = stepBase;
    double yMargin = (g.yMax - g.yMin) * 0.5;
    if (span < 0.05) {
        xMargin = 1.25;
        yMargin = 1.25;
        const double halfHeight = (g.yMax - g.yMin) * 0.5;
        if (halfHeight > yMargin)
            yMargin = halfHeight;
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
}

double rangeSweepPointBound(int coefficientCount, int rootCount, const Complex *roots)
{
    const RootSpan s = rootSpan(coefficientCount, rootCount, roots);
    return sweepPointBound(s.xMin, s.xMax, s.stepBase / 25);
}

double tickIntervalFor(double xRange)
{
    const double k = std::floor(std::log10(xRange / 5));
    // Not pow(10, k): the exponential of k·ln 10 is a few units in the last place off 10^k, and
    // the strict tests below (an x range of 2.5 gives a q a hair above 25) depend on those bits.
    const double t = std::exp(k * std::log(10.0));
    const double q = xRange / t;
    if (q > 25)
        return t * 5;
    if (q > 10)
        return t * 2.5;
    return t;
}

// Multiply by the pixmap side first and divide second: the truncations below depend on the bits.
double columnOf(const PlotGeometry &geometry, double v)
{
    return (v - geometry.xMin) * plotSize / geometry.xRange;
}

double rowOf(const PlotGeometry &geometry, double w)
{
    return (geometry.yMax - w) * plotSize / geometry.yRange;
}

PlotPoint samplePoint(const PlotGeometry &geometry, const PolynomialSolver &solver, int i)
{
    const double x = i * geometry.xRange / (sampleCount - 1) + geometry.xMin;
    return {columnOf(geometry, x), rowOf(geometry, solver.evaluateReal(x))};
}

bool isPlottable(const PlotGeometry &geometry, const PlotPoint *samples)
{
    const PlotGeometry &g = geometry;
    bool plottable = std::isfinite(g.xMin) && std::isfinite(g.xMax) && std::isfinite(g.yMin)
        && std::isfinite(g.yMax) && finiteAndPositive(g.xRange) && finiteAndPositive(g.yRange)
        && finiteAndPositive(g.tickInterval);
    for (int i = 0; i < sampleCount; ++i)
        plottable = plottable && std::isfinite(samples[i].x) && std::isfinite(samples[i].y);
    return plottable;
}

TickLayout tickLayout(const PlotGeometry &geometry)
{
    const PlotGeometry &g = geometry;
    TickLayout layout {};
    layout.yAxisColumn = std::trunc(-g.xMin * plotSize / g.xRange);
    // Formed from yRange + yMin, not yMax: the truncated row depends on these bits.
    layout.xAxisRowValue = (g.yRange + g.yMin) * plotSize / g.yRange;
    layout.xAxisRow = std::trunc(layout.xAxisRowValue);

    const double first = g.xMin / g.tickInterval;
    const double last = g.xMax / g.tickInterval;
    // An interval of 0 or not finite, or indices beyond 64 bits, place no dot and no value.
    if (!(g.tickInterval != 0 && std::isfinite(g.tickInterval) && fitsIndex(first)
            && fitsIndex(last)))
        return layout;
    // Truncation toward zero: inside a range around 0 these are the outermost multiples of the
    // interval; on one side of 0 the one nearer 0 may lie outside and is dropped below.
    layout.firstIndex = static_cast<std::int64_t>(first);
    layout.lastIndex = static_cast<std::int64_t>(last);
    layout.hasDots = true;
    if (g.axisSide > 0) {
        layout.firstIndex += 1;
        layout.hasValue = true;
        layout.value = static_cast<double>(layout.firstIndex) * g.tickInterval;
    } else if (g.axisSide < 0) {
        layout.lastIndex -= 1;
        layout.hasValue = true;
        layout.value = static_cast<double>(layout.lastIndex) * g.tickInterval;
    }
    if (layout.hasValue)
        layout.valueColumn = columnOf(g, layout.value);
    return layout;
}

double dotColumn(const PlotGeometry &geometry, std::int64_t i)
{
    return std::trunc(columnOf(geometry, static_cast<double>(i) * geometry.tickInterval));
}

std::vector<Complex> rangeRoots(const RootReport &report)
{
    const bool asSearched = report.status == CompletionStatus::invalidInput
        || (report.addedCount == 0 && report.searchConfirmed == report.searchCount);
    std::vector<Complex> roots;
    for (const ListedRoot &root : report.roots) {
        if (asSearched ? root.stage == RootStage::search : root.confirmed)
            roots.push_back(root.value);
    }
    return roots;
}

std::vector<double> rootMarkerColumns(const PlotGeometry &geometry, const RootReport &report)
{
    std::vector<double> columns;
    for (const ListedRoot &root : report.roots) {
        if (!root.confirmed || root.value.im != 0.0)
            continue;
        const double column = std::trunc(columnOf(geometry, root.value.re));
        if (std::find(columns.begin(), columns.end(), column) == columns.end())
            columns.push_back(column);
    }
    return columns;
}

std::vector<RootRing> rootRings(const PlotGeometry &geometry, const RootReport &report)
{
    std::vector<double> columns;
    for (const ListedRoot &root : report.roots) {
        const double column = std::trunc(columnOf(geometry, root.value.re));
        if (root.confirmed && root.value.im == 0.0 && std::isfinite(column))
            columns.push_back(column);
    }
    std::sort(columns.begin(), columns.end());
    std::vector<RootRing> rings;
    std::size_t first = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const bool last
            = i + 1 == columns.size() || !(columns[i + 1] - columns[i] <= ringMergeDistance);
        if (!last)
            continue;
        // On a whole pixel, like every single ring.
        const double middle = std::trunc(columns[first] / 2 + columns[i] / 2);
        // A ring cut by the pixmap's edge moves inward to lie whole on it; one wholly off the
        // pixmap stays where it is, out of sight.
        double column = middle;
        if (column < ringReach && column > -ringReach)
            column = ringReach;
        if (column > plotSize - ringReach && column < plotSize + ringReach)
            column = plotSize - ringReach;
        rings.push_back({column, static_cast<int>(i - first + 1)});
        first = i + 1;
    }
    return rings;
}

TextPlace valueTextPlace(const TickLayout &ticks, const std::vector<RootRing> &rings, double width,
    double ascent, double descent)
{
    const double row = ticks.xAxisRowValue;
    double left = ticks.valueColumn - 12;
    // Sideways onto the pixmap, only when it would leave it.
    if (left + width > plotSize)
        left = plotSize - width;
    if (left < 0)
        left = 0;
    const auto clear = [&](double baseline) {
        const double top = baseline - ascent;
        const double bottom = baseline + descent;
        if (top < 0 || bottom > plotSize)
            return false;
        for (const RootRing &ring : rings) {
            const double reachUp = ring.rootCount > 1 ? countedRingReach : ringReach;
            const bool apart = left + width <= ring.column - ringReach
                || left >= ring.column + ringReach || bottom <= ticks.xAxisRow - reachUp
                || top >= ticks.xAxisRow + ringReach;
            if (!apart)
                return false;
        }
        return true;
    };
    const double above = ticks.xAxisRow - ringReach - 1 - descent;
    const double below = ticks.xAxisRow + ringReach + 1 + ascent;
    for (const double baseline : {row, above, below}) {
        if (clear(baseline))
            return {left, baseline};
    }
    return {left, above >= ascent ? above : below};
}

PlotFigures plotFigures(const PolynomialSolver &solver, int coefficientCount,
    const std::vector<Complex> &spannedRoots, const RootReport &markedRoots)
{
    // Entry 0 is read even when there is no root: 0, as in the main window's zero-filled array.
    const Complex origin {0.0, 0.0};
    const int rootCount = static_cast<int>(spannedRoots.size());
    PlotFigures f;
    PlotGeometry &g = f.geometry;
    computeRanges(g, solver, coefficientCount, rootCount,
        spannedRoots.empty() ? &origin : spannedRoots.data());
    g.tickInterval = tickIntervalFor(g.xRange);
    for (int i = 0; i < sampleCount; ++i)
        f.samples[i] = samplePoint(g, solver, i);
    f.plottable = isPlottable(g, f.samples.data());
    f.ticks = tickLayout(g);
    if (f.ticks.hasDots) {
        for (std::int64_t i = f.ticks.firstIndex; i <= f.ticks.lastIndex; ++i)
            f.dotColumns.push_back(dotColumn(g, i));
    }
    f.rootMarkerColumns = rootMarkerColumns(g, markedRoots);
    f.rootRings = rootRings(g, markedRoots);
    return f;
}

PlotFigures plotFigures(
    const PolynomialSolver &solver, int coefficientCount, const RootReport &report)
{
    return plotFigures(solver, coefficientCount, rangeRoots(report), report);
}

double plotSweepPointBound(int coefficientCount, const RootReport &report)
{
    const std::vector<Complex> roots = rangeRoots(report);
    const Complex origin {0.0, 0.0};
    return rangeSweepPointBound(
        coefficientCount, static_cast<int>(roots.size()), roots.empty() ? &origin : roots.data());
}

std::vector<std::vector<PlotPoint>> curveParts(
    const PlotPoint *points, int count, double low, double high)
{
    // Liang–Barsky per segment, on halved coordinates so that no difference overflows.
    std::vector<std::vector<PlotPoint>> parts;
    bool open = false; // the last part ends at points[i]
    for (int i = 0; i + 1 < count; ++i) {
        const PlotPoint a = points[i], b = points[i + 1];
        const double dx = b.x / 2 - a.x / 2, dy = b.y / 2 - a.y / 2;
        double t0 = 0, t1 = 1;
        const bool inside = narrowParameter(-dx, a.x / 2 - low / 2, t0, t1)
            && narrowParameter(dx, high / 2 - a.x / 2, t0, t1)
            && narrowParameter(-dy, a.y / 2 - low / 2, t0, t1)
            && narrowParameter(dy, high / 2 - a.y / 2, t0, t1);
        if (!inside) {
            open = false;
            continue;
        }
        // Clamped: the point lies in the square, but its rounding may not.
        const auto at = [&](double t) {
            return PlotPoint {std::clamp(between(a.x, b.x, t), low, high),
                std::clamp(between(a.y, b.y, t), low, high)};
        };
        const PlotPoint start = t0 == 0 ? a : at(t0);
        const PlotPoint end = t1 == 1 ? b : at(t1);
        if (!open || t0 != 0)
            parts.push_back({start});
        parts.back().push_back(end);
        open = t1 == 1;
    }
    return parts;
}

} // namespace polyroots::plot
