// The sweep over the chain, the multiplicity cascade, conjugates, the reverse pass and the output.
#include "enginetesting.h"

#include <algorithm>

namespace polyroots::testing {
namespace {

const double halfRootThree = std::sqrt(3.0) / 2;
const double halfRootTwo = std::sqrt(2.0) / 2;

struct Options
{
    bool polish;
    bool reverse;
};
constexpr Options allOptions[] = {{true, false}, {false, false}, {true, true}, {false, true}};

std::string describe(Options o)
{
    return std::string("polish ") + (o.polish ? "on" : "off") + ", reverse "
        + (o.reverse ? "on" : "off");
}

struct ExactCase
{
    const char *label;
    std::vector<Complex> coefficients;
    std::vector<Complex> reverseOff;
    std::vector<Complex> reverseOn;
};

// Roots that come out exactly, in the order the cascade appends them.
TEST(Solve, ExactRootsInOrder)
{
    const ExactCase cases[] = {
        {"x²−1", realCoefficients({1, 0, -1}), realCoefficients({-1, 1}),
            realCoefficients({-1, 1})},
        // The double root, carried down from level 1, comes before level 0's own root; the
        // reverse pass orders by modulus, largest first.
        {"(x−1)²(x+2)", realCoefficients({1, 0, -3, 2}), realCoefficients({1, 1, -2}),
            realCoefficients({-2, 1, 1})},
        {"(x−1)³", realCoefficients({1, -3, 3, -1}), realCoefficients({1, 1, 1}),
            realCoefficients({1, 1, 1})},
        {"x−5", realCoefficients({1, -5}), realCoefficients({5}), realCoefficients({5})},
        {"2x+1", realCoefficients({2, 1}), realCoefficients({-0.5}), realCoefficients({-0.5})},
    };
    for (const ExactCase &c : cases)
        for (const Options o : allOptions) {
            const auto result = solveCoefficients(c.coefficients, o.polish, o.reverse);
            EXPECT_TRUE(sameValues(o.reverse ? c.reverseOn : c.reverseOff, result.roots))
                << c.label << ", " << describe(o);
        }
}

struct NearCase
{
    const char *label;
    std::vector<Complex> coefficients;
    std::vector<Complex> roots; // in the expected order, each to within 1e-12
};

TEST(Solve, ConjugatesFollowTheirRootAndSmallPartsAreZero)
{
    const NearCase cases[] = {
        {"x³−1", realCoefficients({1, 0, 0, -1}),
            {{1, 0}, {-0.5, halfRootThree}, {-0.5, -halfRootThree}}},
        {"x⁴+1", realCoefficients({1, 0, 0, 0, 1}),
            {{halfRootTwo, halfRootTwo}, {halfRootTwo, -halfRootTwo}, {-halfRootTwo, halfRootTwo},
                {-halfRootTwo, -halfRootTwo}}},
        // −1 first, since the search starts there.
        {"x⁵−x", realCoefficients({1, 0, 0, 0, -1, 0}), {{-1, 0}, {0, -1}, {0, 1}, {0, 0}, {1, 0}}},
    };
    for (const NearCase &c : cases) {
        const auto result = solveCoefficients(c.coefficients, true, false);
        ASSERT_EQ(c.roots.size(), result.roots.size()) << c.label;
        for (std::size_t i = 0; i < c.roots.size(); ++i) {
            EXPECT_TRUE(near(c.roots[i], result.roots[i], 1e-12)) << c.label << ", root " << i;
            // Every part the clean-up touches is exactly +0.
            if (c.roots[i].re == 0) {
                EXPECT_TRUE(sameBits({0, result.roots[i].im}, result.roots[i])) << c.label;
            }
            if (c.roots[i].im == 0) {
                EXPECT_TRUE(sameBits({result.roots[i].re, 0}, result.roots[i])) << c.label;
            } else if (i > 0 && c.roots[i].im == -c.roots[i - 1].im) {
                EXPECT_EQ(-result.roots[i - 1].im, result.roots[i].im) << "conjugate, " << c.label;
            }
        }
    }
}

TEST(Solve, ReverseMovesTheZeroRootOfX5MinusXLast)
{
    const auto result = solveCoefficients(realCoefficients({1, 0, 0, 0, -1, 0}), true, true);
    ASSERT_EQ(5u, result.roots.size());
    EXPECT_TRUE(sameBits({0, 0}, result.roots[4]));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(1.0, modulus(result.roots[i]), 1e-12);
}

TEST(Solve, ReverseLeavesTheOwnPolynomialMonicAndDeflated)
{
    const auto original = realCoefficients({2, 0, -6, 4}); // 2(x−1)²(x+2)
    const auto off = solveCoefficients(original, true, false);
    EXPECT_EQ(3, off.ownDegree);
    EXPECT_TRUE(sameValues(original, off.ownCoefficients));

    const auto on = solveCoefficients(original, true, true);
    ASSERT_EQ(3u, on.roots.size());
    EXPECT_EQ(1, on.ownDegree);
    EXPECT_TRUE(sameBits({1, 0}, on.ownCoefficients[0]));
}

TEST(Solve, ReverseAlwaysPolishesTheSweep)
{
    // Unpolished, the complex roots of x³ − 1 keep the secant search's last digits.
    const auto coefficients = realCoefficients({1, 0, 0, -1});
    const auto polished = solveCoefficients(coefficients, true, true).roots;
    EXPECT_TRUE(sameValues(polished, solveCoefficients(coefficients, false, true).roots));
    EXPECT_FALSE(sameValues(solveCoefficients(coefficients, true, false).roots,
        solveCoefficients(coefficients, false, false).roots));
}

TEST(Solve, DegreeZeroWritesNothing)
{
    const auto constant = realCoefficients({3});
    PolynomialSolver solver(0, constant.data());
    Complex sentinel {42, 42};
    int rootCount = -1;
    solver.solve(true, true, rootCount, &sentinel);
    EXPECT_EQ(0, rootCount);
    EXPECT_TRUE(sameBits({42, 42}, sentinel));
    EXPECT_EQ(nullptr, solver.chain);
}

TEST(SortByMagnitude, LargestFirstWithoutKeepingTiesInOrder)
{
    const PolynomialSolver solver(0, realCoefficients({1}).data());
    const struct
    {
        std::vector<Complex> before, after;
    } cases[] = {
        {realCoefficients({1, -1, 2}), realCoefficients({2, -1, 1})},
        {{{0, 1}, {1, 0}, {-1, 0}, {0, -1}}, {{0, 1}, {1, 0}, {-1, 0}, {0, -1}}},
        {realCoefficients({0.5, 3, -4, 1}), realCoefficients({-4, 3, 1, 0.5})},
    };
    for (const auto &c : cases) {
        DerivativeLevel level;
        level.foundRoots = c.before;
        level.foundRoots.push_back({99, 99}); // past foundCount: must stay where it is
        level.foundCount = static_cast<int>(c.before.size());
        solver.sortByMagnitude(level);
        auto expected = c.after;
        expected.push_back({99, 99});
        EXPECT_TRUE(sameValues(expected, level.foundRoots));
    }
}

TEST(PropagateRoot, CarriesOneMoreRepeatPerLevelAndStopsAtTheFirstRejection)
{
    // (x−1)³: level 2 is x − 1; the root 1 reaches level 1 twice and level 0 three times.
    auto coefficients = realCoefficients({1, -3, 3, -1});
    PolynomialSolver solver(3, coefficients.data());
    solver.buildDerivativeChain(solver.polynomial);
    DerivativeChain &chain = *solver.chain;
    solver.propagateRoot(chain, {1, 0}, 1, 2, rootTolerance);
    EXPECT_EQ(2, chain[1].foundCount);
    EXPECT_EQ(3, chain[0].foundCount);
    EXPECT_EQ(0, chain[0].polynomial.degree);

    // x³ − 3x + 2 = (x−1)²(x+2): −1 is a root of level 1 only; level 0 rejects it at once.
    auto other = realCoefficients({1, 0, -3, 2});
    PolynomialSolver second(3, other.data());
    second.buildDerivativeChain(second.polynomial);
    second.propagateRoot(*second.chain, {-1, 0}, 1, 1, rootTolerance);
    EXPECT_EQ(1, (*second.chain)[1].foundCount);
    EXPECT_EQ(0, (*second.chain)[0].foundCount);
    EXPECT_EQ(3, (*second.chain)[0].polynomial.degree);
}

// 0.01x²² − 1e10 = 0.01(x²² − 1e12): 22 roots on the circle of modulus 1e12^(1/22) ≈ 3.5112.
// The secant steps jump to moduli near 1e12 where both squared tests overflow; none of those
// far points may be reported.
TEST(Solve, FarPointsWithOverflowingTestsAreNeverRoots)
{
    std::vector<Complex> c(23, Complex {0, 0});
    c[0] = {0.01, 0};
    c[22] = {-1e10, 0};
    const double radius = std::pow(1e12, 1.0 / 22);
    for (const Options o : allOptions) {
        const auto result = solveCoefficients(c, o.polish, o.reverse);
        EXPECT_EQ(22u, result.roots.size()) << describe(o);
        for (const Complex z : result.roots)
            EXPECT_NEAR(radius, modulus(z), 1e-9 * radius) << z << ", " << describe(o);
    }
}

TEST(Solve, AGenuineFarRootStays)
{
    // 0.01x²² + 1e10x²¹ = 0.01x²¹(x + 1e12): no comparison overflows.
    std::vector<Complex> c(23, Complex {0, 0});
    c[0] = {0.01, 0};
    c[1] = {1e10, 0};
    const auto result = solveCoefficients(c, true, false);
    ASSERT_EQ(22u, result.roots.size());
    int zeros = 0;
    for (const Complex z : result.roots)
        zeros += sameBits({0, 0}, z);
    EXPECT_EQ(21, zeros);
    EXPECT_EQ(1u, std::count_if(result.roots.begin(), result.roots.end(), [](Complex z) {
        return sameBits({-1e12, 0}, z);
    }));
}

std::vector<Complex> sortedByParts(std::vector<Complex> roots)
{
    std::sort(roots.begin(), roots.end(),
        [](Complex a, Complex b) { return a.re < b.re || (a.re == b.re && a.im < b.im); });
    return roots;
}

// Revisited roots that fail verification in the reverse pass keep the sweep's value: the list
// never gains a 0 that the polynomial does not have. Found by solving random monic sextics with
// integer coefficients in −9 … 9 and keeping those whose own polynomial ended less deflated than
// the number of revisits.
TEST(Solve, AFailedRevisitKeepsTheSweepsRoot)
{
    const struct
    {
        const char *label;
        std::vector<Complex> coefficients;
        int ownDegree; // 6 − the revisits that verified
    } cases[] = {
        {"x⁶+9x⁵−x⁴+2x³−8x²−5x+5, no revisit verifies", realCoefficients({1, 9, -1, 2, -8, -5, 5}),
            6},
        {"x⁶+9x⁵−6x⁴−2x³−7, three of five verify", realCoefficients({1, 9, -6, -2, 0, 0, -7}), 3},
    };
    for (const auto &c : cases) {
        const auto sweep = solveCoefficients(c.coefficients, true, false);
        const auto reverse = solveCoefficients(c.coefficients, true, true);
        ASSERT_EQ(6u, sweep.roots.size()) << c.label;
        ASSERT_EQ(6u, reverse.roots.size()) << c.label;
        EXPECT_EQ(c.ownDegree, reverse.ownDegree) << c.label;
        for (const Complex z : reverse.roots) {
            EXPECT_FALSE(z.re == 0 && z.im == 0) << c.label;
            // Each reported root is one of the sweep's, or its polished value.
            double distance = INFINITY;
            for (const Complex s : sweep.roots)
                distance = std::min(distance, modulus(z - s));
            EXPECT_LE(distance, 1e-9) << c.label << ": " << z;
        }
        if (c.ownDegree == 6) {
            // Nothing verified, so nothing moved: the sweep's very roots, reordered.
            EXPECT_TRUE(sameValues(sortedByParts(sweep.roots), sortedByParts(reverse.roots)))
                << c.label;
        }
    }
}

} // namespace
} // namespace polyroots::testing
