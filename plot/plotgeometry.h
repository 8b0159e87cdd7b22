// The plot window's arithmetic, free of the toolkit: ranges, tick interval, pixel mapping, the
// curve's samples and the placement of the axes, dots, value text and root markers, each on its
// own and all of one plot together (plotFigures()).
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <array>
#include <cstdint>
#include <vector>

namespace polyroots {
class PolynomialSolver;
}

namespace polyroots::plot {

// Side of the square pixmap, in pixels; the pixel mapping multiplies by it.
inline constexpr int plotSize = 400;
// Points of the curve, from column 0 to column plotSize.
inline constexpr int sampleCount = 81;

// The plotted ranges, margins included, and the tick spacing, in x and y units.
struct PlotGeometry
{
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0; // starting at 0 keeps the x axis on the pixmap
    double yMax = 0.0;
    double xRange = 0.0; // xMax − xMin
    double yRange = 0.0; // yMax − yMin
    double tickInterval = 1.0;
    int axisSide = 0; // +1: range wholly right of 0, −1: wholly left, else 0
};

struct PlotPoint
{
    double x;
    double y;
};

// Sets the six ranges and axisSide from the real parts of roots[0 … rootCount − 1] (entry 0 is
// read even when rootCount is 0) and from the polynomial's values there and on a sweep between
// them; yMin and yMax widen from the values they hold. coefficientCount is the degree + 1.
void computeRanges(PlotGeometry &geometry, const PolynomialSolver &solver, int coefficientCount,
    int rootCount, const Complex *roots);

// At most how many points the sweep of computeRanges() evaluates for these arguments, found
// without evaluating anything (see sweepPointBound()).
double rangeSweepPointBound(int coefficientCount, int rootCount, const Complex *roots);

// The spacing of the tick dots for a plotted x range: 1, 2.5 or 5 times a power of ten formed
// through exp and log, so that the range spans more than 4 and at most 10 intervals.
double tickIntervalFor(double xRange);

// Pixel mapping, untruncated: column of the x value v, row of the y value w (row 0 at the top).
double columnOf(const PlotGeometry &geometry, double v);
double rowOf(const PlotGeometry &geometry, double w);

// Curve point i (0 … sampleCount − 1) in pixels.
PlotPoint samplePoint(const PlotGeometry &geometry, const PolynomialSolver &solver, int i);

// Whether the window can draw a picture from the figures and samples[0 … sampleCount − 1]: the
// six ranges and the tick interval finite, both ranges and the interval positive, and every
// curve point finite. Not so where the arithmetic left the range of doubles (roots near ±1e300,
// values that overflow) or an x range rounded to zero width; the window then draws nothing.
bool isPlottable(const PlotGeometry &geometry, const PlotPoint *samples);

// Where the axes, the tick dots and the value text go. Columns and rows that the window draws at
// whole pixels are already truncated toward zero but kept as doubles, since far from 0 they leave
// every integer range; they may be infinite or NaN for a degenerate range.
struct TickLayout
{
    double yAxisColumn; // of the y axis (x = 0)
    double xAxisRowValue; // untruncated row of y = 0: the baseline of the value text
    double xAxisRow; // truncated
    // Dots at firstIndex × tickInterval … lastIndex × tickInterval, when hasDots.
    bool hasDots;
    std::int64_t firstIndex;
    std::int64_t lastIndex;
    // The value written at the first dot (range right of 0) or the last (left of 0), its text
    // starting at (valueColumn − 12, xAxisRowValue).
    bool hasValue;
    double value;
    double valueColumn; // untruncated column of value
};

TickLayout tickLayout(const PlotGeometry &geometry);

// Truncated column of the dot for index i.
double dotColumn(const PlotGeometry &geometry, std::int64_t i);

// The roots whose range a plot spans: the search's, in its order, when they are all confirmed and
// complete (or nothing could be checked); otherwise the confirmed ones, the search's first, so
// that every true real root is in the picture and no false one stretches it.
std::vector<Complex> rangeRoots(const RootReport &report);

// Truncated columns, like the dots', of the real roots the main window lists: the confirmed roots
// of either stage whose imaginary part is exactly 0 (both the search and completion make a
// nearly real root exactly real). In list order, each column once, since a multiple root or two
// roots a pixel apart would draw the same marker; not finite for a degenerate range.
std::vector<double> rootMarkerColumns(const PlotGeometry &geometry, const RootReport &report);

// How far a root ring reaches from its centre, its 2-pixel line included.
inline constexpr double ringReach = 7.0;
// How far above the x axis a ring of more than one root reaches with its count.
inline constexpr double countedRingReach = 24.0;
// Marked columns closer than this share one ring: two rings would be drawn over each other.
inline constexpr double ringMergeDistance = 3.0;

// One ring on the x axis for the listed real roots (as rootMarkerColumns() takes them) whose
// columns lie within ringMergeDistance of the next: at the middle of their columns (truncated),
// in column order, moved inward
// just enough to lie whole on the pixmap, so that a root at the edge has its rim there.
// rootCount is how many listed roots it stands for; the window writes it beside a ring of more
// than one, so that roots a pixel apart (x³ − 10⁻⁸x) are told apart from one. Not finite for a
// degenerate range.
struct RootRing
{
    double column; // the centre, as drawn
    int rootCount;
};

std::vector<RootRing> rootRings(const PlotGeometry &geometry, const RootReport &report);

// Where the value text goes: its baseline's left end. Where the spot that the tick layout fixes
// (valueColumn − 12 on the x axis) keeps the whole text on the pixmap and off the rings, there;
// otherwise just above the rings, or below them (where a ring's count stands above it), moved
// sideways onto the pixmap. The text's box
// is width × (ascent + descent) pixels.
struct TextPlace
{
    double left;
    double baseline;
};

TextPlace valueTextPlace(const TickLayout &ticks, const std::vector<RootRing> &rings, double width,
    double ascent, double descent);

// The parts of the polyline through points[0 … count − 1] that lie in the square [low, high]²,
// each a polyline of its own: where the curve leaves the square a part ends on its edge, and the
// points between are the samples themselves. A device that does not clip (an SVG file) then gets
// no coordinate far beyond the picture, where a renderer in single precision would go astray.
std::vector<std::vector<PlotPoint>> curveParts(
    const PlotPoint *points, int count, double low, double high);

// Every figure of one plot, as the window computes and draws it.
struct PlotFigures
{
    PlotGeometry geometry; // the ranges, the axis side and the tick interval
    std::array<PlotPoint, sampleCount> samples; // the curve, in pixels
    bool plottable = false; // isPlottable(): false, and the window draws only the gray
    TickLayout ticks {};
    // dotColumn() of ticks.firstIndex … ticks.lastIndex; empty without dots.
    std::vector<double> dotColumns;
    std::vector<double> rootMarkerColumns; // of the report's confirmed real roots
    std::vector<RootRing> rootRings; // as drawn, from the same roots
};

// The figures of the plot of the solver's polynomial (coefficientCount its degree + 1) over the
// real parts of spannedRoots (none: the one root 0), in this order: computeRanges(),
// tickIntervalFor(), the samples, isPlottable(), tickLayout() and its dots, and the markers of
// rootMarkerColumns() and rootRings() for markedRoots. The solver is only read.
PlotFigures plotFigures(const PolynomialSolver &solver, int coefficientCount,
    const std::vector<Complex> &spannedRoots, const RootReport &markedRoots);

// The plot window's figures: over rangeRoots(report), marking the report's roots.
PlotFigures plotFigures(
    const PolynomialSolver &solver, int coefficientCount, const RootReport &report);

// rangeSweepPointBound() of the window's plot for this report, found without evaluating.
double plotSweepPointBound(int coefficientCount, const RootReport &report);

} // namespace polyroots::plot
