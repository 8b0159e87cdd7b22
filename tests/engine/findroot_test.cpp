// The secant search on single polynomials: where it stops, what it accepts, when it gives up.
#include "enginetesting.h"

#include <limits>

namespace polyroots::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double pi = 3.141592653589793;
constexpr Complex untouched {123.0, -456.0};

bool search(std::vector<Complex> coefficients, Complex &root)
{
    const PolynomialSolver solver(0, coefficients.data());
    return solver.findRoot(view(coefficients), root, rootTolerance);
}

TEST(FindRoot, DegreeZeroFailsAndLeavesTheRoot)
{
    Complex root = untouched;
    EXPECT_FALSE(search(realCoefficients({1}), root));
    EXPECT_TRUE(sameBits(untouched, root));
}

TEST(FindRoot, LinearLevelNegatesTheConstantWithoutReadingTheLead)
{
    Complex root = untouched;
    EXPECT_TRUE(search({{nan, nan}, {5, -2}}, root));
    EXPECT_TRUE(sameBits({-5, 2}, root));
}

TEST(FindRoot, AcceptsTheFirstStartingPointExactly)
{
    for (const auto &c : {realCoefficients({1, 0, -1}), realCoefficients({1, 2, 1})}) {
        Complex root = untouched;
        EXPECT_TRUE(search(c, root));
        EXPECT_TRUE(sameBits({-1, 0}, root));
    }
}

TEST(FindRoot, GivesUpWhenTheStartingValuesCoincide)
{
    // z² + (1 − e^(iπ/3))·z takes the same value at −1 and at e^(iπ/3).
    const Complex w {std::cos(pi / 3), std::sin(pi / 3)};
    Complex root = untouched;
    EXPECT_FALSE(search({{1, 0}, {1 - w.re, -w.im}, {0, 0}}, root));
    EXPECT_TRUE(sameBits(untouched, root));
}

struct FoundCase
{
    const char *label;
    std::vector<Complex> coefficients;
    Complex expected;
    double distance; // how far from the root the residual bound lets the search stop
};

TEST(FindRoot, StopsWithinTheResidualBound)
{
    const FoundCase cases[] = {
        {"z²+1", realCoefficients({1, 0, 1}), {0, 1}, 1e-15},
        {"z³−1", realCoefficients({1, 0, 0, -1}), {1, 0}, 1e-12},
        // At a double root the bound only asks |z − 1|² ≤ 2ε|z|: the search stops about 8e-7
        // away.
        {"(z−1)²", realCoefficients({1, -2, 1}), {1, 0}, 2e-6},
    };
    for (const FoundCase &c : cases) {
        Complex root = untouched;
        ASSERT_TRUE(search(c.coefficients, root)) << c.label;
        EXPECT_TRUE(near(c.expected, root, c.distance)) << c.label;
    }
}

TEST(FindRoot, AcceptsThroughTheFloorNearTheOrigin)
{
    // z⁵: any point with |z|⁵ ≤ ε/n = 2e-13 qualifies, and the search stops well before 0.
    Complex root = untouched;
    ASSERT_TRUE(search(realCoefficients({1, 0, 0, 0, 0, 0}), root));
    const double m = modulus(root);
    EXPECT_LE(std::pow(m, 5), 2e-13);
    EXPECT_GT(m, 1e-3);
}

TEST(FindRoot, GivesUpThroughTheStepCounter)
{
    Complex root = untouched;
    EXPECT_FALSE(search(realCoefficients({1, -3, 2, 1, 2, -3, 4}), root));
    EXPECT_TRUE(sameBits(untouched, root));
}

TEST(FindRoot, EndsOnNotANumber)
{
    for (const double bad : {nan, inf}) {
        Complex root = untouched;
        EXPECT_FALSE(search(realCoefficients({1, 0, bad, 1}), root)) << bad;
        EXPECT_TRUE(sameBits(untouched, root));
    }
}

TEST(FindRoot, NeverAcceptsAnOverflowingResidual)
{
    // x²² − 1e12, the monic form of 0.01x²² − 1e10. The secant steps jump out to moduli where
    // both sides of the squared test are infinite; none of those points may be taken.
    std::vector<Complex> c(23, Complex {0, 0});
    c[0] = {1, 0};
    c[22] = {-1e12, 0};
    Complex root = untouched;
    ASSERT_TRUE(search(c, root));
    EXPECT_NEAR(std::pow(1e12, 1.0 / 22), modulus(root), 1e-9) << root;
}

} // namespace
} // namespace polyroots::testing
