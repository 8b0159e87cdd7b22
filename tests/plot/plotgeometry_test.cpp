// The plot's figures for the polynomials whose pictures the window is known to draw: ranges, axis
// side, tick interval, axes, dots, value, samples and root markers, exactly as the algorithm forms
// their bits.
#include "plot/plotgeometry.h"

#include "engine/polynomialsolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using polyroots::Complex;
using polyroots::PolynomialSolver;
using namespace polyroots::plot;

namespace {

// The figures of a plot over the search's roots, solved as the main window solves it.
struct Figures : PlotFigures
{
    int rootCount = 0;
};

Figures figuresFor(const std::vector<double> &coefficients)
{
    std::vector<Complex> complexCoefficients;
    for (const double c : coefficients)
        complexCoefficients.push_back({c, 0.0});
    const int degree = static_cast<int>(coefficients.size()) - 1;
    PolynomialSolver solver(degree, complexCoefficients.data());
    std::vector<Complex> roots(degree, Complex {0.0, 0.0});
    Figures f;
    solver.solve(true, false, f.rootCount, roots.data());
    roots.resize(static_cast<std::size_t>(f.rootCount));
    static_cast<PlotFigures &>(f) = plotFigures(solver, degree + 1, roots, {});
    return f;
}

struct Sample
{
    int index;
    double column;
    double row;
};

struct Case
{
    const char *label;
    std::vector<double> coefficients; // highest power first
    int rootCount;
    double xMin, xMax, yMin, yMax, xRange, yRange;
    int axisSide;
    double tickInterval;
    double yAxisColumn, xAxisRowValue, xAxisRow;
    std::vector<double> dotColumns;
    bool hasValue;
    double value, valueColumn;
    std::vector<Sample> samples;
};

// A hair below 0.5: exp(−ln 10) lies two units in the last place below 0.1.
constexpr double halfTick = 0.49999999999999989;

const Case cases[] = {
    // The sweep between −1 and 1 finds the minimum −1 at 0; seven dots from −1.5 to 1.5, the
    // last at column 399 since the interval is a hair short of 0.5.
    {"x^2-1", {1, 0, -1}, 2, -1.5, 1.5, -1.5, 0.5, 3, 2, 0, halfTick, 200, 100, 100,
        {0, 66, 133, 200, 266, 333, 399}, false, 0, 0,
        {{0, 0, -150}, {12, 59.999999999999993, 79.5}, {40, 200, 300}, {80, 400, -150}}},
    // Real parts all 0: no sweep, the value 1 at the second root only; q a hair above 25.
    {"x^2+1", {1, 0, 1}, 2, -1.25, 1.25, -1.25, 2.25, 2.5, 3.5, 0, halfTick, 200,
        257.14285714285717, 257, {40, 120, 200, 280, 360}, false, 0, 0,
        {{0, 0, -35.714285714285715}, {40, 200, 142.85714285714286}}},
    // Wholly right of 0: the y axis lies off the pixmap, the first dot (a hair below 4) carries
    // the value, its text starting a hair before column 28.
    {"x-5", {1, -5}, 1, 3.75, 6.25, -1.25, 1.25, 2.5, 2.5, 1, halfTick, -600, 200, 200,
        {39, 119, 199, 279, 359}, true, 3.9999999999999991, 39.999999999999858,
        {{0, 0, 400}, {40, 200, 200}, {80, 400, 0}}},
    // The range starts exactly at 0, which is not right of 0: no value, the y axis at column 0.
    {"x-1.25", {1, -1.25}, 1, 0, 2.5, -1.25, 1.25, 2.5, 2.5, 0, halfTick, 0, 200, 200,
        {0, 79, 159, 239, 319, 399}, false, 0, 0, {{0, 0, 400}, {40, 200, 200}, {80, 400, 0}}},
    // The polished roots are −2.0000000000000004 and −2.9999999999999996; wholly left of 0, the
    // last dot at −2 carries the value and −1.75 gets none.
    {"(x+2)(x+3)", {1, 5, 6}, 2, -3.2499999999999996, -1.7500000000000004, -0.375, 0.125,
        1.4999999999999991, 0.5, -1, 0.24999999999999994, 866, 100, 100,
        {0, 66, 133, 200, 266, 333}, true, -1.9999999999999996, 333.33333333333354,
        {{0, 0, -150}, {20, 99.999999999999943, 187.5}, {40, 200, 300}}},
    // A triple root: span 0, margins 1.25; xMin −0.25 keeps the axis side 0; both curve ends
    // leave the pixmap.
    {"(x-1)^3", {1, -3, 3, -1}, 3, -0.25, 2.25, -1.25, 1.25, 2.5, 2.5, 0, halfTick, 40, 200, 200,
        {40, 119, 199, 279, 359}, false, 0, 0, {{0, 0, 512.5}, {40, 200, 200}, {80, 400, -112.5}}},
    // Real parts 0.01 apart count as one: margins 1.25. The row of 0 comes out a hair below 200
    // and truncates to 199, and so does every dot's row.
    {"(x-1)(x-1.01)", {1, -2.01, 1.01}, 2, -0.24999999999996669, 2.2599999999999665,
        -1.2500000000000002, 1.25, 2.5099999999999332, 2.5, 0, halfTick, 39, 199.99999999999994,
        199, {39, 119, 199, 278, 358}, false, 0, 0,
        {{0, 0, -51.999999999986628}, {7, 34.999999999999993, 28.483777500009104},
            {11, 55, 67.544397500007022}, {40, 200, 200.00399999999996}}},
    // The search finds no root here: the range is built around the zero-filled entry 0.
    {"4x^2+3x-8 (no root found)", {4, 3, -8}, 0, -1.25, 1.25, -1.25, 1.25, 2.5, 2.5, 0, halfTick,
        200, 200, 200, {40, 120, 200, 280, 360}, false, 0, 0,
        {{0, 0, 1080}, {40, 200, 1480}, {80, 400, -120}}},
    // Step base 500; the interval comes out a hair above 500, so the range ends get no dot.
    {"x^2-1e6", {1, 0, -1e6}, 2, -1500, 1500, -1.5e6, 5e5, 3000, 2e6, 0, 500.00000000000023, 200,
        100, 100, {66, 133, 200, 266, 333}, false, 0, 0,
        {{0, 0, -150}, {40, 200, 300}, {80, 400, -150}}},
    // Far from 0: indices near −2·10¹⁰ and a y axis 1.6·10¹² columns away, none of which fits
    // 32 bits; still five dots and the value at the last.
    {"x+1e10", {1, 1e10}, 1, -10000000001.25, -9999999998.75, -1.25, 1.25, 2.5, 2.5, -1, halfTick,
        1600000000200, 200, 200, {40, 120, 200, 280, 360}, true, -9999999998.9999981,
        360.00030517578125, {{0, 0, 400}, {40, 200, 200}, {80, 400, 0}}},
};

TEST(PlotGeometry, FiguresOfKnownPolynomials)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const Figures f = figuresFor(c.coefficients);
        ASSERT_EQ(c.rootCount, f.rootCount);
        const PlotGeometry &g = f.geometry;
        EXPECT_EQ(c.xMin, g.xMin);
        EXPECT_EQ(c.xMax, g.xMax);
        EXPECT_EQ(c.yMin, g.yMin);
        EXPECT_EQ(c.yMax, g.yMax);
        EXPECT_EQ(c.xRange, g.xRange);
        EXPECT_EQ(c.yRange, g.yRange);
        EXPECT_EQ(c.axisSide, g.axisSide);
        EXPECT_EQ(c.tickInterval, g.tickInterval);

        EXPECT_EQ(c.yAxisColumn, f.ticks.yAxisColumn);
        EXPECT_EQ(c.xAxisRowValue, f.ticks.xAxisRowValue);
        EXPECT_EQ(c.xAxisRow, f.ticks.xAxisRow);
        EXPECT_TRUE(f.ticks.hasDots);
        EXPECT_EQ(c.dotColumns, f.dotColumns);
        EXPECT_EQ(c.hasValue, f.ticks.hasValue);
        if (c.hasValue) {
            EXPECT_EQ(c.value, f.ticks.value);
            EXPECT_EQ(c.valueColumn, f.ticks.valueColumn);
        }

        ASSERT_EQ(static_cast<std::size_t>(sampleCount), f.samples.size());
        EXPECT_TRUE(isPlottable(g, f.samples.data()));
        EXPECT_TRUE(f.plottable);
        for (const Sample &s : c.samples) {
            EXPECT_EQ(s.column, f.samples[s.index].x) << "sample " << s.index;
            EXPECT_EQ(s.row, f.samples[s.index].y) << "sample " << s.index;
        }
    }
}

TEST(PlotGeometry, RootZeroWidensTheXRangeOnly)
{
    // p(x) = x + 1 is 3 at 2 and 0.5 at −0.5; only roots after entry 0 contribute values.
    const PolynomialSolver solver(1, std::vector<Complex> {{1, 0}, {1, 0}}.data());
    const struct
    {
        const char *label;
        int rootCount;
        std::vector<Complex> roots;
        double xMin, xMax, yMin, yMax;
    } table[] = {
        {"one root: no value at all", 1, {{2, 0}}, 0.75, 3.25, -1.25, 1.25},
        {"no root: entry 0 is read all the same", 0, {{2, 0}}, 0.75, 3.25, -1.25, 1.25},
        {"root 1 contributes its value", 2, {{2, 5}, {2, -5}}, 0.75, 3.25, -1.5, 4.5},
        // The sweep from 1 stops at 1.9800000000000009, short of root 0's value 3 at 2.
        {"root 0 at the end the sweep leaves out", 2, {{2, 0}, {1, 0}}, 0.5, 2.5,
            -1.4900000000000004, 4.4700000000000015},
    };
    for (const auto &c : table) {
        PlotGeometry g;
        computeRanges(g, solver, 2, c.rootCount, c.roots.data());
        EXPECT_EQ(c.xMin, g.xMin) << c.label;
        EXPECT_EQ(c.xMax, g.xMax) << c.label;
        EXPECT_EQ(c.yMin, g.yMin) << c.label;
        EXPECT_EQ(c.yMax, g.yMax) << c.label;
    }
}

// Roots near ±1e300 and ranges that round to zero width: either every figure is finite, or the
// plot is declared not plottable. The roots are given, as the engine or the command line may
// hand them over; the dialog's limits keep every root and value far from these.
TEST(PlotGeometry, ExtremeRangesArePlottedFinitelyOrNotAtAll)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char *label;
        std::vector<Complex> coefficients;
        std::vector<Complex> roots;
        bool plottable;
    } table[] = {
        // Span 2e300, step base 1e300, values ±1e300 and margins as wide: all exact.
        {"x at roots ±1e300", {{1, 0}, {0, 0}}, {{-1e300, 0}, {1e300, 0}}, true},
        // The margin 1.25 is below half a unit in the last place: an x range of 0.
        {"x-1e300", {{1, 0}, {-1e300, 0}}, {{1e300, 0}}, false},
        {"x-1e17, margins rounded away", {{1, 0}, {-1e17, 0}}, {{1e17, 0}}, false},
        {"x^2 at roots ±1e300: values overflow", {{1, 0}, {0, 0}, {0, 0}},
            {{-1e300, 0}, {1e300, 0}}, false},
        {"x at roots ±1.5e308: the span overflows", {{1, 0}, {0, 0}}, {{-1.5e308, 0}, {1.5e308, 0}},
            false},
        {"NaN x + 1: the y range holds, every sample is NaN", {{nan, 0}, {1, 0}}, {{1, 0}}, false},
        // Zero everywhere the ranges look, over a span of 1: a y range of 0.
        {"0x+0 at roots 0 and 1", {{0, 0}, {0, 0}}, {{0, 0}, {1, 0}}, false},
    };
    for (const auto &c : table) {
        const int degree = static_cast<int>(c.coefficients.size()) - 1;
        const PolynomialSolver solver(degree, c.coefficients.data());
        const PlotFigures f = plotFigures(solver, degree + 1, c.roots, {});
        const PlotGeometry &g = f.geometry;
        bool finite = std::isfinite(g.xMin) && std::isfinite(g.xMax) && std::isfinite(g.xRange)
            && std::isfinite(g.yMin) && std::isfinite(g.yMax) && std::isfinite(g.yRange)
            && std::isfinite(g.tickInterval);
        for (const PlotPoint &sample : f.samples)
            finite = finite && std::isfinite(sample.x) && std::isfinite(sample.y);
        EXPECT_EQ(c.plottable, isPlottable(g, f.samples.data())) << c.label;
        EXPECT_EQ(c.plottable, f.plottable) << c.label;
        if (c.plottable) {
            EXPECT_TRUE(finite) << c.label;
        }
    }

    const PolynomialSolver line(1, std::vector<Complex> {{1, 0}, {0, 0}}.data());
    const std::vector<Complex> wide {{-1e300, 0}, {1e300, 0}};
    PlotGeometry g;
    computeRanges(g, line, 2, 2, wide.data());
    EXPECT_EQ(-2e300, g.xMin);
    EXPECT_EQ(2e300, g.xMax);
    EXPECT_EQ(-2e300, g.yMin);
    EXPECT_EQ(2e300, g.yMax);
}

// The sweep's bound from the roots alone, against the point counts known for the plot: 100 × span
// for x² − 1, and 25 × 2^22 for the worst case of the dialog, 0.01x²² − 10¹⁰x²⁰ with its roots
// ±10⁶ (and 0, twenty times).
TEST(PlotGeometry, SweepPointBoundFromTheRoots)
{
    const std::vector<Complex> square {{-1, 0}, {1, 0}};
    EXPECT_GE(rangeSweepPointBound(3, 2, square.data()), 100);
    EXPECT_LE(rangeSweepPointBound(3, 2, square.data()), 2 * 100 + 2);

    std::vector<Complex> worst(22, Complex {0, 0});
    worst[0] = {1e6, 0};
    worst[1] = {-1e6, 0};
    const double points = 25 * std::pow(2.0, 22);
    EXPECT_GE(rangeSweepPointBound(23, 22, worst.data()), points);
    EXPECT_LE(rangeSweepPointBound(23, 22, worst.data()), 2 * points + 2);

    // One root, or none: no sweep.
    EXPECT_EQ(0, rangeSweepPointBound(23, 1, worst.data()));
    EXPECT_EQ(0, rangeSweepPointBound(23, 0, worst.data()));
}

TEST(PlotGeometry, FarRangeKeepsItsDotIndicesIn64Bits)
{
    const Figures f = figuresFor({1, 1e10});
    EXPECT_EQ(-20000000002, f.ticks.firstIndex);
    EXPECT_EQ(-19999999998, f.ticks.lastIndex);
}

TEST(TickInterval, OneTwoAndAHalfOrFiveTimesAPowerOfTen)
{
    const struct
    {
        const char *label;
        double xRange;
        double interval;
    } table[] = {
        {"q a hair above 25 gives 5 t", 2.5, halfTick},
        {"q 30 gives 5 t", 3, halfTick},
        {"q 20 gives 2.5 t", 2, 0.24999999999999994},
        {"q exactly 10 gives t", 10, 1},
        {"q exactly 25 gives 2.5 t", 25, 2.5},
        {"q 12 gives 2.5 t above 1", 12, 2.5},
        {"t one unit above 10", 300, 50.000000000000007},
        {"t three units above 100", 3000, 500.00000000000023},
    };
    for (const auto &c : table)
        EXPECT_EQ(c.interval, tickIntervalFor(c.xRange)) << c.label;
}

TEST(TickLayout, DegenerateFiguresPlaceNoDotAndNoValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char *label;
        double xMin, xMax, tickInterval;
        int axisSide;
    } table[] = {
        {"interval 0", 1, 3, 0, 1},
        {"interval infinite", 1, 3, inf, 1},
        {"interval NaN", 1, 3, nan, 1},
        {"indices beyond 64 bits", 1e300, 1e300, 0.5, 1},
        {"negative indices beyond 64 bits", -1e300, -1e300, 0.5, -1},
        // The last index −2⁶³ fits, but the one before it, where the dots end left of 0, does not.
        {"last index −2⁶³ left of 0", -4611686018427387904.0, -4611686018427387904.0, 0.5, -1},
        {"infinite range end", -inf, 3, 0.5, 0},
    };
    for (const auto &c : table) {
        PlotGeometry g;
        g.xMin = c.xMin;
        g.xMax = c.xMax;
        g.xRange = c.xMax - c.xMin;
        g.yMin = -1;
        g.yMax = 1;
        g.yRange = 2;
        g.tickInterval = c.tickInterval;
        g.axisSide = c.axisSide;
        const TickLayout ticks = tickLayout(g);
        EXPECT_FALSE(ticks.hasDots) << c.label;
        EXPECT_FALSE(ticks.hasValue) << c.label;
    }
}

// The ranges of x^3 - 2x^2 - 5x + 6: 64 pixels a unit, so its roots 1, -2 and 3 fall on whole
// columns.
PlotGeometry cubicRanges()
{
    PlotGeometry g;
    g.xMin = -2.625;
    g.xMax = 3.625;
    g.xRange = 6.25;
    return g;
}

// Only confirmed roots with an imaginary part of exactly 0 are marked, each column once.
TEST(RootMarkers, ConfirmedRealRootsOnceEach)
{
    using polyroots::ListedRoot;
    using polyroots::RootStage;
    const PlotGeometry g = cubicRanges();
    polyroots::RootReport report;
    report.roots = {
        ListedRoot {{1, 0}, RootStage::search, true, 0, 2},
        ListedRoot {{-2, 0}, RootStage::search, true, 0, 1},
        ListedRoot {{1, 0}, RootStage::search, true, 0, 2}, // a double root, listed twice
        ListedRoot {{2.5, 0}, RootStage::search, false, 0.5, 1}, // not a root
        ListedRoot {{0.5, 1e-300}, RootStage::search, true, 1e-310, 1}, // not exactly real
        ListedRoot {{1.000001, 0}, RootStage::completion, true, 0, 1}, // a pixel's share away
        ListedRoot {{3, 0}, RootStage::completion, true, 0, 1},
        ListedRoot {{-1, 0}, RootStage::completion, false, 1, 1}, // not confirmed
    };
    EXPECT_EQ(rootMarkerColumns(g, report), (std::vector<double> {232, 40, 360}));
    EXPECT_TRUE(rootMarkerColumns(g, polyroots::RootReport()).empty());
}

// The same roots as rings: one per column, the double root's two entries and the root a pixel's
// share away on one ring of three; a ring cut by the edge moved inward to lie whole.
TEST(RootRings, OnePerPlaceWithItsCountAndWholeOnThePixmap)
{
    using polyroots::ListedRoot;
    using polyroots::RootStage;
    const PlotGeometry g = cubicRanges();
    polyroots::RootReport report;
    report.roots = {
        ListedRoot {{1, 0}, RootStage::search, true, 0, 2},
        ListedRoot {{-2, 0}, RootStage::search, true, 0, 1},
        ListedRoot {{1, 0}, RootStage::search, true, 0, 2},
        ListedRoot {{1.03, 0}, RootStage::completion, true, 0, 1}, // column 233
        ListedRoot {{-2.6, 0}, RootStage::completion, true, 0, 1}, // column 1, at the edge
        ListedRoot {{3.6, 0}, RootStage::completion, true, 0, 1}, // column 398
        ListedRoot {{2.5, 0}, RootStage::search, false, 0.5, 1}, // not a root
    };
    const std::vector<RootRing> rings = rootRings(g, report);
    ASSERT_EQ(rings.size(), 4u);
    EXPECT_EQ(rings[0].column, ringReach);
    EXPECT_EQ(rings[0].rootCount, 1);
    EXPECT_EQ(rings[1].column, 40);
    EXPECT_EQ(rings[1].rootCount, 1);
    EXPECT_EQ(rings[2].column, 232); // the middle of columns 232 and 233, truncated
    EXPECT_EQ(rings[2].rootCount, 3);
    EXPECT_EQ(rings[3].column, plotSize - ringReach);
    EXPECT_EQ(rings[3].rootCount, 1);
}

// The value text where the tick layout puts it unless it would be cut off or lie under a ring.
TEST(ValueTextPlace, StaysWhereItFitsAndKeepsClearOfEdgeAndRings)
{
    TickLayout ticks {};
    ticks.hasValue = true;
    ticks.xAxisRowValue = 200.25;
    ticks.xAxisRow = 200;
    const double width = 40, ascent = 14, descent = 4;

    ticks.valueColumn = 100;
    const TextPlace free = valueTextPlace(ticks, {}, width, ascent, descent);
    EXPECT_EQ(free.left, 88);
    EXPECT_EQ(free.baseline, 200.25);

    // Cut off at the right edge: moved left, still on the axis.
    ticks.valueColumn = 380;
    const TextPlace edge = valueTextPlace(ticks, {}, width, ascent, descent);
    EXPECT_EQ(edge.left, plotSize - width);
    EXPECT_EQ(edge.baseline, 200.25);

    // Over a ring at its own dot: raised above the rings.
    ticks.valueColumn = 100;
    const TextPlace raised = valueTextPlace(ticks, {{100, 1}}, width, ascent, descent);
    EXPECT_EQ(raised.left, 88);
    EXPECT_LE(raised.baseline + descent, ticks.xAxisRow - ringReach);

    // Over a ring of two roots, whose count stands above it: below.
    const TextPlace counted = valueTextPlace(ticks, {{100, 2}}, width, ascent, descent);
    EXPECT_GE(counted.baseline - ascent, ticks.xAxisRow + ringReach);

    // No room above: below.
    ticks.xAxisRowValue = 10.5;
    ticks.xAxisRow = 10;
    const TextPlace below = valueTextPlace(ticks, {{100, 1}}, width, ascent, descent);
    EXPECT_GE(below.baseline - ascent, ticks.xAxisRow + ringReach);
}

// The curve cut to a square: inner samples kept as they are, ends on the edge where the curve
// leaves, a new part where it comes back, and nothing of a segment that passes outside, however
// far its samples lie.
TEST(CurveParts, KeepsWhatLiesInTheSquareWithItsEdgePoints)
{
    const double huge = std::numeric_limits<double>::max();
    const std::vector<PlotPoint> points {
        {-10, 50}, {10, 50}, {20, 60}, {30, -huge}, {40, 70}, {50, 70}, {60, 500}, {70, 600}};
    const auto parts = curveParts(points.data(), static_cast<int>(points.size()), 0, 100);
    ASSERT_EQ(parts.size(), 2u);
    ASSERT_EQ(parts[0].size(), 4u);
    EXPECT_EQ(parts[0][0].x, 0);
    EXPECT_EQ(parts[0][0].y, 50);
    EXPECT_EQ(parts[0][1].x, 10);
    EXPECT_EQ(parts[0][2].x, 20);
    // Toward −max, the curve leaves through the top less than 1e-300 right of x = 20.
    EXPECT_EQ(parts[0][3].y, 0);
    EXPECT_EQ(parts[0][3].x, 20);
    ASSERT_EQ(parts[1].size(), 4u);
    EXPECT_EQ(parts[1][0].y, 0);
    EXPECT_NEAR(parts[1][0].x, 40, 1e-12);
    EXPECT_EQ(parts[1][1].x, 40);
    EXPECT_EQ(parts[1][2].x, 50);
    EXPECT_EQ(parts[1][3].y, 100);
    EXPECT_NEAR(parts[1][3].x, 50 + 10 * 30.0 / 430, 1e-12);
    for (const auto &part : parts) {
        for (const PlotPoint &point : part) {
            EXPECT_TRUE(point.x >= 0 && point.x <= 100 && point.y >= 0 && point.y <= 100);
        }
    }

    const std::vector<PlotPoint> outside {{-5, -5}, {-5, 200}, {200, 200}};
    EXPECT_TRUE(curveParts(outside.data(), 3, 0, 100).empty());
}

} // namespace
