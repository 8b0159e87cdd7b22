// The root map's arithmetic, free of the toolkit.
#include "rootmap/rootmapgeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>

namespace polyroots::rootmap {

namespace {

constexpr double pi = 3.14159265358979323846;

// Below this share of its distance from the origin, a span's ticks could no longer be told apart
// in doubles (17 digits, two to spare).
constexpr double minRelativeSpan = 1e-13;
// Far enough inside the range of doubles that no pixel arithmetic overflows.
constexpr double maxPlaneCoordinate = 1e300;

// Where anything at all can be shown about (x, y): not less than this half-span.
double minimumHalfSpan(double x, double y)
{
    // The share alone is 0 at the origin, and clampedScale() divides by this, hence the floor of
    // 1e-300. About (1e6, 0) the result is 1e-7.
    return std::max(minRelativeSpan * std::max(std::fabs(x), std::fabs(y)), 1e-300);
}

bool isFinite(PlanePoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double distance(PixelPoint a, PixelPoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The pixel scale limits of a view of this size about (x, y): zoomed in no further than
// minimumHalfSpan() across the smaller side, out no further than maxPlaneCoordinate.
double clampedScale(double pixelsPerUnit, double x, double y, int width, int height)
{
    // A side of 0 counts as 1 pixel, so neither limit becomes 0. About (1, 0) on a short side of
    // 400 pixels the most is 400 / 2e-13 = 2e15 pixels per unit. std::clamp() needs least <= most,
    // which holds for coordinates within maxPlaneCoordinate: even there `most` is shortSide /
    // 2e287 against longSide / 2e300.
    const double shortSide = std::max(1, std::min(width, height));
    const double longSide = std::max(1, std::max(width, height));
    const double most = shortSide / (2 * minimumHalfSpan(x, y));
    const double least = longSide / (2 * maxPlaneCoordinate);
    return std::clamp(pixelsPerUnit, least, most);
}

double clampedCoordinate(double c)
{
    return std::clamp(c, -maxPlaneCoordinate, maxPlaneCoordinate);
}

} // namespace

// Keeps the report's order and stores each root's position there as its index. A root from
// completion is an addedRoot whether confirmed or not; an unconfirmed one becomes a falseValue
// only if it came from the search.
std::vector<MapRoot> mapRoots(const RootReport &report)
{
    std::vector<MapRoot> roots;
    roots.reserve(report.roots.size());
    int index = 0;
    for (const ListedRoot &root : report.roots) {
        const MarkKind kind = root.stage == RootStage::completion
            ? MarkKind::addedRoot
            : (root.confirmed ? MarkKind::searchRoot : MarkKind::falseValue);
        roots.push_back({root.value, kind, root.confirmed, root.radius, root.multiplicity, index,
            root.nearest});
        ++index;
    }
    return roots;
}

// Puts the logarithmic scale's origin at least one decade below the smallest nonzero root, so that
// this root stays apart from a root at 0. For a smallest modulus of 0.02, log10 is about -1.7, its
// floor -2 and floorDecade -3: the root is drawn about 1.3 from the origin.
Mapping mappingFor(RadialScale scale, const std::vector<MapRoot> &roots)
{
    Mapping mapping;
    mapping.scale = scale;
    double smallest = std::numeric_limits<double>::infinity();
    for (const MapRoot &root : roots) {
        const double r = std::hypot(root.value.re, root.value.im);
        // The two comparisons pass over zero, infinite and NaN moduli alike.
        if (r > 0 && r < smallest)
            smallest = r;
    }
    // Without a finite nonzero root `smallest` is still infinite, and the mapping keeps its
    // default floor.
    if (std::isfinite(smallest))
        mapping.floorDecade = std::floor(std::log10(smallest)) - 1;
    return mapping;
}

// Decades above the floor: with floorDecade -3, a modulus of 0.1 gives 2 and one of 10 gives 4.
// Anything below the floor is held at 0, the origin.
double logRadius(const Mapping &mapping, double modulus)
{
    // Put as a negation so that a NaN gives 0 as well.
    if (!(modulus > 0))
        return 0.0;
    return std::max(0.0, std::log10(modulus) - mapping.floorDecade);
}

// On the logarithmic scale the angle stays and the modulus becomes logRadius(). With floorDecade
// -1, 3+4i of modulus 5 gets the radius 0.699 + 1 = 1.699, so the factor is 0.34 and the point
// about (1.02, 1.36).
PlanePoint planePoint(const Mapping &mapping, Complex z)
{
    if (mapping.scale == RadialScale::linear)
        return {z.re, z.im};
    const double r = std::hypot(z.re, z.im);
    // Zero has no direction, and dividing by r below would give NaN.
    if (r == 0)
        return {0.0, 0.0};
    // Scaling both parts by one factor keeps the angle, and a real root exactly on the real axis.
    const double factor = logRadius(mapping, r) / r;
    return {z.re * factor, z.im * factor};
}

// Pixel rows grow downwards and the plane's y upwards, hence the minus in the second part. In a
// view 200 pixels wide, centred on x = 1 at 50 pixels per unit, x = 2 falls on pixel 150.
PixelPoint toPixel(const MapView &view, PlanePoint p)
{
    return {view.width / 2.0 + (p.x - view.centerX) * view.pixelsPerUnit,
        view.height / 2.0 - (p.y - view.centerY) * view.pixelsPerUnit};
}

// Undoes toPixel(), not pixelOf(): on the logarithmic scale the answer is a place in the mapped
// plane, not the value of a root there. pixelsPerUnit must not be 0.
PlanePoint toPlane(const MapView &view, PixelPoint p)
{
    return {view.centerX + (p.x - view.width / 2.0) / view.pixelsPerUnit,
        view.centerY - (p.y - view.height / 2.0) / view.pixelsPerUnit};
}

PixelPoint pixelOf(const MapView &view, Complex z)
{
    return toPixel(view, planePoint(view.mapping, z));
}

// Boxes the finite roots in the mapped plane, takes the scale at which the box fits between the
// margins in both directions, then moves the centre for uneven margins. Without a finite root the
// view shows the origin with a half-span of 1.
MapView fittedView(const std::vector<MapRoot> &roots, RadialScale scale, int width, int height,
    const FitMargins &margins)
{
    MapView view;
    view.mapping = mappingFor(scale, roots);
    view.width = std::max(1, width);
    view.height = std::max(1, height);

    bool any = false;
    PlaneRect box {0, 0, 0, 0};
    for (const MapRoot &root : roots) {
        const PlanePoint p = planePoint(view.mapping, root.value);
        // One infinite or NaN point would spoil the whole box.
        if (!isFinite(p))
            continue;
        if (!any) {
            // The first point starts the box; grown from the zeros above, it would take in the
            // origin even where all roots lie far from it.
            box = {p.x, p.x, p.y, p.y};
            any = true;
        }
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    // Halves first: the difference of two coordinates near ±1e308 would overflow.
    view.centerX = clampedCoordinate(box.left / 2 + box.right / 2);
    view.centerY = clampedCoordinate(box.bottom / 2 + box.top / 2);
    double halfX = box.right / 2 - box.left / 2;
    double halfY = box.top / 2 - box.bottom / 2;
    // All roots in one place leave no extent to fit. The half-span is then half the distance from
    // the origin: a root at x = 4 is fitted from 2 to 6, one at the origin from -1 to 1.
    if (halfX == 0 && halfY == 0) {
        const double offset = std::hypot(view.centerX, view.centerY);
        halfX = halfY = offset == 0 ? 1.0 : std::min(offset / 2, maxPlaneCoordinate);
    }
    // Real roots alone make a box of no height. This bound keeps the divisors below off 0, and the
    // other direction then decides the scale.
    const double least = minimumHalfSpan(view.centerX, view.centerY);
    // Margins that leave less than a pixel are given up in proportion.
    const double spareX = std::max(0.0, view.width - 1.0);
    const double spareY = std::max(0.0, view.height - 1.0);
    // A width of 100 with margins of 80 and 80 has 99 pixels to spare, so each shrinks by 99/160
    // to 49.5 and one pixel is left for the roots. The 1e-9 avoids dividing by 0 where there are
    // no margins.
    const double shrinkX = std::min(1.0, spareX / std::max(1e-9, margins.left + margins.right));
    const double shrinkY = std::min(1.0, spareY / std::max(1e-9, margins.top + margins.bottom));
    const double left = margins.left * shrinkX, right = margins.right * shrinkX;
    const double top = margins.top * shrinkY, bottom = margins.bottom * shrinkY;
    const double usableWidth = std::max(1.0, view.width - left - right);
    const double usableHeight = std::max(1.0, view.height - top - bottom);
    const double scaleX = usableWidth / (2 * std::max(halfX, least));
    const double scaleY = usableHeight / (2 * std::max(halfY, least));
    // The smaller of the two scales fits both directions; one scale for both axes keeps a circle
    // in the plane round on the screen.
    view.pixelsPerUnit = clampedScale(
        std::min(scaleX, scaleY), view.centerX, view.centerY, view.width, view.height);
    // The roots' centre at the middle of the usable area, which the margins may set off centre.
    view.centerX = clampedCoordinate(view.centerX - (left - right) / 2 / view.pixelsPerUnit);
    // The sign is opposite to that for x because rows grow downwards: a top margin 20 pixels
    // larger than the bottom one raises the centre by 10 pixels' worth, and the roots sit 10
    // pixels lower.
    view.centerY = clampedCoordinate(view.centerY + (top - bottom) / 2 / view.pixelsPerUnit);
    return view;
}

// Keeps the plane point under `anchor` in its place: it is read with the old scale, and the centre
// is then solved from it with the new one. A factor above 1 zooms in. At a scale limit the clamp
// leaves the scale as it was, and so the centre too, but for rounding.
MapView zoomedView(const MapView &view, PixelPoint anchor, double factor)
{
    const PlanePoint fixed = toPlane(view, anchor);
    MapView zoomed = view;
    zoomed.pixelsPerUnit
        = clampedScale(view.pixelsPerUnit * factor, fixed.x, fixed.y, view.width, view.height);
    zoomed.centerX
        = clampedCoordinate(fixed.x - (anchor.x - view.width / 2.0) / zoomed.pixelsPerUnit);
    zoomed.centerY
        = clampedCoordinate(fixed.y + (anchor.y - view.height / 2.0) / zoomed.pixelsPerUnit);
    return zoomed;
}

// `dx` and `dy` are pixels the picture moves right and down, so the centre goes left and up.
MapView pannedView(const MapView &view, double dx, double dy)
{
    MapView panned = view;
    panned.centerX = clampedCoordinate(view.centerX - dx / view.pixelsPerUnit);
    panned.centerY = clampedCoordinate(view.centerY + dy / view.pixelsPerUnit);
    // Farther from the origin doubles are coarser, so a view zoomed in deeply may have to zoom out
    // a little as it moves.
    panned.pixelsPerUnit
        = clampedScale(view.pixelsPerUnit, panned.centerX, panned.centerY, view.width, view.height);
    return panned;
}

// Scale and centre stay, so the same plane point remains in the middle and more or less of its
// surroundings comes into sight.
MapView resizedView(const MapView &view, int width, int height)
{
    MapView resized = view;
    resized.width = std::max(1, width);
    resized.height = std::max(1, height);
    return resized;
}

// Counts the pairs of different values whose marks are less than stackDistance pixels apart. Equal
// values are passed over, as no scale could part them. Every pair is compared, so the time grows
// with the square of the count: 10,000 roots make about 50 million pairs.
int stackedPairs(const std::vector<MapRoot> &roots, const MapView &view)
{
    std::vector<PixelPoint> marks;
    std::vector<Complex> values;
    for (const MapRoot &root : roots) {
        const PixelPoint p = pixelOf(view, root.value);
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            // Both vectors grow together, so that one index names the same root in each.
            marks.push_back(p);
            values.push_back(root.value);
        }
    }
    int pairs = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        for (std::size_t j = i + 1; j < marks.size(); ++j) {
            const bool sameValue = values[i].re == values[j].re && values[i].im == values[j].im;
            if (!sameValue && distance(marks[i], marks[j]) < stackDistance)
                ++pairs;
        }
    }
    return pairs;
}

// Takes the logarithmic scale only where it leaves strictly fewer stacked pairs in a fitted view;
// a tie stays linear. When the linear view has none, the other is not tried.
RadialScale defaultScale(
    const std::vector<MapRoot> &roots, int width, int height, const FitMargins &margins)
{
    const int linear
        = stackedPairs(roots, fittedView(roots, RadialScale::linear, width, height, margins));
    if (linear == 0)
        return RadialScale::linear;
    const int logarithmic
        = stackedPairs(roots, fittedView(roots, RadialScale::logarithmic, width, height, margins));
    return logarithmic < linear ? RadialScale::logarithmic : RadialScale::linear;
}

namespace {

// The whole pixel a mark is drawn about: marks of one place share it.
std::pair<long long, long long> placeOf(const MapView &view, const MapRoot &root)
{
    // Rounded, 9.6 and 10.4 share pixel 10, while 10.4 and 10.6 fall apart. llround() has no
    // defined result for a value it cannot represent, so markCounts() asks drawable() first.
    const PixelPoint p = pixelOf(view, root.value);
    return {std::llround(p.x), std::llround(p.y)};
}

// Also false for infinite and NaN coordinates, whose comparisons fail.
bool drawable(PixelPoint p)
{
    return std::fabs(p.x) < 1e9 && std::fabs(p.y) < 1e9;
}

} // namespace

// False values on one pixel are counted together. For other roots the number is a multiplicity,
// that of the first multiple root on the pixel; later ones there are not added. The two kinds keep
// separate maps, so one pixel can bear a number of each.
std::vector<MarkCount> markCounts(const std::vector<MapRoot> &roots, const MapView &view)
{
    std::vector<MarkCount> counts;
    std::map<std::pair<long long, long long>, std::size_t> rootPlaces, falsePlaces;
    for (const MapRoot &root : roots) {
        const PixelPoint p = pixelOf(view, root.value);
        if (!drawable(p))
            continue;
        const auto place = placeOf(view, root);
        if (root.kind == MarkKind::falseValue) {
            const auto found = falsePlaces.find(place);
            if (found == falsePlaces.end()) {
                // The size before the push is the index of the entry about to be added. The map
                // holds indices, not pointers, because push_back() may move the entries.
                falsePlaces.emplace(place, counts.size());
                counts.push_back({p, 1, true});
            } else {
                ++counts[found->second].count;
            }
        } else if (root.multiplicity > 1 && rootPlaces.find(place) == rootPlaces.end()) {
            rootPlaces.emplace(place, counts.size());
            counts.push_back({p, root.multiplicity, false});
        }
    }
    // A lone false value needs no number, but this is known only after the loop. Erasing shifts
    // the entries, so the indices in the maps are of no use after it.
    counts.erase(std::remove_if(
                     counts.begin(), counts.end(), [](const MarkCount &c) { return c.count < 2; }),
        counts.end());
    return counts;
}

// The root itself is counted, so a false value alone on its pixel gives 1 and a root of another
// kind 0.
int coincidentFalseValues(const std::vector<MapRoot> &roots, const MapView &view, int index)
{
    // at() throws std::out_of_range for an index outside the list, a negative one included, since
    // the cast makes it huge.
    const MapRoot &root = roots.at(static_cast<std::size_t>(index));
    if (root.kind != MarkKind::falseValue)
        return 0;
    const auto place = placeOf(view, root);
    return static_cast<int>(std::count_if(roots.begin(), roots.end(), [&](const MapRoot &other) {
        return other.kind == MarkKind::falseValue && placeOf(view, other) == place;
    }));
}

// Takes the smallest step of 1, 2 or 5 times a power of ten that spans at least minSpacing pixels
// and lists its multiples within [low, high]. At 40 pixels per unit and a spacing of 60, `wanted`
// is 1.5 and the step 2. Where no usable ticks exist, the list stays empty.
Ticks linearTicks(double low, double high, double pixelsPerUnit, double minSpacing)
{
    Ticks ticks;
    const double wanted = minSpacing / pixelsPerUnit;
    if (!(std::isfinite(low) && std::isfinite(high) && low <= high && wanted > 0
            && std::isfinite(wanted)))
        return ticks;
    const double decade = std::pow(10.0, std::floor(std::log10(wanted)));
    // Stands when `wanted` is above 5 decades' worth: 0.7 has the decade 0.1, none of 0.1, 0.2 and
    // 0.5 reaches it, and the step is 1.
    double step = decade * 10;
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * decade >= wanted) {
            step = m * decade;
            break;
        }
    }
    const double largest = std::max(std::fabs(low), std::fabs(high));
    const double first = std::ceil(low / step);
    const double last = std::floor(high / step);
    // Steps below the doubles' resolution there, or a span that is not finite in steps.
    if (!(step >= largest * 1e-15 && std::isfinite(step) && last - first <= 1000))
        return ticks;
    ticks.step = step;
    // Each tick is multiplied out from a whole number, so rounding errors do not add up as they
    // would in a running sum. The counter is a double because it can pass the range of int; the
    // check above keeps it near 1e15 at most, where adding 1 is still exact.
    for (double i = first; i <= last; ++i) {
        const double value = i * step;
        // i·step may round a hair past an end.
        if (value < low || value > high)
            continue;
        // A -0 would read "-0".
        ticks.values.push_back(value == 0 ? 0.0 : value);
    }
    // The step is m × 10^k, m of 1, 2 or 5: k read off its decade.
    ticks.stepExponent
        = static_cast<int>(std::lround(std::log10(decade))) + (step >= decade * 10 ? 1 : 0);
    const int largestExponent = largest > 0 ? static_cast<int>(std::floor(std::log10(largest))) : 0;
    // Decimals while the labels stay short: below 10^6, at most 4 places, 9 digits in all.
    const int places = std::max(0, -ticks.stepExponent);
    // Up to 1234.5 in steps of 0.05 the labels need 4 + 2 digits and stay decimal; up to 123456 in
    // steps of 0.0001 they would need 6 + 4 = 10, and are written with powers of ten.
    ticks.fixed = ticks.stepExponent >= -4 && largestExponent < 6
        && std::max(largestExponent, 0) + 1 + places <= 9;
    return ticks;
}

// In the mapped plane: on the logarithmic scale the sides are distances in decades, not values of
// roots.
PlaneRect visibleRect(const MapView &view)
{
    const double halfWidth = view.width / 2.0 / view.pixelsPerUnit;
    const double halfHeight = view.height / 2.0 / view.pixelsPerUnit;
    return {view.centerX - halfWidth, view.centerX + halfWidth, view.centerY - halfHeight,
        view.centerY + halfHeight};
}

namespace {

// Distances from (x, y) to the nearest point and to the farthest corner of a rectangle.
struct RectDistances
{
    // 0 for a point inside the rectangle or on its edge.
    double nearest;
    double farthest;
};

RectDistances rectDistances(const PlaneRect &rect, double x, double y)
{
    // Between the edges both differences are at most 0, so the 0 wins. For edges at 2 and 5, x = 1
    // gives 1 and x = 3 gives 0.
    const double dx = std::max({rect.left - x, 0.0, x - rect.right});
    const double dy = std::max({rect.bottom - y, 0.0, y - rect.top});
    // The farther edge is chosen for each axis by itself; the two together make the farthest
    // corner.
    const double fx = std::max(std::fabs(x - rect.left), std::fabs(x - rect.right));
    const double fy = std::max(std::fabs(y - rect.bottom), std::fabs(y - rect.top));
    return {std::hypot(dx, dy), std::hypot(fx, fy)};
}

} // namespace

// The radii are in units of the mapped plane, where 1 is a factor of ten: a circle of radius rho
// stands for the modulus 10^(floorDecade + rho). The linear scale has none.
std::vector<double> decadeRadii(const MapView &view)
{
    std::vector<double> radii;
    if (view.mapping.scale != RadialScale::logarithmic)
        return radii;
    const RectDistances d = rectDistances(visibleRect(view), 0.0, 0.0);
    // Circles at least 8 pixels apart: every decade, or every 2nd, 5th, 10th, …
    double every = 1;
    // At 3 pixels a decade, steps of 1 and 2 give 3 and 6 pixels and 5 gives 15, so `every` is 5.
    // The break leaves only the inner loop; the outer one then ends by its own condition.
    for (double decade = 1; every * view.pixelsPerUnit < 8 && decade <= 1e6; decade *= 10) {
        for (const double m : {1.0, 2.0, 5.0}) {
            every = m * decade;
            if (every * view.pixelsPerUnit >= 8)
                break;
        }
    }
    // At least 1, as radius 0 would be no circle. Starting from the nearest visible distance skips
    // the circles that lie wholly between the origin and the view.
    const double first = std::max(1.0, std::ceil(d.nearest / every) * every);
    for (double rho = first; rho <= d.farthest && radii.size() < 2000; rho += every)
        radii.push_back(rho);
    return radii;
}

// The logarithmic scale bends a disc's boundary, so it is traced point by point and judged by the
// box of its points. On the linear scale the radius is compared with the view's distances first,
// and only a boundary that may cross the view is drawn: whole, or as an arc when the circle is
// huge.
DiscPicture discPicture(const MapView &view, Complex center, double radius)
{
    DiscPicture picture;
    // An infinite or NaN radius or centre returns the picture as it was constructed.
    if (!(std::isfinite(radius) && radius >= 0 && std::isfinite(center.re)
            && std::isfinite(center.im)))
        return picture;
    const double diagonal = std::hypot(view.width, view.height);

    if (view.mapping.scale == RadialScale::logarithmic) {
        // The image of the boundary circle, point by point.
        constexpr int points = 128;
        // An inside-out box, so that the first point sets all four sides.
        double left = std::numeric_limits<double>::infinity(), right = -left;
        double top = left, bottom = -left;
        for (int k = 0; k < points; ++k) {
            const double phi = 2 * pi * k / points;
            const PixelPoint p = pixelOf(
                view, {center.re + radius * std::cos(phi), center.im + radius * std::sin(phi)});
            picture.outline.push_back(p);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        // Size is asked first, so a tiny disc beyond the edge is tooSmall, not outside. The
        // outline is emptied for both, leaving points only where there is something to draw.
        if (std::max(right - left, bottom - top) <= minDiscPixels) {
            picture.shape = DiscShape::tooSmall;
            picture.outline.clear();
        } else if (right < 0 || left > view.width || bottom < 0 || top > view.height) {
            picture.shape = DiscShape::outside;
            picture.outline.clear();
        } else {
            picture.shape = DiscShape::outline;
        }
        return picture;
    }

    const double pixelRadius = radius * view.pixelsPerUnit;
    if (2 * pixelRadius <= minDiscPixels) {
        picture.shape = DiscShape::tooSmall;
        return picture;
    }
    // In plane units, where the differences keep their digits however far the disc reaches.
    const RectDistances d = rectDistances(visibleRect(view), center.re, center.im);
    // The farthest corner lies within the disc, so the whole view does, and no part of the
    // boundary would show.
    if (radius >= d.farthest) {
        picture.shape = DiscShape::covers;
        return picture;
    }
    // `nearest` is 0 for a centre in view, so a disc of positive radius about it does not end
    // here.
    if (radius <= d.nearest) {
        picture.shape = DiscShape::outside;
        return picture;
    }
    picture.shape = DiscShape::outline;
    const PixelPoint c = pixelOf(view, center);
    // The 128 chords miss the circle by at most pixelRadius · (1 − cos(π/128)): at the limit of 4
    // diagonals, with a diagonal of 1000 pixels, about 1.2 pixels. A larger circle would show its
    // corners.
    if (pixelRadius <= 4 * diagonal) {
        constexpr int points = 128;
        for (int k = 0; k < points; ++k) {
            const double phi = 2 * pi * k / points;
            picture.outline.push_back(
                {c.x + pixelRadius * std::cos(phi), c.y - pixelRadius * std::sin(phi)});
        }
        return picture;
    }
    // A circle far larger than the picture: the arc that passes it, with the boundary's signed
    // distance from the picture's centre taken in plane units (radius − distance), where it has
    // not lost its digits to two huge pixel distances.
    const double ux0 = view.centerX - center.re;
    const double uy0 = view.centerY - center.im;
    const double centreDistance = std::hypot(ux0, uy0);
    // The unit vector u points from the disc's centre to the picture's. Where the two coincide it
    // has no direction, and the positive real axis is taken.
    const double ux = centreDistance > 0 ? ux0 / centreDistance : 1.0;
    const double uy = centreDistance > 0 ? uy0 / centreDistance : 0.0;
    // Pixel direction of u (rows grow downwards) and the tangent across it.
    const double px = ux, py = -uy;
    const double tx = -py, ty = px;
    // Pixels from the picture's middle along u to the boundary, negative when the middle lies
    // outside the disc. Covering and outside discs have returned above, so it is within about half
    // a diagonal either way.
    const double inside = (radius - centreDistance) * view.pixelsPerUnit;
    const PixelPoint middle {view.width / 2.0, view.height / 2.0};
    constexpr int points = 64;
    // The arc runs two diagonals to each side, well past the picture. pixelRadius is above 4
    // diagonals here, so the square root below is not taken of a negative number.
    const double reach = 2 * diagonal;
    for (int k = 0; k <= points; ++k) {
        const double t = -reach + 2 * reach * k / points;
        // pixelRadius − √(pixelRadius² − t²), without the cancellation.
        const double sag = t * t / (pixelRadius + std::sqrt(pixelRadius * pixelRadius - t * t));
        // The boundary falls back from its tangent by `sag`, towards the disc's centre: at a
        // pixelRadius of 10000 and t = 200, 40000 / 19998 is about 2 pixels.
        const double along = inside - sag;
        picture.outline.push_back({middle.x + px * along + tx * t, middle.y + py * along + ty * t});
    }
    // Closed towards the disc's centre, which lies opposite u.
    for (const double t : {reach, -reach}) {
        // First `reach`, where the arc ended, then -reach, where it began, so that the outline
        // does not cross itself. This edge lies some 3.5 diagonals or more behind the middle, out
        // of sight.
        const double along = inside - 2 * reach;
        picture.outline.push_back({middle.x + px * along + tx * t, middle.y + py * along + ty * t});
    }
    return picture;
}

// The index of the mark nearest to `p`, or -1 when none is within maxDistance pixels.
int markAt(const std::vector<MapRoot> &roots, const MapView &view, PixelPoint p, double maxDistance)
{
    int found = -1;
    double best = maxDistance;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const double d = distance(pixelOf(view, roots[i].value), p);
        // The first hit may lie at exactly maxDistance; after it only a strictly nearer mark wins,
        // so a tie keeps the lower index. A NaN distance fails the comparison and is not found.
        if (d <= best && (found < 0 || d < best)) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

// 17 significant digits tell any two doubles apart, though they are not the shortest text: 0.1 is
// written 0.10000000000000001.
std::string exactText(double value)
{
    char digits[32];
    const auto result
        = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
    return std::string(digits, result.ptr);
}

namespace {

// "2.50" as "2.5", "3.0" as "3".
void dropTrailingZeros(std::string &digits)
{
    // Without a point the zeros carry value: "100" must stay.
    if (digits.find('.') == std::string::npos)
        return;
    // The search stops at the point at the latest, so the zeros before it are kept: "10.0" becomes
    // "10." and then "10".
    digits.erase(digits.find_last_not_of('0') + 1);
    if (!digits.empty() && digits.back() == '.')
        digits.pop_back();
}

} // namespace

// Takes its precision from the step, not from the value alone, so that neighbouring ticks read
// differently.
std::string tickText(double value, const Ticks &ticks)
{
    // log10(0) below would be minus infinity.
    if (value == 0)
        return "0";
    char text[400];
    if (ticks.fixed) {
        std::snprintf(text, sizeof text, "%.*f", std::max(0, -ticks.stepExponent), value);
        std::string s(text);
        dropTrailingZeros(s);
        return s;
    }
    // Digits down to the step's: its own power of ten less the step's.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // For 1250000 with stepExponent 4 the exponent is 6, so two places are kept: "1.25e+06",
    // shortened below to "1.25e6". 16 places make 17 digits, all that a double can use.
    const int places = std::clamp(exponent - ticks.stepExponent, 0, 16);
    std::snprintf(text, sizeof text, "%.*e", places, value);
    // "1.50e+05" as "1.5e5", "5e-05" as "5e-5".
    std::string s(text);
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    dropTrailingZeros(mantissa);
    std::string power = s.substr(e + 1);
    const bool negative = power[0] == '-';
    // Strips the sign and the leading zeros, "+05" to "5". For "+00" nothing else is found and the
    // whole text goes, which the last line writes as "0".
    power.erase(0, power.find_first_not_of("+-0"));
    return mantissa + "e" + (negative ? "-" : "") + (power.empty() ? "0" : power);
}

} // namespace polyroots::rootmap
