// The graph's arithmetic: values whose proven bounds hold against 2048-bit evaluation, the y
// scales, fitting with every real root in sight and the default scale, zoom, pan and box, ticks,
// the curve's runs, the typed point and the shown values.
#include "graph/graphgeometry.h"

#include "engine/certifiedsolve.h"
#include "tests/support/exactpolynomial.h"
#include "tests/support/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using polyroots::Complex;
using polyroots::RootReport;
using namespace polyroots::graph;

namespace {

RootReport reportOf(const std::vector<double> &coefficients)
{
    polyroots::CertifiedSolve solved;
    polyroots::solveCertified(
        static_cast<int>(coefficients.size()) - 1, coefficients.data(), {}, solved);
    return solved.report;
}

std::vector<Complex> complexOf(const std::vector<double> &c)
{
    std::vector<Complex> z;
    for (const double a : c)
        z.push_back({a, 0.0});
    return z;
}

std::vector<double> wideCase()
{
    std::vector<double> c(23, 0.0);
    c[0] = 0.01;
    c[2] = -1e10;
    return c;
}

// p and p′ at points near roots (where cancellation is worst) and far out: the proven error
// covers the distance to the 2048-bit value. Coefficients are multiples of 2⁻¹⁰, so that the
// derivative's k·a_k are exact and the exact derivative can be held to the same test.
TEST(GraphEvaluation, BoundsHold)
{
    std::mt19937_64 random(polyroots::testing::testSeed());
    std::uniform_int_distribution<int> draw(-4096, 4096);
    for (int trial = 0; trial < 200; ++trial) {
        const int degree = 1 + trial % 22;
        std::vector<double> c;
        for (int k = 0; k <= degree; ++k)
            c.push_back(std::ldexp(draw(random), -10));
        if (c[0] == 0)
            c[0] = 1;
        std::vector<double> d;
        for (int k = 0; k < degree; ++k)
            d.push_back((degree - k) * c[static_cast<std::size_t>(k)]);
        const polyroots::testing::ExactPolynomial exact(complexOf(c));
        const polyroots::testing::ExactPolynomial exactDerivative(complexOf(d));
        std::vector<Complex> points {{0.5, 0}, {-3.25, 0}, {1e3, 0}, {0.1, 0.7}, {-2, -1e-3}};
        for (const polyroots::ListedRoot &r : reportOf(c).roots) {
            if (polyroots::isFinite(r.value))
                points.push_back(r.value);
        }
        for (const Complex z : points) {
            const Evaluation v = evaluate(c, z);
            if (v.valid) {
                EXPECT_LE(exact.errorOf(z, v.value), v.error) << trial;
            }
            const Evaluation dv = evaluateDerivative(c, z);
            if (dv.valid) {
                EXPECT_LE(exactDerivative.errorOf(z, dv.value), dv.error) << trial;
            }
        }
    }
}

// The derivative's own rounding counted: 0.1 is not 1/10, and 3·0.1 not its triple.
TEST(GraphEvaluation, DerivativeOfInexactCoefficients)
{
    const std::vector<double> c {0.1, 0.1, 0.1, 0.1};
    // p′(x) = 0.3x² + 0.2x + 0.1 with the doubles' 0.1: exact at x = 1 is 6·0.1 (double 0.1).
    const Evaluation dv = evaluateDerivative(c, {1.0, 0.0});
    ASSERT_TRUE(dv.valid);
    // 6 times the double 0.1 needs 56 bits: exact in the 64 of x86's long double.
    if (std::numeric_limits<long double>::digits < 56)
        GTEST_SKIP() << "long double holds no 56 bits here";
    const long double exactSix = 6.0L * static_cast<long double>(0.1);
    EXPECT_LE(std::fabs(static_cast<long double>(dv.value.re) - exactSix), dv.error);
    EXPECT_EQ(dv.value.im, 0.0);
}

TEST(GraphEvaluation, OverflowHasNoBound)
{
    EXPECT_FALSE(evaluate({1, 0, 0}, {1e200, 0}).valid);
    EXPECT_TRUE(evaluate({1, 0, 0}, {1e100, 0}).valid);
}

TEST(GraphEvaluation, SolvedPolynomialReplacesASmallLeadingCoefficient)
{
    const std::vector<Complex> small {{0.001, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(solvedPolynomial(3, small.data()), (std::vector<double> {1, 2, 3}));
    const std::vector<Complex> kept {{0.01, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(solvedPolynomial(3, kept.data()), (std::vector<double> {0.01, 2, 3}));
}

TEST(GraphScale, SymlogIsOddMonotoneAndInvertible)
{
    const YMapping m {YScale::symlog, 1e-3};
    double last = -HUGE_VAL;
    for (const double y : {-1e300, -1e20, -5.0, -1e-3, -1e-9, 0.0, 1e-9, 1e-3, 5.0, 1e20, 1e300}) {
        const double s = scaled(m, y);
        EXPECT_GT(s, last);
        last = s;
        EXPECT_EQ(scaled(m, -y), -s);
        EXPECT_NEAR(unscaled(m, s), y, std::fabs(y) * 1e-12);
    }
    // A decade a unit beyond the threshold.
    EXPECT_NEAR(scaled(m, 1e7) - scaled(m, 1e6), 1.0, 1e-9);
    const YMapping linear;
    EXPECT_EQ(scaled(linear, -7.5), -7.5);
}

// Every real root lies in the fitted picture; the default scale is linear for values within a few
// decades and symmetric logarithmic for 0.01x²² − 10¹⁰x²⁰.
TEST(GraphView, FitShowsEveryRealRootInTheDefaultScale)
{
    struct Case
    {
        std::vector<double> c;
        YScale scale;
    };
    const std::vector<Case> cases {{{1, -2, -5, 6}, YScale::linear},
        {{1, -1, -3, 5, -2}, YScale::linear}, {wideCase(), YScale::symlog},
        {{1, 0, 60000, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1e9}, YScale::symlog},
        {{1, 0, 1}, YScale::linear}};
    for (const Case &c : cases) {
        const RootReport report = reportOf(c.c);
        const GraphView view = fittedView(c.c, report, 700, 450);
        EXPECT_EQ(view.mapping.scale, c.scale) << c.c.size();
        for (const polyroots::ListedRoot &r : report.roots) {
            if (r.value.im != 0 || !r.confirmed)
                continue;
            const double column = columnOf(view, r.value.re);
            const double row = rowOf(view, 0.0);
            EXPECT_GT(column, 0);
            EXPECT_LT(column, view.width);
            EXPECT_GT(row, 0);
            EXPECT_LT(row, view.height);
        }
    }
}

TEST(GraphView, ZoomKeepsTheAnchorPanAndBoxMoveTheRanges)
{
    const std::vector<double> c {1, -2, -5, 6};
    const GraphView view = fittedView(c, reportOf(c), 700, 450);
    const double x = xAt(view, 200), y = yAt(view, 100);
    const GraphView zoomed = zoomedView(view, 200, 100, 2.0);
    EXPECT_NEAR(xAt(zoomed, 200), x, 1e-12);
    EXPECT_NEAR(yAt(zoomed, 100), y, 1e-12);
    EXPECT_NEAR((zoomed.xMax - zoomed.xMin) * 2, view.xMax - view.xMin, 1e-12);

    const GraphView panned = pannedView(view, 70, -45);
    EXPECT_NEAR(columnOf(panned, x), 270, 1e-9);
    EXPECT_NEAR(rowOf(panned, y), 55, 1e-9);
    const GraphView back = pannedView(panned, -70, 45);
    EXPECT_NEAR(back.xMin, view.xMin, 1e-12);

    const GraphView boxed = boxedView(view, 100, 50, 300, 250);
    EXPECT_NEAR(boxed.xMin, xAt(view, 100), 1e-12);
    EXPECT_NEAR(boxed.xMax, xAt(view, 300), 1e-12);
    EXPECT_NEAR(yAt(boxed, 0), yAt(view, 50), 1e-9);
    EXPECT_NEAR(yAt(boxed, boxed.height), yAt(view, 250), 1e-9);
    // A box too small to mean one is a click.
    EXPECT_EQ(boxedView(view, 100, 50, 102, 250).xMin, view.xMin);

    // Zooming in without end stops where pixels could no longer be told apart.
    GraphView deep = view;
    for (int i = 0; i < 400; ++i)
        deep = zoomedView(deep, 350, 225, 2.0);
    EXPECT_GT(deep.xMax - deep.xMin, 0);
    EXPECT_LT(xAt(deep, 0), xAt(deep, 1));
    GraphView far = view;
    for (int i = 0; i < 2000; ++i)
        far = zoomedView(far, 350, 225, 0.5);
    EXPECT_LE(std::fabs(far.xMax), 1e300);
}

TEST(GraphTicks, OneTwoFiveStepsApartAndInRange)
{
    for (const auto &[low, high, pixels] :
        std::vector<std::tuple<double, double, double>> {{-2.6, 3.6, 700}, {0, 1e-7, 500},
            {-1.2e6, 1.2e6, 760}, {1e15, 1e15 + 64, 400}, {-1, 1, 90}, {999.5, 1000.5, 600}}) {
        const double perUnit = pixels / (high - low);
        const Ticks t = linearTicks(low, high, perUnit, 80);
        ASSERT_FALSE(t.values.empty()) << low;
        const double mantissa = t.step / std::pow(10.0, std::floor(std::log10(t.step) + 1e-12));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9
            || std::fabs(mantissa - 5) < 1e-9)
            << t.step;
        EXPECT_GE(t.step * perUnit, 80 * (1 - 1e-12));
        EXPECT_LT(t.step * perUnit, 80 * 5.0);
        for (const double v : t.values) {
            EXPECT_GE(v, low);
            EXPECT_LE(v, high);
        }
        // Neighbouring labels differ.
        for (std::size_t i = 1; i < t.values.size(); ++i)
            EXPECT_NE(tickLabel(t.values[i - 1], t), tickLabel(t.values[i], t));
    }
    // Beyond what doubles tell apart: none.
    EXPECT_TRUE(linearTicks(1.0, 1.0 + 1e-15, 1e17, 80).values.empty());
}

TEST(GraphTicks, SymlogTicksArePowersOfTen)
{
    const std::vector<double> c = wideCase();
    const GraphView view = fittedView(c, reportOf(c), 700, 450);
    ASSERT_EQ(view.mapping.scale, YScale::symlog);
    const Ticks t = yTicks(view, 40);
    ASSERT_GE(t.values.size(), 3u);
    for (const double v : t.values) {
        if (v == 0)
            continue;
        const double k = std::log10(std::fabs(v));
        EXPECT_NEAR(k, std::round(k), 1e-12);
        EXPECT_GE(std::fabs(v), view.mapping.threshold);
    }
    for (std::size_t i = 1; i < t.values.size(); ++i)
        EXPECT_GE(rowOf(view, t.values[i - 1]) - rowOf(view, t.values[i]), 40 * (1 - 1e-9));
    EXPECT_EQ(tickLabel(1e130, t), "1e130");
    EXPECT_EQ(tickLabel(-1e20, t), "-1e20");
}

TEST(GraphTicks, Labels)
{
    Ticks t;
    t.step = 0.5;
    t.values = {-1, -0.5, 0, 0.5, 1};
    EXPECT_EQ(tickLabel(-0.5, t), "-0.5");
    EXPECT_EQ(tickLabel(1, t), "1.0");
    t.step = 10;
    t.values = {0, 10, 40};
    EXPECT_EQ(tickLabel(40, t), "40");
    t.step = 5e5;
    t.values = {-1e6, -5e5, 0, 5e5, 1e6};
    t.precision = 1;
    EXPECT_EQ(tickLabel(-5e5, t), "-5e5");
    EXPECT_EQ(tickText(2.5e-7, 2), "2.5e-7");
}

// One point a column; values that overflow break the line.
TEST(GraphCurve, RunsBreakWhereValuesAreNotFinite)
{
    GraphView view;
    view.xMin = -1e200;
    view.xMax = 1e200;
    view.width = 100;
    view.height = 100;
    const std::vector<std::vector<CurvePoint>> runs = curveRuns({1, 0, 0}, view);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LT(runs[0].size(), 101u);
    GraphView plain;
    plain.width = 100;
    plain.height = 80;
    const std::vector<std::vector<CurvePoint>> line = curveRuns({1, 0}, plain);
    ASSERT_EQ(line.size(), 1u);
    ASSERT_EQ(line[0].size(), 101u);
    EXPECT_EQ(line[0][0].row, 80);
    EXPECT_EQ(line[0][100].row, 0);
}

TEST(GraphPoint, ReadsRealAndComplexPoints)
{
    struct Case
    {
        const char *text;
        bool ok;
        Complex z;
    };
    const std::vector<Case> cases {{"2", true, {2, 0}}, {" -0.5 +0.866i ", true, {-0.5, 0.866}},
        {"2i", true, {0, 2}}, {"i", true, {0, 1}}, {"-i", true, {0, -1}}, {"1 - i", true, {1, -1}},
        {"1e-3-2e+2i", true, {1e-3, -200}}, {"-1e5", true, {-1e5, 0}},
        {"0x1p-3+0x1p4i", true, {0.125, 16}}, {"", false, {}}, {"x", false, {}}, {"1+", false, {}},
        {"1 2", false, {}}, {"1e999", false, {}}, {"ii", false, {}}};
    for (const Case &c : cases) {
        const std::optional<Complex> z = readPoint(c.text);
        ASSERT_EQ(z.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(z->re, c.z.re) << c.text;
            EXPECT_EQ(z->im, c.z.im) << c.text;
        }
    }
}

// The shown decimal lies within the shown error of the exact value, whatever the digits.
TEST(GraphShownValue, TheDecimalIsWithinItsError)
{
    // Exact values 1/3 and 2/3·10⁻²⁰⁰ cannot be doubles; the value given is off by `error`.
    for (const double error : {0.0, 1e-17, 1e-10, 0.3, 2.0}) {
        const double value = 1.0 / 3;
        const ShownValue shown = shownValue(value, error, 17);
        const double read = std::strtod(shown.text.c_str(), nullptr);
        // The decimal and the double 1/3 are within the shown error less the proven one.
        EXPECT_LE(std::fabs(read - value), shown.error - error) << shown.text;
        EXPECT_GE(shown.error, error);
    }
    EXPECT_EQ(shownValue(-4, 8.9e-16, 12).text, "-4");
    EXPECT_EQ(shownValue(5.889042648, 1e-15, 10).text, "5.889042648");
    EXPECT_EQ(shownValue(123456.0, 10.0, 17).text, "1.235e5");
    EXPECT_EQ(shownValue(0.0, 1e-20, 17).text, "0");
}

} // namespace
