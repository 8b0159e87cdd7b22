// The graph window's arithmetic, free of the toolkit: the polynomial's values with proven bounds,
// the linear and the symmetric logarithmic y scale, the view and its pixel mapping, fitting, zoom,
// pan and zoom to a box, 1-2-5 ticks, the curve's points, and the reading of a typed point.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace polyroots::graph {

// The polynomial the report's roots are stated for: the real coefficients, highest power first,
// with a leading coefficient of modulus below minLeadingModulus replaced by 1, as the search does.
std::vector<double> solvedPolynomial(int count, const Complex *coefficients);

// p(z) by compensated Horner with a proven bound on its error (|computed − exact| ≤ error);
// `valid` false where no bound holds (overflow, or values near the ends of the doubles' range).
struct Evaluation
{
    Complex value;
    double error;
    bool valid;
};
Evaluation evaluate(const std::vector<double> &coefficients, Complex z);
// p′(z) in the same way: the derivative's coefficients k·a_k are rounded, and their rounding is
// added to the bound.
Evaluation evaluateDerivative(const std::vector<double> &coefficients, Complex z);
// p(x) by Horner in doubles, for the curve alone.
double curveValue(const std::vector<double> &coefficients, double x);

enum class YScale { linear, symlog };

// The y axis maps y to s: linear s = y; symlog s = sign(y)·log10(1 + |y|/threshold), linear within
// ±threshold and one unit of s per decade beyond it. The threshold is a power of ten.
struct YMapping
{
    YScale scale = YScale::linear;
    double threshold = 1.0;
};
double scaled(const YMapping &mapping, double y);
double unscaled(const YMapping &mapping, double s);

// What a picture of width × height pixels shows: x from xMin to xMax, s from sMin to sMax.
struct GraphView
{
    YMapping mapping;
    double xMin = -1.0;
    double xMax = 1.0;
    double sMin = -1.0;
    double sMax = 1.0;
    int width = 1;
    int height = 1;
};

double columnOf(const GraphView &view, double x);
double xAt(const GraphView &view, double column);
// Row 0 at the top.
double rowOf(const GraphView &view, double y);
double yAt(const GraphView &view, double row);

// The real parts of the report's finite values, and the real roots among them (imaginary part
// exactly 0), in list order.
std::vector<double> realParts(const RootReport &report);

// The x range that holds every value of `xs` with a tenth of their span to spare on each side
// (half the value's modulus, at least 1, about a single value; −2 … 2 with none).
void fittedXRange(const std::vector<double> &xs, double &xMin, double &xMax);

// The decades |p| spans over x from xMin to xMax: log10 of the largest over the median modulus of
// the values at `samples` evenly spaced points, so that the tiny values near a root do not count;
// 0 with fewer than two.
double decadesSpanned(
    const std::vector<double> &coefficients, double xMin, double xMax, int samples = 512);
// Symlog when |p| spans more than this many decades over the fitted range: a linear picture would
// then show the curve flat on the axis over most of it.
inline constexpr double symlogDecades = 3.0;

// A mapping for values over the range: linear, or symlog with a threshold of a power of ten at
// most 30 decades below the largest |p|, and no higher than the smallest non-zero one.
YMapping mappingFor(
    YScale scale, const std::vector<double> &coefficients, double xMin, double xMax);
// The view over that x range in the mapping, s from the sampled values with a twentieth to spare,
// 0 always in sight.
GraphView viewFor(const YMapping &mapping, const std::vector<double> &coefficients, double xMin,
    double xMax, int width, int height);
// The view that shows every real part of the report (so every real root), in `scale`, or with
// none given, the default scale: symlog when |p| spans more than symlogDecades decades.
GraphView fittedView(const std::vector<double> &coefficients, const RootReport &report, int width,
    int height, std::optional<YScale> scale = std::nullopt);

// Zoomed by factor (> 1: in) about a pixel that keeps showing the same point; the zoom stops where
// a pixel's width would no longer be told apart from its neighbour's in doubles, or the range
// would leave 1e±300.
GraphView zoomedView(const GraphView &view, double column, double row, double factor);
// The picture dragged by (dx, dy) pixels.
GraphView pannedView(const GraphView &view, double dx, double dy);
// The pixel rectangle's content filling the picture; the view unchanged for a box under 4 pixels
// wide or high.
GraphView boxedView(const GraphView &view, double left, double top, double right, double bottom);
// The same ranges in a picture of another size.
GraphView resizedView(const GraphView &view, int width, int height);

// Tick values of a linear axis: the multiples of a step of 1, 2 or 5 × 10^k in [low, high], at
// least minSpacing pixels apart; none when they could not be told apart in doubles.
struct Ticks
{
    double step = 0.0;
    std::vector<double> values;
    int precision = 1; // significant digits that tell neighbouring values apart
    bool powers = false; // the symlog axis's powers of ten
};
Ticks linearTicks(double low, double high, double pixelsPerUnit, double minSpacing);
// The y axis's ticks, as y values: linear ticks of y, or for symlog 0 and ±10^k beyond the
// threshold, every 1, 2, 5, 10, 20, … decades so that they lie minSpacing pixels apart.
Ticks yTicks(const GraphView &view, double minSpacing);
// A value with `precision` significant digits in the C locale, "1e5" rather than "1e+05".
std::string tickText(double value, int precision);
// A tick's label: with the step's decimals ("0.5", "-2", "40") where every tick lies within 1e-4
// … 1e6 in modulus, else as tickText() with the ticks' precision ("2.5e7", "1e130").
std::string tickLabel(double value, const Ticks &ticks);

// The curve: one point a pixel column (x at the column's left edge, 0 … width), as (column, row),
// rows held within ±1e6 pixels of the picture; a value that is not finite breaks the line into
// the next run.
struct CurvePoint
{
    double column;
    double row;
};
std::vector<std::vector<CurvePoint>> curveRuns(
    const std::vector<double> &coefficients, const GraphView &view);

// A point typed as "re", "imi", "re +imi" or "re -imi" ("2", "-0.5 +0.866i", "2i", "i", "1 - i"),
// each number as the polynomial readers read one, blanks anywhere between the parts. Empty when
// the text is not such a point.
std::optional<Complex> readPoint(std::string_view text);

// A value as shown: rounded to as many significant digits as its proven error leaves sure (at
// least 1, at most maxDigits), and a bound on the shown decimal's distance from the exact value:
// the proven error plus half a unit in the decimal's last digit, rounded up.
struct ShownValue
{
    std::string text;
    double error;
};
ShownValue shownValue(double value, double error, int maxDigits);

} // namespace polyroots::graph
