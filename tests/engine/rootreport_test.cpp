// Certification and completion: what completeRoots() proves about the search's roots and adds.
#include "engine/rootreport.h"

#include "enginetesting.h"
#include "tests/support/exactpolynomial.h"
#include "tests/support/expansion.h"
#include "tests/support/random.h"
#include "tests/support/testname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace polyroots::testing {
namespace {

std::vector<Complex> monomialMinus(int degree, double constant)
{
    std::vector<Complex> c(degree + 1, Complex {0.0, 0.0});
    c[0] = {1.0, 0.0};
    c[degree] = {-constant, 0.0};
    return c;
}

RootReport reportFor(const std::vector<Complex> &coefficients, std::vector<Complex> &searchRoots)
{
    const int degree = static_cast<int>(coefficients.size()) - 1;
    PolynomialSolver solver(degree, coefficients.data());
    searchRoots.assign(std::max(degree, 0), Complex {0.0, 0.0});
    int count = 0;
    solver.solve(true, false, count, searchRoots.data());
    searchRoots.resize(count);
    return completeRoots(degree, coefficients.data(), count, searchRoots.data());
}

// How often p winds around 0 along the circle of radius r around z, from values computed with
// 2048 bits and compared by their arguments: an independent check that a disc holds its roots.
// (Arguments from the midpoints: a test's check, not a proof.)
int windingNumber(const std::vector<Complex> &coefficients, Complex z, double r)
{
    const ExactPolynomial p(coefficients);
    const auto argumentAt = [&](double angle) {
        const Complex offset {r * std::cos(angle), r * std::sin(angle)};
        return p.argumentAt(z, offset);
    };
    // Steps of the argument above one radian are split again, so that a root just outside the
    // circle cannot make a step look like its opposite; down to arcs of about 1e-16 of the
    // circle, as a root may lie that near a tight disc's edge.
    std::function<double(double, double, double, double, int)> turn
        = [&](double from, double to, double argFrom, double argTo, int depth) {
              const double step = std::remainder(argTo - argFrom, 2.0 * M_PI);
              if (std::fabs(step) < 1.0 || depth == 0)
                  return step;
              const double middle = 0.5 * (from + to);
              const double argMiddle = argumentAt(middle);
              return turn(from, middle, argFrom, argMiddle, depth - 1)
                  + turn(middle, to, argMiddle, argTo, depth - 1);
          };
    constexpr int samples = 64;
    double total = 0.0;
    double previous = argumentAt(0.0);
    const double first = previous;
    for (int s = 1; s <= samples; ++s) {
        const double angle = 2.0 * M_PI * s / samples;
        const double argument = s == samples ? first : argumentAt(angle);
        total += turn(2.0 * M_PI * (s - 1) / samples, angle, previous, argument, 50);
        previous = argument;
    }
    return static_cast<int>(std::lround(total / (2.0 * M_PI)));
}

// What must hold for every report: the search's roots untouched and first, counts that add up,
// conjugates paired, and every certified disc of a simple root winding once around 0.
void expectSound(const std::vector<Complex> &coefficients, const std::vector<Complex> &searchRoots,
    const RootReport &report)
{
    const int degree = static_cast<int>(coefficients.size()) - 1;
    ASSERT_EQ(report.searchCount, static_cast<int>(searchRoots.size()));
    ASSERT_EQ(report.roots.size(), searchRoots.size() + report.addedCount);
    for (std::size_t i = 0; i < searchRoots.size(); ++i) {
        EXPECT_EQ(std::memcmp(&report.roots[i].value, &searchRoots[i], sizeof(Complex)), 0) << i;
        EXPECT_EQ(report.roots[i].stage, RootStage::search);
    }
    int confirmed = 0, unconfirmedAdded = 0;
    for (std::size_t i = 0; i < report.roots.size(); ++i) {
        const ListedRoot &root = report.roots[i];
        EXPECT_EQ(root.stage, i < searchRoots.size() ? RootStage::search : RootStage::completion);
        if (root.stage == RootStage::search)
            confirmed += root.confirmed ? 1 : 0;
        else
            unconfirmedAdded += root.confirmed ? 0 : 1;
        if (root.confirmed) {
            EXPECT_LE(root.radius, confirmationRatio * modulus(root.value));
            EXPECT_GE(root.multiplicity, 1);
        }
        if (root.confirmed && root.multiplicity == 1 && root.radius > 0.0) {
            EXPECT_EQ(windingNumber(coefficients, root.value, root.radius), 1)
                << root.value << " within " << root.radius;
        }
        if (root.stage == RootStage::completion && root.confirmed && root.value.im != 0.0) {
            const Complex mirror {root.value.re, -root.value.im};
            EXPECT_TRUE(std::any_of(report.roots.begin(), report.roots.end(),
                [&](const ListedRoot &r) {
                    return r.confirmed && r.value.re == mirror.re && r.value.im == mirror.im;
                }))
                << "no exact conjugate of " << root.value;
        }
    }
    EXPECT_EQ(report.searchConfirmed, confirmed);
    EXPECT_EQ(report.addedUnconfirmed, unconfirmedAdded);
    EXPECT_EQ(report.searchConfirmed + report.addedCount, degree);
}

struct Case
{
    std::string label;
    std::vector<Complex> coefficients;
    std::vector<double> realRoots; // closed form, when all roots are real
    int falseSearchRoots; // search roots that must come out not confirmed; -1: not checked
};

// A failing case names its polynomial, not its bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.label;
}

class RootReportCase : public ::testing::TestWithParam<Case>
{ };

// Every confirmed root lies within its radius (and the rounding of the closed form) of a true root.
TEST_P(RootReportCase, ListsEveryRootWithAProof)
{
    const Case &c = GetParam();
    std::vector<Complex> searchRoots;
    const RootReport report = reportFor(c.coefficients, searchRoots);
    expectSound(c.coefficients, searchRoots, report);
    EXPECT_EQ(report.status, CompletionStatus::complete);
    EXPECT_EQ(report.addedUnconfirmed, 0);
    if (c.falseSearchRoots >= 0) {
        EXPECT_EQ(report.searchCount - report.searchConfirmed, c.falseSearchRoots);
    }
    for (const ListedRoot &root : report.roots) {
        if (!root.confirmed || c.realRoots.empty())
            continue;
        const double nearest = std::accumulate(
            c.realRoots.begin(), c.realRoots.end(), INFINITY, [&](double best, double t) {
                return std::min(best, std::hypot(root.value.re - t, root.value.im));
            });
        EXPECT_LE(nearest, root.radius + 1e-15 * std::fabs(root.value.re)) << root.value;
    }
}

const std::vector<double> wilkinson20 = [] {
    std::vector<double> r;
    for (int i = 1; i <= 20; ++i)
        r.push_back(i);
    return r;
}();

INSTANTIATE_TEST_SUITE_P(Table, RootReportCase,
    ::testing::Values(
        Case {"x(x+1)(x-1)(x-2)...(x-9)", expandRealRoots({0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
            {0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        Case {"x^12+60000x^10-1e9",
            [] {
                std::vector<Complex> c(13, Complex {0.0, 0.0});
                c[0] = {1.0, 0.0};
                c[2] = {60000.0, 0.0};
                c[12] = {-1e9, 0.0};
                return c;
            }(),
            {}, 10},
        Case {"x(x-1e-4)(x+1e-4)", realCoefficients({1, 0, -1e-8, 0}), {0, 1e-4, -1e-4}, 3},
        Case {"x(x-1e-8)", realCoefficients({1, -1e-8, 0}), {0, 1e-8}, 2},
        Case {"1e10(x-1.25e-4)(x-2.5e-4)(x-5e-4)",
            realCoefficients({1e10, -8.75e6, 2187.5, -0.15625}), {1.25e-4, 2.5e-4, 5e-4}, 3},
        Case {"x^21-1", monomialMinus(21, 1.0), {}, -1},
        Case {"x^22-1", monomialMinus(22, 1.0), {}, 0},
        Case {"(x-1)^5", expandRealRoots({1, 1, 1, 1, 1}), {1}, 0},
        Case {"0.01x^22-1e10",
            [] {
                std::vector<Complex> c(23, Complex {0.0, 0.0});
                c[0] = {0.01, 0.0};
                c[22] = {-1e10, 0.0};
                return c;
            }(),
            {}, -1},
        Case {"0.01x^22+1e10x^21",
            [] {
                std::vector<Complex> c(23, Complex {0.0, 0.0});
                c[0] = {0.01, 0.0};
                c[1] = {1e10, 0.0};
                return c;
            }(),
            {0, -1e12}, -1},
        Case {"x^3(x-2)", realCoefficients({1, -2, 0, 0, 0}), {0, 2}, -1}),
    labelName<Case>);

// x^21 − 1: the search finds nothing; completion lists the 21 roots of unity, each within its
// radius of the closed form.
TEST(RootReport, RootsOfUnityInClosedForm)
{
    std::vector<Complex> searchRoots;
    const RootReport report = reportFor(monomialMinus(21, 1.0), searchRoots);
    ASSERT_EQ(report.addedCount + report.searchConfirmed, 21);
    std::vector<char> used(21, 0);
    for (const ListedRoot &root : report.roots) {
        if (!root.confirmed)
            continue;
        const double angle = std::atan2(root.value.im, root.value.re);
        const int k = static_cast<int>(std::lround(angle / (2.0 * M_PI / 21) + 21)) % 21;
        // In long double: the radii are now within an ulp, finer than 2π·k/21 rounded to a double.
        const long double angle21 = 2.0L * 3.141592653589793238462643383279502884L * k / 21;
        const Complex exact {
            static_cast<double>(std::cos(angle21)), static_cast<double>(std::sin(angle21))};
        EXPECT_LE(modulus(root.value - exact), root.radius + 4e-16) << k;
        EXPECT_FALSE(used[k]) << "root " << k << " listed twice";
        used[k] = 1;
    }
}

// (x − 1)…(x − 20) from its stored coefficients: every root real, confirmed, and its disc holding
// a sign change (the winding check in expectSound).
TEST(RootReport, WilkinsonsPolynomialFromItsStoredCoefficients)
{
    const std::vector<Complex> c = expandRealRoots(wilkinson20);
    std::vector<Complex> searchRoots;
    const RootReport report = reportFor(c, searchRoots);
    expectSound(c, searchRoots, report);
    EXPECT_EQ(report.addedUnconfirmed, 0);
    for (const ListedRoot &root : report.roots)
        EXPECT_TRUE(root.confirmed) << root.value;
}

// Exact multiple roots keep their multiplicity: (x − 1)^5 is five times 1 within radius 0.
TEST(RootReport, MultipleRootWithItsMultiplicity)
{
    std::vector<Complex> searchRoots;
    const RootReport report = reportFor(expandRealRoots({1, 1, 1, 1, 1}), searchRoots);
    EXPECT_EQ(report.addedCount, 0);
    for (const ListedRoot &root : report.roots) {
        EXPECT_TRUE(root.confirmed);
        EXPECT_EQ(root.multiplicity, 5);
        EXPECT_EQ(root.radius, 0.0);
    }
}

// Two elevenfold roots: each cluster proven as one disc holding exactly its eleven roots.
TEST(RootReport, TwoElevenfoldRoots)
{
    std::vector<double> roots;
    for (int i = 0; i < 11; ++i) {
        roots.push_back(1.0);
        roots.push_back(-1.0);
    }
    const std::vector<Complex> c = expandRealRoots(roots);
    std::vector<Complex> searchRoots;
    const RootReport report = reportFor(c, searchRoots);
    expectSound(c, searchRoots, report);
    int near[2] = {0, 0};
    for (const ListedRoot &root : report.roots) {
        if (!root.confirmed)
            continue;
        EXPECT_EQ(root.multiplicity, 11);
        const int side = root.value.re > 0.0 ? 0 : 1;
        EXPECT_LE(modulus(root.value - Complex {side == 0 ? 1.0 : -1.0, 0.0}), root.radius);
        ++near[side];
    }
    EXPECT_EQ(near[0], 11);
    EXPECT_EQ(near[1], 11);
}

// Non-finite coefficients add nothing and confirm nothing; huge ones end and stay sound.
TEST(RootReport, BadCoefficients)
{
    for (const double bad : {NAN, INFINITY, -INFINITY}) {
        const std::vector<Complex> c = realCoefficients({1, bad, 1});
        std::vector<Complex> searchRoots;
        const RootReport report = reportFor(c, searchRoots);
        EXPECT_EQ(report.status, CompletionStatus::invalidInput) << bad;
        EXPECT_EQ(report.addedCount, 0);
        EXPECT_EQ(report.searchConfirmed, 0);
    }
    // A leading 0 leaves no polynomial of the degree to certify; the search used 1 in its place.
    for (const double zero : {0.0, -0.0}) {
        const std::vector<Complex> c = realCoefficients({zero, 1, -1});
        std::vector<Complex> searchRoots;
        const RootReport report = reportFor(c, searchRoots);
        EXPECT_EQ(report.status, CompletionStatus::invalidInput) << zero;
        EXPECT_EQ(report.addedCount, 0);
        EXPECT_EQ(report.searchConfirmed, 0);
    }
    for (const auto &c : {realCoefficients({1, 1e300, 1}), realCoefficients({1e300, 0, -1}),
             realCoefficients({0.01, 1e300, -1e300, 1})}) {
        std::vector<Complex> searchRoots;
        const RootReport report = reportFor(c, searchRoots);
        EXPECT_NE(report.status, CompletionStatus::invalidInput);
        expectSound(c, searchRoots, report);
    }
}

// A leading coefficient below the guard's bound: the search solves the polynomial with 1 in its
// place, and the report still proves the roots of the one given, with every disc checked against
// it, including a root beyond the doubles.
TEST(RootReport, SmallLeadingCoefficientIsCertifiedAsGiven)
{
    for (const auto &c : {realCoefficients({0.001, 1, 2}), realCoefficients({0.005, -3, 0, 1}),
             realCoefficients({-1e-300, 1, -1}), realCoefficients({5e-324, 1, 1}),
             realCoefficients({0.009, 0, 0, 0, -1})}) {
        std::vector<Complex> searchRoots;
        const RootReport report = reportFor(c, searchRoots);
        EXPECT_NE(report.status, CompletionStatus::invalidInput);
        expectSound(c, searchRoots, report);
        // Every root of the guarded polynomial is far from the true ones here: none confirmed.
        EXPECT_EQ(report.searchConfirmed, 0) << c[0];
    }
}

// Random polynomials from random roots, real and in conjugate pairs, some repeated: the report is
// sound, and the search's own results are exactly those of solve() alone.
TEST(RootReport, RandomPolynomialsAreSound)
{
    std::mt19937_64 random(testSeed());
    std::uniform_real_distribution<double> part(-3.0, 3.0);
    for (int trial = 0; trial < 60; ++trial) {
        const int degree = 1 + static_cast<int>(random() % 22);
        std::vector<Complex> roots;
        while (static_cast<int>(roots.size()) < degree) {
            const Complex r {part(random), part(random)};
            if (static_cast<int>(roots.size()) + 2 <= degree && random() % 2) {
                roots.push_back(r);
                roots.push_back({r.re, -r.im});
            } else {
                roots.push_back({r.re, 0.0});
            }
        }
        const std::vector<Complex> c = expandRoots(roots);
        std::vector<Complex> searchRoots;
        const RootReport report = reportFor(c, searchRoots);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", degree " + std::to_string(degree));
        expectSound(c, searchRoots, report);
    }
}

} // namespace
} // namespace polyroots::testing
