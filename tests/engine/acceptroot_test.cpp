// Verification against the residual bound, Newton polishing and the final division.
#include "enginetesting.h"
#include "tests/support/testname.h"

#include <limits>

namespace polyroots::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct AcceptCase
{
    const char *label;
    std::vector<Complex> coefficients;
    Complex candidate;
    bool polish;
    bool accepted;
    std::vector<Complex> quotient; // when accepted
};

void PrintTo(const AcceptCase &c, std::ostream *out)
{
    *out << c.label;
}

class AcceptRootTest : public ::testing::TestWithParam<AcceptCase>
{ };

TEST_P(AcceptRootTest, DividesOutOnlyWhatVerifies)
{
    const AcceptCase &c = GetParam();
    std::vector<Complex> coefficients = c.coefficients;
    Polynomial p = view(coefficients);
    const PolynomialSolver solver(0, coefficients.data());
    Complex root = c.candidate;
    ASSERT_EQ(c.accepted, solver.acceptRoot(p, root, c.polish, rootTolerance)) << c.label;
    if (c.accepted) {
        EXPECT_TRUE(sameValues(c.quotient, coefficientsOf(p))) << c.label;
        EXPECT_EQ(static_cast<int>(c.coefficients.size()) - 2, p.degree);
    } else {
        EXPECT_TRUE(sameValues(c.coefficients, coefficients)) << c.label << ": changed";
        EXPECT_EQ(static_cast<int>(c.coefficients.size()) - 1, p.degree);
    }
    // Without polishing, and in every rejection at the first verification, the root is the
    // candidate.
    if (!c.polish || !c.accepted) {
        EXPECT_TRUE(sameBits(c.candidate, root)) << c.label;
    }
}

const double pastBound = 1.42e-12; // |P|² > 4ε² from here on for z² − 1 at 1 + δ

INSTANTIATE_TEST_SUITE_P(Table, AcceptRootTest,
    ::testing::Values(AcceptCase {"degree 0", realCoefficients({1}), {0, 0}, true, false, {}},
        AcceptCase {"z−3, root 3, degree 1 is not polished", realCoefficients({1, -3}), {3, 0},
            true, true, realCoefficients({1})},
        AcceptCase {"z²−1 at 1+1.41e-12", realCoefficients({1, 0, -1}), {1 + 1.41e-12, 0}, false,
            true, realCoefficients({1, 1 + 1.41e-12})},
        AcceptCase {"z²−1 at 1+1.42e-12", realCoefficients({1, 0, -1}), {1 + pastBound, 0}, false,
            false, {}},
        AcceptCase {
            "z²+1 at −i", realCoefficients({1, 0, 1}), {0, -1}, false, true, {{1, 0}, {0, -1}}},
        AcceptCase {"z²+1 at 0", realCoefficients({1, 0, 1}), {0, 0}, false, false, {}},
        AcceptCase {"(z−1)²at 1+8e-7 unpolished", realCoefficients({1, -2, 1}), {1 + 8e-7, 0},
            false, true, realCoefficients({1, -1 + 8e-7})},
        AcceptCase {
            "(z−1)³ at 1+1e-3", realCoefficients({1, -3, 3, -1}), {1 + 1e-3, 0}, true, false, {}},
        AcceptCase {"z²−1 at NaN", realCoefficients({1, 0, -1}), {nan, 0}, true, false, {}},
        AcceptCase {"z²−1 at infinity", realCoefficients({1, 0, -1}), {inf, 0}, false, false, {}},
        AcceptCase {"NaN coefficient", realCoefficients({1, nan, -1}), {1, 0}, false, false, {}}),
    labelName<AcceptCase>);

TEST(AcceptRoot, PolishingLandsOnTheSimpleRoot)
{
    auto c = realCoefficients({1, 0, -1});
    Polynomial p = view(c);
    const PolynomialSolver solver(0, c.data());
    Complex root {1 + 1e-12, 0};
    ASSERT_TRUE(solver.acceptRoot(p, root, true, rootTolerance));
    EXPECT_TRUE(sameBits({1, 0}, root));
    EXPECT_TRUE(sameValues(realCoefficients({1, 1}), coefficientsOf(p)));
}

TEST(AcceptRoot, PolishingHalvesTheDistanceToADoubleRoot)
{
    // Four Newton steps from 8e-7 away: 8e-7 / 2⁴ = 5e-8.
    auto c = realCoefficients({1, -2, 1});
    Polynomial p = view(c);
    const PolynomialSolver solver(0, c.data());
    Complex root {1 + 8e-7, 0};
    ASSERT_TRUE(solver.acceptRoot(p, root, true, rootTolerance));
    EXPECT_NEAR(5e-8, root.re - 1, 5e-9);
    EXPECT_EQ(0.0, root.im);
    // Quotient and root agree: the quotient is z − 1 + (root − 1).
    EXPECT_TRUE(sameBits({1, 0}, c[0]));
    EXPECT_EQ(root.re - 2, c[1].re);
}

TEST(AcceptRoot, NoCorrectionNearATripleRoot)
{
    // |Q|² ≈ 9e-20 stays below |r| ≈ 1e-15, so every correction is 0.
    auto c = realCoefficients({1, -3, 3, -1});
    Polynomial p = view(c);
    const PolynomialSolver solver(0, c.data());
    Complex root {1 + 1e-5, 0};
    ASSERT_TRUE(solver.acceptRoot(p, root, true, rootTolerance));
    EXPECT_TRUE(sameBits({1 + 1e-5, 0}, root));
}

TEST(AcceptRoot, WritesOnlyTheQuotientSlotsOfAnOffsetPolynomial)
{
    // Entries ahead of the offset, and the old constant slot, keep what they held.
    std::vector<Complex> c {{7, 7}, {1, 0}, {0, 0}, {-1, 0}};
    Polynomial p {c.data(), 2, 1};
    const PolynomialSolver solver(0, c.data());
    Complex root {1, 0};
    ASSERT_TRUE(solver.acceptRoot(p, root, false, rootTolerance));
    EXPECT_EQ(1, p.degree);
    EXPECT_EQ(1, p.offset);
    EXPECT_TRUE(sameValues({{7, 7}, {1, 0}, {1, 0}, {-1, 0}}, c));
}

TEST(AcceptRoot, RejectsAFarPointWhereBothSidesOverflow)
{
    // z²² − 1e12 at 1e12: |P|² and the bound are both infinite, so the squared comparison
    // cannot reject; |P| ≈ 1e264 is still far beyond n·ε·(1 + |z|²)^10.5 ≈ 2e241.
    std::vector<Complex> c(23, Complex {0, 0});
    c[0] = {1, 0};
    c[22] = {-1e12, 0};
    const std::vector<Complex> original = c;
    Polynomial p = view(c);
    const PolynomialSolver solver(0, c.data());
    Complex root {1e12, 0};
    EXPECT_FALSE(solver.acceptRoot(p, root, false, rootTolerance));
    EXPECT_TRUE(sameValues(original, c));
}

} // namespace
} // namespace polyroots::testing
