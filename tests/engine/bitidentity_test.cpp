// The fast evaluations and the solver built on them give the literal forms' results to the bit.
//
// Each comparison runs over seeded random polynomials and points that mix ordinary values with
// signed zeros, subnormal, tiny and huge values, infinities and NaN. The seed is printed and can
// be set through POLYROOTS_TEST_SEED to replay a failure.
#include "enginetesting.h"
#include "tests/support/expansion.h"
#include "tests/support/literalengine.h"
#include "tests/support/random.h"

#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>

namespace polyroots::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// An ordinary value of either sign and of a magnitude between 1e-3 and 1e3, or, with the given
// chance in percent, one of the values where arithmetic shortcuts go wrong.
double value(std::mt19937_64 &random, int specialPercent)
{
    if (between(random, 1, 100) > specialPercent)
        return uniform(random, -1, 1) * std::pow(10.0, between(random, -3, 3));
    const double sign = between(random, 0, 1) ? 1.0 : -1.0;
    switch (between(random, 0, 7)) {
    case 0:
        return sign * 0.0;
    case 1:
        return sign * std::numeric_limits<double>::denorm_min() * between(random, 1, 1000);
    case 2:
        return sign * uniform(random, 1, 10) * 1e-300;
    case 3:
        return sign * uniform(random, 1, 10) * 1e300;
    case 4:
        return sign * uniform(random, 1, 10) * 1e30; // overflows from the tenth power on
    case 5:
        return sign * inf;
    case 6:
        return nan;
    default:
        return sign;
    }
}

std::vector<Complex> complexCoefficients(std::mt19937_64 &random, int degree, int specialPercent)
{
    std::vector<Complex> c(static_cast<std::size_t>(degree) + 1);
    for (Complex &z : c)
        z = {value(random, specialPercent), value(random, specialPercent)};
    return c;
}

// Real coefficients as the main window holds them, with an imaginary part of +0 or, now and
// then, −0.
std::vector<Complex> realCoefficients(std::mt19937_64 &random, int degree, int specialPercent)
{
    std::vector<Complex> c(static_cast<std::size_t>(degree) + 1);
    for (Complex &z : c)
        z = {value(random, specialPercent), between(random, 0, 9) ? 0.0 : -0.0};
    return c;
}

std::string describe(const std::vector<Complex> &coefficients)
{
    std::ostringstream text;
    text << std::hexfloat;
    for (const Complex z : coefficients)
        text << z << ' ';
    return text.str();
}

// Every comparison is to the bit, except that any NaN matches any NaN (the literal form itself
// may pass on either of two NaN operands).
TEST(BitIdentity, EvaluateFromComplexPoints)
{
    std::mt19937_64 random(testSeed());
    for (int trial = 0; trial < 4000; ++trial) {
        const int special = trial < 2000 ? 0 : 20;
        auto c = complexCoefficients(random, between(random, 0, 22), special);
        const Polynomial p = view(c);
        const Complex a {value(random, special), value(random, special)};
        const Complex b {value(random, special), value(random, special)};
        SCOPED_TRACE(::testing::Message()
            << std::hexfloat << "P = " << describe(c) << "at " << a << " and " << b);
        const Complex expectedA = literal::evaluate(p, a);
        const Complex expectedB = literal::evaluate(p, b);
        EXPECT_TRUE(sameBitsOrNaN(expectedA, evaluate(p, a)));
        Complex atA;
        Complex atB;
        evaluatePair(p, a, b, atA, atB);
        EXPECT_TRUE(sameBitsOrNaN(expectedA, atA));
        EXPECT_TRUE(sameBitsOrNaN(expectedB, atB));
        // Powers made in two pieces, as a table is extended level after level.
        std::vector<Complex> powers(static_cast<std::size_t>(p.degree));
        const int split = between(random, 0, p.degree);
        extendPowers(a, powers.data(), 0, split);
        extendPowers(a, powers.data(), split, p.degree);
        EXPECT_TRUE(sameBitsOrNaN(expectedA, evaluateWithPowers(p, powers.data())));
    }
}

// z¹ is (1 + 0i) × z, not z itself: with an infinite part the product's other part is NaN.
TEST(BitIdentity, TheFirstPowerIsAProductWithOne)
{
    std::vector<Complex> c {{1, 0}, {0, 0}};
    const Polynomial p = view(c);
    for (const Complex z : {Complex {inf, 1}, Complex {1, -inf}, Complex {-0.0, -1}}) {
        const Complex expected = literal::evaluate(p, z);
        EXPECT_TRUE(sameBitsOrNaN(expected, evaluate(p, z))) << z;
        Complex atZ;
        Complex atOne;
        evaluatePair(p, z, {1, 0}, atZ, atOne);
        EXPECT_TRUE(sameBitsOrNaN(expected, atZ)) << z;
        Complex power;
        extendPowers(z, &power, 0, 1);
        EXPECT_TRUE(sameBitsOrNaN(expected, evaluateWithPowers(p, &power))) << z;
    }
}

// evaluateReal() of the solver and both block forms against the real part of the literal complex
// evaluation; half of the polynomials have real coefficients (the real-arithmetic path), the rest
// non-zero imaginary parts (the fallback).
TEST(BitIdentity, EvaluateRealAtRealPoints)
{
    std::mt19937_64 random(testSeed());
    for (int trial = 0; trial < 3000; ++trial) {
        const int special = trial < 1000 ? 0 : 15;
        const int degree = between(random, 0, 22);
        auto c = trial % 2 ? complexCoefficients(random, degree, special)
                           : realCoefficients(random, degree, special);
        const Polynomial p = view(c);
        const PolynomialSolver solver(degree, c.data());
        // Counts over several blocks, mostly ending in a partial one.
        std::vector<double> x(static_cast<std::size_t>(between(random, 1, 80)));
        for (double &v : x)
            v = value(random, special);
        std::vector<double> values(x.size());
        evaluateReal(p, x.data(), values.data(), static_cast<long>(x.size()));
        std::vector<double> portableValues(x.size());
        evaluateRealPortably(p, x.data(), portableValues.data(), static_cast<long>(x.size()));
        for (std::size_t k = 0; k < x.size(); ++k) {
            SCOPED_TRACE(
                ::testing::Message() << std::hexfloat << "P = " << describe(c) << "at " << x[k]);
            const double expected = literal::evaluateReal(p, x[k]);
            EXPECT_TRUE(sameBitsOrNaN(expected, solver.evaluateReal(x[k])))
                << std::hexfloat << expected << " vs " << solver.evaluateReal(x[k]);
            EXPECT_TRUE(sameBitsOrNaN(expected, values[k]))
                << std::hexfloat << expected << " vs " << values[k];
            EXPECT_TRUE(sameBitsOrNaN(expected, portableValues[k]))
                << std::hexfloat << expected << " vs " << portableValues[k];
        }
    }
}

// Where plain real arithmetic would differ from the complex path, and the fallback must decide.
TEST(BitIdentity, EvaluateRealWhereRealArithmeticDiffers)
{
    struct Case
    {
        const char *label;
        std::vector<Complex> coefficients;
        double x;
        double expected;
    };
    const Case cases[] = {
        // At x < 0 the square's imaginary part is −0, so the complex term −0·x² − (−0)·0 is +0,
        // and −0 + 0x + (+0) sums to +0 where real arithmetic keeps −0.
        {"-0x^2 + 0x - 0 at -1", {{-0.0, 0}, {0, 0}, {-0.0, 0}}, -1, 0.0},
        {"-0x - 0 - 0i at 1", {{-0.0, -0.0}, {-0.0, 0}}, 1, 0.0},
        // Once a power overflows its imaginary part becomes inf·0 = NaN, and the next power's
        // real part with it; real arithmetic would give infinity.
        {"x^3 + x^2 at 1e200", {{1, 0}, {1, 0}, {0, 0}, {0, 0}}, 1e200, nan},
        {"x^2 at 1e200 stays infinite", {{1, 0}, {0, 0}, {0, 0}}, 1e200, inf},
        // The overflowing square meets only a zero coefficient: 0·inf is NaN.
        {"0x^2 + x at 1e200", {{0, 0}, {1, 0}, {0, 0}}, 1e200, nan},
    };
    for (const Case &c : cases) {
        std::vector<Complex> coefficients = c.coefficients;
        const Polynomial p = view(coefficients);
        const double expected = literal::evaluateReal(p, c.x);
        ASSERT_TRUE(sameValue(c.expected, expected)) << c.label;
        if (c.expected == 0) {
            ASSERT_FALSE(std::signbit(expected)) << c.label;
        }
        const PolynomialSolver solver(p.degree, coefficients.data());
        EXPECT_TRUE(sameBitsOrNaN(expected, solver.evaluateReal(c.x))) << c.label;
        double value;
        evaluateReal(p, &c.x, &value, 1);
        EXPECT_TRUE(sameBitsOrNaN(expected, value)) << c.label;
        evaluateRealPortably(p, &c.x, &value, 1);
        EXPECT_TRUE(sameBitsOrNaN(expected, value)) << c.label;
    }
}

// acceptRoot() with and without polishing, on an offset polynomial with entries ahead of it and
// behind it that must come through unchanged, at candidates near a root, at roots, and far off.
TEST(BitIdentity, AcceptRootDividesAndPolishesAsTheLiteralForm)
{
    std::mt19937_64 random(testSeed());
    const PolynomialSolver solver(0, std::vector<Complex> {{1, 0}}.data());
    for (int trial = 0; trial < 3000; ++trial) {
        const int degree = between(random, 0, 22);
        std::vector<Complex> roots(static_cast<std::size_t>(degree));
        for (Complex &r : roots)
            r = {uniform(random, -2, 2), between(random, 0, 1) ? uniform(random, -2, 2) : 0.0};
        // (z − r₁)…(z − rₙ) behind one leading entry and before one trailing entry.
        std::vector<Complex> array(static_cast<std::size_t>(degree) + 3, Complex {0, 0});
        array.front() = {7, -7};
        array[1] = {1, 0};
        for (int k = 0; k < degree; ++k)
            for (int j = k + 2; j >= 2; --j)
                array[j] = array[j] - array[j - 1] * roots[k];
        array.back() = {nan, -5};
        Complex candidate = degree == 0 || between(random, 0, 4) == 0
            ? Complex {value(random, 30), value(random, 30)}
            : roots[between(random, 0, degree - 1)]
                + Complex {uniform(random, -1, 1) * std::pow(10.0, between(random, -14, -4)), 0};
        const bool polish = between(random, 0, 1);
        SCOPED_TRACE(::testing::Message() << std::hexfloat << "P = " << describe(array) << "root "
                                          << candidate << ", polish " << polish);

        std::vector<Complex> expectedArray = array;
        Polynomial expectedP {expectedArray.data(), degree, 1};
        Complex expectedRoot = candidate;
        const bool expected
            = literal::acceptRoot(solver, expectedP, expectedRoot, polish, rootTolerance);
        Polynomial p {array.data(), degree, 1};
        Complex root = candidate;
        ASSERT_EQ(expected, solver.acceptRoot(p, root, polish, rootTolerance));
        EXPECT_EQ(expectedP.degree, p.degree);
        EXPECT_TRUE(sameBitsOrNaN(expectedRoot, root));
        for (std::size_t k = 0; k < array.size(); ++k)
            EXPECT_TRUE(sameBitsOrNaN(expectedArray[k], array[k])) << "entry " << k;
    }
}

// Values on either side of the verification's bound and of the polishing guard, to the last bit.
// Stepping the constant term's real part through neighbouring doubles moves P = Q·(z − x) + r at
// the candidate x one rounding at a time while the quotient Q stays as it is, and so moves |P|²
// across (|x|² + 1)^(n−1)·n²·ε², or |P| across |Q|². A test decided without hypot or pow must
// leave every such near tie to the exact one.
TEST(BitIdentity, AcceptRootAtTheEdgeOfTheResidualBoundAndTheGuard)
{
    const PolynomialSolver solver(0, std::vector<Complex> {{1, 0}}.data());
    struct Edge
    {
        std::vector<Complex> coefficients; // the constant term where the test in question ties
        Complex x;
    };
    std::vector<Edge> edges;
    for (int degree = 2; degree <= 22; ++degree) {
        const auto n = static_cast<std::size_t>(degree);
        // zⁿ + c at a real x: the value is c + xⁿ.
        for (const double x : {0.1, 0.3, 0.7, 1.3}) {
            const double bound = std::pow(x * x + 1, degree - 1) * (degree * degree)
                * (rootTolerance * rootTolerance);
            std::vector<Complex> c(n + 1, Complex {0, 0});
            c.front() = {1, 0};
            c.back() = {std::sqrt(bound) - std::pow(x, degree), 0};
            edges.push_back({c, {x, 0}});
        }
        // zⁿ + a·z + c near 0, with |a|² about nε/2: there |Q|² ≈ |a|², and |P| = |Q|² still
        // passes the verification. Off the real axis, so that |P| by hypot and by a square root
        // can differ in the last bit.
        const Complex x {1e-6 * std::cos(0.7), 1e-6 * std::sin(0.7)};
        std::vector<Complex> c(n + 1, Complex {0, 0});
        c.front() = {1, 0};
        c[n - 1] = {std::sqrt(degree * rootTolerance / 2), 0};
        std::vector<Complex> divided = c;
        Polynomial quotient = view(divided);
        Complex remainder;
        solver.deflate(quotient, x, remainder);
        // The remainder is w + c with w = the quotient's constant term times x.
        const double target = squaredModulus(literal::evaluate(quotient, x));
        const Complex w = divided[n - 1] * x;
        c.back() = {target * std::cos(1.1) - w.re, target * std::sin(1.1) - w.im};
        edges.push_back({c, x});
    }
    for (const Edge &edge : edges) {
        std::vector<Complex> c = edge.coefficients;
        for (int k = 0; k < 40; ++k)
            c.back().re = std::nextafter(c.back().re, -inf);
        for (int k = 0; k < 80; ++k, c.back().re = std::nextafter(c.back().re, inf))
            for (const bool polish : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                    << "P = " << describe(c) << "at " << edge.x << ", polish " << polish);
                std::vector<Complex> expectedCoefficients = c;
                Polynomial expectedP = view(expectedCoefficients);
                Complex expectedRoot = edge.x;
                const bool expected
                    = literal::acceptRoot(solver, expectedP, expectedRoot, polish, rootTolerance);
                std::vector<Complex> coefficients = c;
                Polynomial p = view(coefficients);
                Complex root = edge.x;
                ASSERT_EQ(expected, solver.acceptRoot(p, root, polish, rootTolerance));
                EXPECT_TRUE(sameBitsOrNaN(expectedRoot, root));
                for (std::size_t i = 0; i < c.size(); ++i)
                    EXPECT_TRUE(sameBitsOrNaN(expectedCoefficients[i], coefficients[i]));
            }
    }
}

// propagateRoot() shares one table of powers over every level it visits: the levels must come
// out as with one literal acceptance after another, also for a root with a −0 part, which the
// first acceptance turns into +0.
TEST(BitIdentity, PropagateRootCarriesDownAsTheLiteralForm)
{
    std::mt19937_64 random(testSeed());
    for (int trial = 0; trial < 300; ++trial) {
        // A root of multiplicity 2 to 6 beside up to 16 others of multiplicity 1 or 2.
        const Complex multiple {std::round(uniform(random, -2, 2) * 4) / 4, 0};
        std::vector<Complex> roots(static_cast<std::size_t>(between(random, 2, 6)), multiple);
        for (int k = between(random, 0, 16); k > 0; --k)
            roots.insert(roots.end(), between(random, 1, 2),
                Complex {uniform(random, -2, 2), uniform(random, -1, 1)});
        const std::vector<Complex> c = expandComplexRoots(roots);
        const int degree = static_cast<int>(roots.size());
        Complex root = between(random, 0, 2) ? multiple : roots.back();
        if (between(random, 0, 1))
            root.im = -0.0;
        const int startLevel = between(random, -1, std::min(degree - 1, 5));
        const int repeatCount = between(random, 1, 3);
        SCOPED_TRACE(::testing::Message()
            << "P = " << describe(c) << "root " << root << ", from level " << startLevel << " with "
            << repeatCount << " repeats");

        PolynomialSolver expectedSolver(degree, c.data());
        expectedSolver.buildDerivativeChain(expectedSolver.polynomial);
        literal::propagateRoot(
            expectedSolver, *expectedSolver.chain, root, startLevel, repeatCount, rootTolerance);
        PolynomialSolver solver(degree, c.data());
        solver.buildDerivativeChain(solver.polynomial);
        solver.propagateRoot(*solver.chain, root, startLevel, repeatCount, rootTolerance);

        for (int level = 0; level < degree; ++level) {
            const DerivativeLevel &expected = (*expectedSolver.chain)[level];
            const DerivativeLevel &actual = (*solver.chain)[level];
            ASSERT_EQ(expected.polynomial.degree, actual.polynomial.degree) << "level " << level;
            ASSERT_EQ(expected.foundCount, actual.foundCount) << "level " << level;
            for (int k = 0; k < expected.foundCount; ++k)
                EXPECT_TRUE(sameBitsOrNaN(expected.foundRoots[k], actual.foundRoots[k]))
                    << "level " << level << ", root " << k;
            for (std::size_t k = 0; k < expected.coefficientStorage.size(); ++k)
                EXPECT_TRUE(
                    sameBitsOrNaN(expected.coefficientStorage[k], actual.coefficientStorage[k]))
                    << "level " << level << ", entry " << k;
        }
    }
}

TEST(BitIdentity, FindRootSearchesAsTheLiteralForm)
{
    std::mt19937_64 random(testSeed());
    const PolynomialSolver solver(0, std::vector<Complex> {{1, 0}}.data());
    for (int trial = 0; trial < 3000; ++trial) {
        auto c = complexCoefficients(random, between(random, 0, 22), trial < 2000 ? 0 : 5);
        c.front() = {1, 0};
        const Polynomial p = view(c);
        SCOPED_TRACE(::testing::Message() << "P = " << describe(c));
        Complex expectedRoot {-3, 3};
        Complex root = expectedRoot;
        ASSERT_EQ(literal::findRoot(p, expectedRoot, rootTolerance),
            solver.findRoot(p, root, rootTolerance));
        EXPECT_TRUE(sameBitsOrNaN(expectedRoot, root));
    }
}

// Whole solves, all four option combinations: the roots, their order and count, and what is
// left of the solver's own polynomial.
TEST(BitIdentity, SolveFindsTheLiteralFormsRoots)
{
    std::mt19937_64 random(testSeed());
    for (int trial = 0; trial < 400; ++trial) {
        const int degree = between(random, 1, 22);
        std::vector<Complex> c;
        switch (trial % 4) {
        case 0: // random coefficients, a few of them special
            c = realCoefficients(random, degree, trial < 200 ? 0 : 5);
            break;
        case 1: // real roots, some of them repeated
        case 2: // conjugate pairs
        case 3: { // both, on a circle
            std::vector<Complex> roots;
            while (static_cast<int>(roots.size()) < degree) {
                const double re = std::round(uniform(random, -3, 3) * 4) / 4;
                const double im = trial % 4 == 1 ? 0.0 : uniform(random, 0.2, 2);
                for (int m = between(random, 1, trial % 4 == 1 ? 3 : 1); m > 0; --m) {
                    roots.push_back({re, im});
                    if (im != 0)
                        roots.push_back({re, -im});
                }
            }
            roots.resize(static_cast<std::size_t>(degree));
            c = expandRoots(roots);
            break;
        }
        }
        for (const bool polish : {false, true})
            for (const bool reverse : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                    << "P = " << describe(c) << "polish " << polish << ", reverse " << reverse);
                PolynomialSolver expectedSolver(degree, c.data());
                std::vector<Complex> expectedRoots(static_cast<std::size_t>(degree), {9, 9});
                int expectedCount = -1;
                literal::solve(
                    expectedSolver, polish, reverse, expectedCount, expectedRoots.data());
                PolynomialSolver solver(degree, c.data());
                std::vector<Complex> roots(static_cast<std::size_t>(degree), {9, 9});
                int count = -1;
                solver.solve(polish, reverse, count, roots.data());
                ASSERT_EQ(expectedCount, count);
                for (int k = 0; k < degree; ++k)
                    EXPECT_TRUE(sameBitsOrNaN(expectedRoots[k], roots[k])) << "root " << k;
                ASSERT_EQ(expectedSolver.polynomial.degree, solver.polynomial.degree);
                for (int k = 0; k <= degree; ++k)
                    EXPECT_TRUE(sameBitsOrNaN(expectedSolver.polynomial.coefficients[k],
                        solver.polynomial.coefficients[k]))
                        << "coefficient " << k;
            }
    }
}

} // namespace
} // namespace polyroots::testing
