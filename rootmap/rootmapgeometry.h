// The root map's arithmetic, free of the toolkit: the marks of a root report, the linear and the
// logarithmic radial mapping of the plane, the view (equal scales on both axes), fitting, zoom and
// pan, the scale chosen by default, ticks, discs in pixels and which mark lies under the cursor.
#pragma once

#include "engine/complex.h"
#include "engine/rootreport.h"

#include <optional>
#include <string>
#include <vector>

namespace polyroots::rootmap {

// Not colour alone tells these apart: each has a shape of its own.
enum class MarkKind {
    searchRoot, // found by the search and confirmed
    addedRoot, // found by completion
    falseValue // listed by the search but not confirmed (struck through in the list)
};

struct MapRoot
{
    Complex value;
    MarkKind kind;
    bool confirmed;
    double radius; // proven disc, +infinity when nothing is proven
    int multiplicity; // roots in that disc
    int listIndex; // position in the report's roots, the main window's list order
    std::optional<Complex> nearest {}; // the proven nearest double, where the report has one
};

// Every listed root of the report, in list order.
std::vector<MapRoot> mapRoots(const RootReport &report);

enum class RadialScale { linear, logarithmic };

// A point of the drawn plane. Linear: z itself. Logarithmic: the angle of z kept and its modulus
// r drawn at ρ = log10 r − floorDecade (in decades), ρ = 0 for r ≤ 10^floorDecade, so 0 stays at
// the centre.
struct PlanePoint
{
    double x;
    double y;
};

struct PixelPoint
{
    double x; // column, from the left
    double y; // row, from the top
};

// floorDecade: an integer a decade or more below the smallest non-zero modulus, so that every
// non-zero root lies at ρ ≥ 1 and the decade circles fall on whole ρ.
struct Mapping
{
    RadialScale scale = RadialScale::linear;
    double floorDecade = -1.0;
};

Mapping mappingFor(RadialScale scale, const std::vector<MapRoot> &roots);
PlanePoint planePoint(const Mapping &mapping, Complex z);
// ρ of a modulus in the logarithmic mapping.
double logRadius(const Mapping &mapping, double modulus);

// What a picture of width × height pixels shows: the plane point at its centre and one scale for
// both axes, so that a circle stays round.
struct MapView
{
    Mapping mapping;
    double centerX = 0.0;
    double centerY = 0.0;
    double pixelsPerUnit = 1.0;
    int width = 1;
    int height = 1;
};

PixelPoint toPixel(const MapView &view, PlanePoint p);
PlanePoint toPlane(const MapView &view, PixelPoint p);
PixelPoint pixelOf(const MapView &view, Complex z);

// Pixels left free around the fitted roots, for their marks and the tick labels.
inline constexpr double fitPadding = 40.0;

// Pixels kept free between the fitted roots and each side of the picture.
struct FitMargins
{
    double left = fitPadding;
    double right = fitPadding;
    double top = fitPadding;
    double bottom = fitPadding;
};

// The view that shows every root with the margins to spare. One root, or roots at one point: a
// view of half-width 1 about 0 for the point 0 (the unit circle in sight), else half the point's
// distance from the origin. No roots: the unit square about 0.
MapView fittedView(const std::vector<MapRoot> &roots, RadialScale scale, int width, int height,
    const FitMargins &margins = {});

// Zoomed by factor (> 1: in) about a pixel, which keeps showing the same plane point; the zoom
// stops where ticks could no longer be told apart in doubles or the view would leave their range.
MapView zoomedView(const MapView &view, PixelPoint anchor, double factor);
// The picture dragged by (dx, dy) pixels.
MapView pannedView(const MapView &view, double dx, double dy);
// The same plane point at the centre and the same scale, in a picture of another size.
MapView resizedView(const MapView &view, int width, int height);

// Marks closer than this, in pixels, are drawn on top of each other.
inline constexpr double stackDistance = 3.0;

// Pairs of roots of different values whose marks lie within stackDistance of each other.
int stackedPairs(const std::vector<MapRoot> &roots, const MapView &view);

// Logarithmic when its fitted view stacks fewer pairs than the linear one, else linear: a log
// scale is chosen for roots whose moduli span decades, never for a cluster it cannot part either.
RadialScale defaultScale(
    const std::vector<MapRoot> &roots, int width, int height, const FitMargins &margins = {});

// A number drawn beside a mark: how many listed entries it stands for. For roots, the roots in
// the disc of a cluster (its multiplicity, at least 2); for the search's false values, how many
// of them are drawn at that place (at least 2). One per place and kind.
struct MarkCount
{
    PixelPoint at; // the mark's centre
    int count;
    bool falseValues;
};
std::vector<MarkCount> markCounts(const std::vector<MapRoot> &roots, const MapView &view);
// How many false values are drawn at the place of roots[index], itself included; 0 for a root.
int coincidentFalseValues(const std::vector<MapRoot> &roots, const MapView &view, int index);

// Tick values of a linear axis: the multiples of a step of 1, 2 or 5 × 10^k, at least
// minSpacing pixels apart, that lie in [low, high]; none when they could not be told apart.
// One notation for the whole axis: decimals where they stay short, else powers of ten.
struct Ticks
{
    double step = 0.0;
    std::vector<double> values;
    bool fixed = true; // "50", "100", "150"; else "5e7", "1e8", "1.5e8"
    int stepExponent = 0; // the step's power of ten, the last digit a label needs
};

Ticks linearTicks(double low, double high, double pixelsPerUnit, double minSpacing);

// The decade circles of the logarithmic view in sight: whole ρ ≥ 1 up to the farthest corner,
// each ρ standing for the modulus 10^(ρ + floorDecade); none in a linear view.
std::vector<double> decadeRadii(const MapView &view);

// The plane's visible rectangle.
struct PlaneRect
{
    double left;
    double right;
    double bottom;
    double top;
};
PlaneRect visibleRect(const MapView &view);

// How a proven disc appears. tooSmall: at most minDiscPixels across, the mark alone shows it.
// covers: it holds the whole picture. outside: no part is in sight. outline: the polygon (in
// pixels) of its boundary, or, for a circle far larger than the picture, of the part near it.
enum class DiscShape { none, tooSmall, covers, outside, outline };

inline constexpr double minDiscPixels = 6.0;

struct DiscPicture
{
    DiscShape shape = DiscShape::none; // none: nothing proven (infinite or NaN radius)
    std::vector<PixelPoint> outline;
};

DiscPicture discPicture(const MapView &view, Complex center, double radius);

// The root whose mark is nearest to the pixel within maxDistance, by list order among marks at
// one place; −1 for none.
int markAt(
    const std::vector<MapRoot> &roots, const MapView &view, PixelPoint p, double maxDistance);

// A double with 17 significant digits in the C locale, which reads back to the same double.
std::string exactText(double value);
// A tick value of that axis in its notation, to the step's last digit, 0 written as "0".
std::string tickText(double value, const Ticks &ticks);

} // namespace polyroots::rootmap
