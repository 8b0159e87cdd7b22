// The root map's arithmetic on labelled sets of roots: the scale chosen, every mark in the fitted
// picture and apart, equal scales, the log mapping, ticks, zoom and pan, discs in pixels, picking
// a mark and the texts of numbers.
#include "rootmap/rootmapgeometry.h"

#include "tests/support/testname.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using polyroots::Complex;
using namespace polyroots::rootmap;

namespace {

constexpr double pi = 3.14159265358979323846;
// The picture size in pixels used for each view here. Width and height differ, so passing them in
// the wrong order would show in the results.
constexpr int width = 640;
constexpr int height = 520;

// The defaults describe the plainest mark, a simple root found by the search with a disc of radius
// 0; most tests need only the position.
MapRoot root(double re, double im, double radius = 0.0, int multiplicity = 1,
    MarkKind kind = MarkKind::searchRoot)
{
    // The counter runs on through the whole program and does not restart for each list, so these
    // indices are distinct but not places in a vector. A test that needs indices from 0 has to set
    // them another way, as the one for mapRoots does.
    static int index = 0;
    // The flag after the kind follows from it: true for every kind except falseValue.
    return {{re, im}, kind, kind != MarkKind::falseValue, radius, multiplicity, index++};
}

// The points e^(2πik/n) for k = 0 to n - 1, starting at 1 and all of modulus 1 up to rounding.
// This gives sets whose picture must be one circle.
std::vector<MapRoot> unityRoots(int n)
{
    std::vector<MapRoot> roots;
    for (int k = 0; k < n; ++k)
        roots.push_back(root(std::cos(2 * pi * k / n), std::sin(2 * pi * k / n)));
    return roots;
}

// Eleven approximations of an 11-fold root at 1, a hair apart, each with the cluster's disc, and
// the root −1.
std::vector<MapRoot> cluster()
{
    // The root at -1 gives the picture a width of about 2, which leaves the eleven others within a
    // tiny fraction of a pixel.
    std::vector<MapRoot> roots {root(-1, 0)};
    for (int k = 0; k < 11; ++k) {
        // The points lie on a circle of radius 1e-9 about 1, well inside the disc of radius 1e-8
        // that each of them carries. They are different doubles, so they count as different values
        // drawn on one spot.
        roots.push_back(root(1 + 1e-9 * std::cos(2 * pi * k / 11), 1e-9 * std::sin(2 * pi * k / 11),
            1e-8, 11, MarkKind::addedRoot));
    }
    return roots;
}

// 10^k for k = −8, −6, …, 8, turning by 40° from one to the next.
std::vector<MapRoot> decades()
{
    std::vector<MapRoot> roots;
    for (int k = -8; k <= 8; k += 2) {
        // k rises by 2, so the angle rises by 2 · 20 = 40 degrees, from 0 at k = -8 to 320 at k =
        // 8. The nine roots never complete a turn, and no two share a direction.
        const double angle = (k + 8) * 20 * pi / 180;
        roots.push_back(
            root(std::pow(10.0, k) * std::cos(angle), std::pow(10.0, k) * std::sin(angle)));
    }
    return roots;
}

struct ScaleCase
{
    const char *label;
    std::vector<MapRoot> roots;
    RadialScale scale; // chosen by default
    // When false, at least one pair must still be stacked, so the test fails too if such a set
    // unexpectedly comes apart.
    bool apart; // every two different values' marks apart in that scale
};

void PrintTo(const ScaleCase &c, std::ostream *os)
{
    *os << c.label;
}

// The table is built at program start, and its calls to root() have already advanced the shared
// index before the first test runs.
const ScaleCase scaleCases[] = {
    {"one root at 5", {root(5, 0)}, RadialScale::linear, true},
    {"a root at 0 alone", {root(0, 0)}, RadialScale::linear, true},
    {"roots of unity, z^21 = 1", unityRoots(21), RadialScale::linear, true},
    // Neither scale parts them: linear stays.
    {"a cluster of 11 about 1 beside -1", cluster(), RadialScale::linear, false},
    {"moduli 1e-8 to 1e8", decades(), RadialScale::logarithmic, true},
    // x(x² − 10⁻⁸)(x − 10⁵): linear draws 0 and ±10⁻⁴ on one pixel.
    {"0 and ±1e-4 beside 1e5", {root(0, 0), root(-1e-4, 0), root(1e-4, 0), root(1e5, 0)},
        RadialScale::logarithmic, true},
    // x¹² + 60000x¹⁰ − 10⁹: ±244.95i and ten roots of modulus 2.64.
    {"x^12+60000x^10-1e9",
        [] {
            // The large pair is ±√60000 i to a close approximation, about a hundred times farther
            // out than the other ten. A linear picture that holds the pair crowds those ten around
            // the centre.
            std::vector<MapRoot> roots {root(0, -244.94897427831779), root(0, 244.94897427831779)};
            for (int k = 0; k < 10; ++k) {
                // The sum is π(2k + 2)/10, so the angles are 36, 72, up to 360 degrees and the
                // last root is real. Their modulus is the tenth root of 1e9/60000, about 16667,
                // which is 2.6435.
                const double angle = pi * (2 * k + 1) / 10 + pi / 10;
                roots.push_back(root(2.6435 * std::cos(angle), 2.6435 * std::sin(angle)));
            }
            return roots;
        }(),
        RadialScale::logarithmic, true},
};

class DefaultScale : public testing::TestWithParam<ScaleCase>
{ };

TEST_P(DefaultScale, ShowsEveryRootInsideThePictureAndApart)
{
    const ScaleCase &c = GetParam();
    // The choice depends on the picture size as well as on the roots, because whether two marks
    // stand apart is a matter of pixels.
    const RadialScale scale = defaultScale(c.roots, width, height);
    EXPECT_EQ(scale, c.scale);
    const MapView view = fittedView(c.roots, scale, width, height);
    for (const MapRoot &r : c.roots) {
        const PixelPoint p = pixelOf(view, r.value);
        // The slack of 1e-6 pixel is for rounding: the fit may place the outermost mark exactly on
        // the edge of the padding.
        EXPECT_GE(p.x, fitPadding - 1e-6);
        EXPECT_LE(p.x, width - fitPadding + 1e-6);
        EXPECT_GE(p.y, fitPadding - 1e-6);
        EXPECT_LE(p.y, height - fitPadding + 1e-6);
    }
    // Checked in both directions: no stacked pair where the marks should be apart, and at least
    // one where they cannot be.
    EXPECT_EQ(stackedPairs(c.roots, view) == 0, c.apart);
    // Equal scales: a plane point one unit right and one unit up lands as many pixels away.
    const PixelPoint o = toPixel(view, {0, 0});
    const PixelPoint right = toPixel(view, {1, 0});
    const PixelPoint up = toPixel(view, {0, 1});
    // Pixel y grows downwards while the plane's imaginary axis points up, hence o.y - up.y and not
    // the reverse.
    EXPECT_DOUBLE_EQ(right.x - o.x, o.y - up.y);
    // Exact equality holds here because moving along one axis must leave the other pixel
    // coordinate computed from the same numbers.
    EXPECT_EQ(right.y, o.y);
    EXPECT_EQ(up.x, o.x);
}

// labelName turns each case's label into its test name, so a failure can be traced to its row in
// the table.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultScale, testing::ValuesIn(scaleCases), polyroots::testing::labelName<ScaleCase>);

TEST(FittedView, OfTheRootZeroHasTheUnitCircleInSight)
{
    // A single root at 0 has no extent, so a scale taken from the spread of the roots alone would
    // divide by zero. The fit has to supply a size of its own.
    const MapView view = fittedView({root(0, 0)}, RadialScale::linear, width, height);
    const PlaneRect rect = visibleRect(view);
    EXPECT_LE(rect.left, -1);
    EXPECT_GE(rect.right, 1);
    EXPECT_LE(rect.bottom, -1);
    EXPECT_GE(rect.top, 1);
    // The centre must be exactly the origin, with no tolerance.
    EXPECT_EQ(view.centerX, 0);
    EXPECT_EQ(view.centerY, 0);
}

TEST(FittedView, OfRootsOfUnityDrawsThemOnOneCircleAboutTheOrigin)
{
    const std::vector<MapRoot> roots = unityRoots(21);
    const MapView view = fittedView(roots, RadialScale::linear, width, height);
    const PixelPoint o = toPixel(view, {0, 0});
    for (const MapRoot &r : roots) {
        const PixelPoint p = pixelOf(view, r.value);
        // Every modulus is 1, so in a linear view each mark lies exactly one unit, which is
        // pixelsPerUnit pixels, from the drawn origin.
        EXPECT_NEAR(std::hypot(p.x - o.x, p.y - o.y), view.pixelsPerUnit, 1e-9);
    }
}

TEST(LogMapping, KeepsTheAngleAndOrdersTheModuli)
{
    const std::vector<MapRoot> roots = decades();
    const Mapping mapping = mappingFor(RadialScale::logarithmic, roots);
    // A decade below the smallest modulus 1e-8.
    EXPECT_EQ(mapping.floorDecade, -9);
    // Starting at 0 makes the first comparison require that even the smallest root lies off the
    // centre, which is kept for the value 0.
    double previous = 0;
    for (const MapRoot &r : roots) {
        const PlanePoint p = planePoint(mapping, r.value);
        // The two angles can be compared directly: the roots turn in steps of 40 degrees and none
        // falls on 180, where atan2 jumps from π to -π.
        EXPECT_NEAR(std::atan2(p.y, p.x), std::atan2(r.value.im, r.value.re), 1e-12);
        const double rho = std::hypot(p.x, p.y);
        // The distance from the centre is log10 of the modulus minus floorDecade, which is -9
        // here: 1e-8 lies at 1 and 1e8 at 17.
        EXPECT_NEAR(rho, std::log10(std::hypot(r.value.re, r.value.im)) + 9, 1e-12);
        // The list is in order of rising modulus, so the distances must rise strictly too.
        EXPECT_GT(rho, previous);
        previous = rho;
    }
    // 0 at the centre; a real root exactly on the real axis.
    EXPECT_EQ(planePoint(mapping, {0, 0}).x, 0);
    EXPECT_EQ(planePoint(mapping, {0, 0}).y, 0);
    // Exactly 0, not merely near it. Going through the angle would multiply by sin(π), which in
    // doubles is about 1.2e-16, and lift the mark off the axis.
    EXPECT_EQ(planePoint(mapping, {-1e5, 0}).y, 0);
    EXPECT_LT(planePoint(mapping, {-1e5, 0}).x, 0);
}

TEST(LinearTicks, AreMultiplesOfOneStepApartAndReadApart)
{
    struct TickCase
    {
        double low, high, pixelsPerUnit;
    };
    // An ordinary range, a tiny one, a narrow one around a large number, where the labels need
    // many digits, and a lopsided one reaching into the hundreds of millions.
    for (const TickCase t : {TickCase {-1.3, 1.3, 200}, TickCase {-1.2e-4, 1.2e-4, 2e6},
             TickCase {99999.99, 100000.01, 3e4}, TickCase {-3e7, 5e8, 1e-6}}) {
        // The last argument is the smallest gap allowed between ticks, in pixels.
        const Ticks ticks = linearTicks(t.low, t.high, t.pixelsPerUnit, 80);
        ASSERT_GE(ticks.values.size(), 2u) << t.low << " to " << t.high;
        EXPECT_GE(ticks.step * t.pixelsPerUnit, 80);
        // Steps are 1, 2 or 5 times a power of ten, and the widest jump between neighbouring steps
        // is 2 to 5, a factor of 2.5. So the smallest step of at least 80 pixels stays under 200.
        // At 200 pixels per unit, 0.2 gives only 40 pixels and 0.5 gives 100.
        EXPECT_LT(ticks.step * t.pixelsPerUnit, 80 * 2.5 + 1e-9);
        // Dividing by the power of ten below the step leaves its leading digit, which must be 1, 2
        // or 5 up to rounding.
        const double mantissa = ticks.step / std::pow(10.0, std::floor(std::log10(ticks.step)));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9
            || std::fabs(mantissa - 5) < 1e-9)
            << ticks.step;
        for (std::size_t i = 0; i < ticks.values.size(); ++i) {
            const double v = ticks.values[i];
            EXPECT_GE(v, t.low);
            EXPECT_LE(v, t.high);
            // Near 100000 with a step of 0.005 the quotient is about 2e7, so its rounding error is
            // far larger than that of a small number; 1e-6 leaves room for it.
            EXPECT_NEAR(v / ticks.step, std::round(v / ticks.step), 1e-6);
            if (i > 0) {
                // Neighbouring ticks must not read the same, which would happen if the labels were
                // rounded to too few digits for the step.
                EXPECT_NE(tickText(v, ticks), tickText(ticks.values[i - 1], ticks));
            }
        }
    }
    // Steps below what doubles resolve there: no ticks rather than repeated ones.
    EXPECT_TRUE(linearTicks(1e5, 1e5 + 1e-10, 1e14, 80).values.empty());
}

// All labels of an axis in one notation: "50" beside "100", not beside "1e2".
TEST(LinearTicks, WriteOneAxisInOneNotation)
{
    struct AxisCase
    {
        double low, high, pixelsPerUnit;
        std::vector<std::string> texts;
    };
    // From -10 to 160 at 2 pixels per unit, 80 pixels are 40 units, so the step is 50 and the
    // first tick inside is 0. From -1 to 1.6e6 at 2e-4 pixels per unit they are 4e5 units, so the
    // step is 5e5. Zero is written plainly as 0 even where the other labels carry an exponent.
    for (const AxisCase &t : {AxisCase {-10, 160, 2, {"0", "50", "100", "150"}},
             AxisCase {-1.3, 1.3, 200, {"-1", "-0.5", "0", "0.5", "1"}},
             AxisCase {99999.99, 100000.01, 3e4, {"99999.99", "99999.995", "100000", "100000.005"}},
             AxisCase {-1, 1.6e6, 2e-4, {"0", "5e5", "1e6", "1.5e6"}},
             AxisCase {0, 3.2e8, 1e-6, {"0", "1e8", "2e8", "3e8"}},
             AxisCase {-1.2e-4, 1.2e-4, 2e6, {"-1e-4", "-5e-5", "0", "5e-5", "1e-4"}}}) {
        const Ticks ticks = linearTicks(t.low, t.high, t.pixelsPerUnit, 80);
        std::vector<std::string> texts;
        for (const double v : ticks.values)
            texts.push_back(tickText(v, ticks));
        // Comparing whole lists also catches a missing, extra or misplaced tick.
        EXPECT_EQ(texts, t.texts) << t.low << " to " << t.high;
    }
}

TEST(DecadeRadii, AreWholeDecadesInSightAndNoneInALinearView)
{
    const std::vector<MapRoot> roots = decades();
    const MapView view = fittedView(roots, RadialScale::logarithmic, width, height);
    const std::vector<double> radii = decadeRadii(view);
    // An empty list would let the loop pass without checking anything, and back() on it would be
    // undefined.
    ASSERT_FALSE(radii.empty());
    for (const double rho : radii) {
        // floorDecade is a whole number, so powers of ten fall on whole distances from the centre,
        // and exact equality is right here.
        EXPECT_EQ(rho, std::floor(rho));
        // A distance of 0 is the centre, which stands for the value 0 and not for a decade, so the
        // first circle is at 1.
        EXPECT_GE(rho, 1);
    }
    // The outermost root, 1e8, lies at ρ = 17.
    EXPECT_GE(radii.back(), 17);
    EXPECT_TRUE(decadeRadii(fittedView(roots, RadialScale::linear, width, height)).empty());
}

TEST(ZoomAndPan, KeepThePointUnderTheCursorAndStayFinite)
{
    const MapView view = fittedView(unityRoots(5), RadialScale::linear, width, height);
    // Well away from the middle of the picture at (320, 260), so a zoom about the centre would
    // move the point under the cursor and fail.
    const PixelPoint cursor {123, 456};
    const PlanePoint under = toPlane(view, cursor);
    const MapView zoomed = zoomedView(view, cursor, 1.25);
    EXPECT_DOUBLE_EQ(zoomed.pixelsPerUnit, view.pixelsPerUnit * 1.25);
    const PlanePoint still = toPlane(zoomed, cursor);
    // The centre has to shift with the scale so that this point keeps its pixel; the tolerance
    // covers the rounding of that shift.
    EXPECT_NEAR(still.x, under.x, 1e-12);
    EXPECT_NEAR(still.y, under.y, 1e-12);

    const MapView panned = pannedView(view, 30, -20);
    // The drawn origin moves by the same pixels as the pan: 30 to the right, and 20 up, since
    // pixel y grows downwards.
    const PixelPoint moved = toPixel(panned, {0, 0});
    const PixelPoint before = toPixel(view, {0, 0});
    EXPECT_NEAR(moved.x - before.x, 30, 1e-9);
    EXPECT_NEAR(moved.y - before.y, -20, 1e-9);

    // A thousand wheel steps either way stop at limits where ticks still read apart.
    MapView in = view, out = view;
    // Without limits the scale would change by a factor of 1.25^1000, about 1e97, in each
    // direction; 0.8 is the inverse of 1.25.
    for (int i = 0; i < 1000; ++i) {
        in = zoomedView(in, cursor, 1.25);
        out = zoomedView(out, cursor, 0.8);
    }
    for (const MapView &v : {in, out}) {
        // A scale of 0 or one that is not finite would make the visible rectangle meaningless, so
        // the test stops before computing it.
        ASSERT_TRUE(std::isfinite(v.pixelsPerUnit) && v.pixelsPerUnit > 0);
        ASSERT_TRUE(std::isfinite(v.centerX) && std::isfinite(v.centerY));
        const PlaneRect rect = visibleRect(v);
        // The limit has to come before the doubles run out: at the deepest zoom neighbouring ticks
        // around this centre must still be distinct numbers, otherwise linearTicks gives none.
        EXPECT_FALSE(linearTicks(rect.left, rect.right, v.pixelsPerUnit, 80).values.empty());
    }
}

struct DiscCase
{
    const char *label;
    Complex center;
    // Infinity stands for a root with nothing proven about it and must give no disc at all, not
    // one that covers the view.
    double radius;
    DiscShape shape;
};

void PrintTo(const DiscCase &c, std::ostream *os)
{
    *os << c.label;
}

// In the fitted linear view of the unit square's corners ±1 ± i.
const DiscCase discCases[] = {
    {"a proven radius of 1e-14", {1, 1}, 1e-14, DiscShape::tooSmall},
    {"nothing proven", {1, 1}, INFINITY, DiscShape::none},
    {"a disc of radius 0.5", {1, -1}, 0.5, DiscShape::outline},
    {"a disc larger than the view", {0.5, 0}, 1e6, DiscShape::covers},
    {"a disc far away", {50, 50}, 1, DiscShape::outside},
    // Its boundary passes the origin, far larger than the picture.
    {"a disc of 1e9 whose edge crosses the view", {1e9, 0}, 1e9, DiscShape::outline},
};

class DiscPictures : public testing::TestWithParam<DiscCase>
{ };

TEST_P(DiscPictures, HaveTheirShapeAndTheirBoundaryToScale)
{
    const DiscCase &c = GetParam();
    // The roots are only there to fix the view. The discs are passed on their own and need not
    // belong to any of the four.
    const MapView view = fittedView(
        {root(1, 1), root(-1, 1), root(-1, -1), root(1, -1)}, RadialScale::linear, width, height);
    const DiscPicture disc = discPicture(view, c.center, c.radius);
    EXPECT_EQ(disc.shape, c.shape);
    // Points come with the outline shape and with no other, so a painter can decide by the shape
    // alone.
    EXPECT_EQ(disc.outline.empty(), c.shape != DiscShape::outline);
    // About 825 pixels, which puts the bound below at about 8250. The full circle of the 1e9 disc
    // would lie far beyond it, so only an arc near the picture may be returned.
    const double diagonal = std::hypot(width, height);
    for (const PixelPoint &p : disc.outline) {
        // Near the picture, whatever the disc's size, so that the painter gets sane numbers.
        EXPECT_LT(std::fabs(p.x), 10 * diagonal);
        EXPECT_LT(std::fabs(p.y), 10 * diagonal);
    }
    if (c.shape != DiscShape::outline)
        return;
    // The arc's points that lie in sight are on the circle, within a pixel.
    int inSight = 0;
    // Points out of sight may stray from the circle, as they only serve to close the shape; those
    // in sight must lie on it.
    for (const PixelPoint &p : disc.outline) {
        if (p.x < 0 || p.x > width || p.y < 0 || p.y > height)
            continue;
        const PlanePoint q = toPlane(view, p);
        const double d = std::hypot(q.x - c.center.re, q.y - c.center.im);
        // Both lengths are turned into pixels, so the tolerance means one pixel whatever the
        // disc's size. Even at 1e9 the rounding of a double is around 1e-7 units, far less than
        // that.
        EXPECT_NEAR(d * view.pixelsPerUnit, c.radius * view.pixelsPerUnit, 1.0);
        ++inSight;
    }
    // At least five points must have been checked. Otherwise an outline wholly out of sight would
    // pass with nothing compared.
    EXPECT_GT(inSight, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscPictures, testing::ValuesIn(discCases), polyroots::testing::labelName<DiscCase>);

TEST(DiscPictures, InALogViewAreTheImageOfTheCircle)
{
    const std::vector<MapRoot> roots {root(1e-3, 0), root(1, 0), root(1e3, 0)};
    // The logarithmic scale is asked for directly and not left to defaultScale, since the test is
    // about the shape of the disc in that mapping.
    const MapView view = fittedView(roots, RadialScale::logarithmic, width, height);
    // Radius 0.5 about 1: each point of the outline maps back onto that circle.
    const DiscPicture disc = discPicture(view, {1, 0}, 0.5);
    ASSERT_EQ(disc.shape, DiscShape::outline);
    for (const PixelPoint &p : disc.outline) {
        const PlanePoint q = toPlane(view, p);
        // The inverse of the mapping: the distance from the centre plus floorDecade is the power
        // of ten. With a floorDecade of -4, a point at distance 4 goes back to modulus 10^0 = 1.
        const double modulus = std::pow(10.0, std::hypot(q.x, q.y) + view.mapping.floorDecade);
        const double angle = std::atan2(q.y, q.x);
        // The circle is not a circle on screen, so the check is made on the values: each one must
        // lie 0.5 from 1. The circle stays clear of 0, with moduli from 0.5 to 1.5, so the
        // logarithm is defined all along it.
        EXPECT_NEAR(
            std::hypot(modulus * std::cos(angle) - 1, modulus * std::sin(angle)), 0.5, 1e-9);
    }
    // The same centre with a radius far below a pixel is reported as too small, as in a linear
    // view.
    EXPECT_EQ(discPicture(view, {1, 0}, 1e-12).shape, DiscShape::tooSmall);
}

TEST(MarkAt, FindsTheNearestMarkWithinReachInListOrder)
{
    // The expected results are places in this vector, not the listIndex values from root(), whose
    // counter has moved on by now.
    const std::vector<MapRoot> roots {root(0, 0), root(0, 0), root(1, 0)};
    const MapView view = fittedView(roots, RadialScale::linear, width, height);
    const PixelPoint zero = pixelOf(view, {0, 0});
    const PixelPoint one = pixelOf(view, {1, 0});
    // Two marks at one place: the first listed.
    EXPECT_EQ(markAt(roots, view, {zero.x + 3, zero.y}, 7), 0);
    // The cursor is about 2.8 pixels away, the root of 2² + 2², which is inside the reach of 7.
    EXPECT_EQ(markAt(roots, view, {one.x - 2, one.y + 2}, 7), 2);
    // Twenty pixels is beyond the reach, and -1 says that no mark was hit.
    EXPECT_EQ(markAt(roots, view, {zero.x, zero.y + 20}, 7), -1);
}

TEST(NumberTexts, ReadBackAndAreShort)
{
    // The values are chosen to need all their digits, an extreme exponent or a sign on zero. Each
    // text must give the same number again through strtod.
    for (const double v : {0.1, -244.94897427831779, 1e-300, 2.6435030577690983, -0.0})
        EXPECT_EQ(std::strtod(exactText(v).c_str(), nullptr), v) << exactText(v);
    // Seventeen significant digits are enough to tell any two doubles apart, so the text of 0.1
    // shows the digits that fifteen would hide.
    EXPECT_EQ(exactText(0.1), "0.10000000000000001");
}

TEST(MapRoots, GivesEachListedRootItsKindInListOrder)
{
    polyroots::RootReport report;
    // One root for each pairing of stage and confirmation, so every branch of the choice of kind
    // is taken once.
    report.roots = {{{1, 0}, polyroots::RootStage::search, true, 1e-15, 1},
        {{2, 0}, polyroots::RootStage::search, false, 0.5, 1},
        {{3, 0}, polyroots::RootStage::completion, true, 1e-14, 2},
        {{4, 0}, polyroots::RootStage::completion, false, 0.1, 1}};
    const std::vector<MapRoot> roots = mapRoots(report);
    // Stops on a wrong count, since the checks below index up to 3.
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[0].kind, MarkKind::searchRoot);
    // Lack of confirmation changes the kind only for a root from the search.
    EXPECT_EQ(roots[1].kind, MarkKind::falseValue);
    EXPECT_EQ(roots[2].kind, MarkKind::addedRoot);
    // An unconfirmed root from completion is still drawn as an added one; that it is unconfirmed
    // shows only in its flag, checked next.
    EXPECT_EQ(roots[3].kind, MarkKind::addedRoot);
    EXPECT_FALSE(roots[3].confirmed);
    // The index counts from 0 in the report's order, so a mark can be matched to its line in the
    // list of roots.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(roots[static_cast<std::size_t>(i)].listIndex, i);
    EXPECT_EQ(roots[2].multiplicity, 2);
}

} // namespace
