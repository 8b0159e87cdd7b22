// Evaluation, deflation, normalisation, the leading-coefficient guard and the derivative chain.
#include "enginetesting.h"
#include "tests/support/testname.h"

#include <limits>

namespace polyroots::testing {
namespace {

// Checks the arithmetic under the root search one step at a time, on polynomials small enough to
// work out by hand. Coefficients lie highest power first in an array the test owns, and a
// Polynomial points into that array with a degree and an offset, so what a step writes through the
// view is read back from the array itself. The derivative chain cases show two steps acting
// together: the guard on a small leading coefficient comes first, then the division by whatever
// lead it left.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Evaluate, SquareMinusOne)
{
    auto c = realCoefficients({1, 0, -1});
    EXPECT_TRUE(sameBits({0, 0}, evaluate(view(c), {1, 0})));
    // At z = i the square is −1, so the value is −1 − 1 = −2 with no imaginary part.
    EXPECT_TRUE(sameBits({-2, 0}, evaluate(view(c), {0, 1})));
    PolynomialSolver solver(2, c.data());
    EXPECT_EQ(8.0, solver.evaluateReal(3.0));
}

TEST(Evaluate, DegreeZeroIsItsConstant)
{
    std::vector<Complex> c {{2.5, -1}};
    // A product with z, even one by a zero coefficient, would turn the last point into NaN, and
    // squaring the second would overflow; the constant must come back untouched by either.
    for (const Complex z : {Complex {0, 0}, Complex {1e300, 1e300}, Complex {nan, 0}})
        EXPECT_TRUE(sameBits({2.5, -1}, evaluate(view(c), z)));
}

TEST(Evaluate, SumsFromTheConstantTermUpward)
{
    // At z = 1: 1e16 − 1e16 + 1 = 1 exactly, while Horner's scheme and a sum from the leading
    // term both lose the 1 against 1e16.
    auto c = realCoefficients({1, -1e16, 1e16});
    // From the constant up, 1e16 − 1e16 leaves 0 and the 1 then arrives whole. From the lead down,
    // 1 − 1e16 rounds to −1e16, as doubles are 2 apart there, and the sum ends at 0.
    EXPECT_TRUE(sameBits({1, 0}, evaluate(view(c), {1, 0})));
}

TEST(Evaluate, ReadsThroughTheOffsetAndIgnoresTrailingEntries)
{
    // With offset 1 and degree 2 only entries 1 to 3 count, giving 3² − 1 = 8. Reading the last
    // entry would make the result NaN, and starting at entry 0 would bring in the 99s.
    std::vector<Complex> c {{99, 99}, {1, 0}, {0, 0}, {-1, 0}, {nan, nan}};
    const Polynomial p {c.data(), 2, 1};
    EXPECT_TRUE(sameBits({8, 0}, evaluate(p, {3, 0})));
}

// One division by (x − root). The quotient has one entry fewer than the coefficients, and quotient
// · (x − root) + remainder gives the dividend back: (x + 2)(x − 2) + 3 = x² − 1.
struct DeflateCase
{
    const char *label;
    std::vector<Complex> coefficients; // highest power first
    Complex root;
    std::vector<Complex> quotient; // in closed form
    Complex remainder; // the value at root
};

// Synthetic division of small integer polynomials, whose quotients and remainders are exact.
// Each sits at offset 2 of an array between entries that must come through unchanged.
TEST(Deflate, DividesInPlaceAndKeepsTheRemainderInTheOldConstantSlot)
{
    const Complex i {0, 1};
    const DeflateCase cases[] = {
        {"(x²−1)/(x−1)", realCoefficients({1, 0, -1}), {1, 0}, realCoefficients({1, 1}), {0, 0}},
        {"(x²−1)/(x−2)", realCoefficients({1, 0, -1}), {2, 0}, realCoefficients({1, 2}), {3, 0}},
        // The leading coefficient stays: the quotient is not made monic.
        {"(2x²−3x+1)/(x−1) = 2x−1", realCoefficients({2, -3, 1}), {1, 0}, realCoefficients({2, -1}),
            {0, 0}},
        {"(x−3)/(x−5): degree 0, remainder 2", realCoefficients({1, -3}), {5, 0},
            realCoefficients({1}), {2, 0}},
        // (z − (1+i))(z² + (2−i)z + 3) + 0, expanded.
        {"complex root 1+i", {{1, 0}, {1, -2}, {0, -1}, {-3, -3}}, {1, 1},
            {{1, 0}, {2, -1}, {3, 0}}, {0, 0}},
        {"z³ by i: remainder −i", {{1, 0}, {0, 0}, {0, 0}, {0, 0}}, i, {{1, 0}, i, {-1, 0}},
            {0, -1}},
    };
    for (const DeflateCase &d : cases) {
        const Complex before {7, -7};
        // The NaN also shows up a read past the constant term, since it would spread into the
        // remainder.
        const Complex after {nan, 5};
        std::vector<Complex> array {before, before};
        array.insert(array.end(), d.coefficients.begin(), d.coefficients.end());
        array.push_back(after);
        // Kept apart from p.degree, which deflate() lowers; the checks below need the old value.
        const int degree = static_cast<int>(d.coefficients.size()) - 1;
        Polynomial p {array.data(), degree, 2};
        PolynomialSolver solver(0, array.data());
        // Starts as NaN so that a remainder that is never written fails the comparison.
        Complex remainder {nan, nan};
        solver.deflate(p, d.root, remainder);
        EXPECT_EQ(degree - 1, p.degree) << d.label;
        EXPECT_EQ(2, p.offset) << d.label;
        EXPECT_TRUE(sameValues(d.quotient, coefficientsOf(p))) << d.label;
        EXPECT_TRUE(sameValues({d.remainder}, {remainder})) << d.label;
        // The quotient is one entry shorter, which frees the slot of the old constant: for x² − 1
        // at offset 2 that is entry 4, just past the quotient in entries 2 and 3.
        EXPECT_TRUE(sameValues({d.remainder}, {array[2 + degree]})) << d.label;
        EXPECT_TRUE(sameBits(before, array[0]) && sameBits(before, array[1])) << d.label;
        EXPECT_TRUE(sameBits(after, array.back())) << d.label;
    }
}

TEST(MakeMonic, DividesByTheLeadingCoefficient)
{
    auto c = realCoefficients({2, 3, 1});
    Polynomial p = view(c);
    PolynomialSolver solver(0, c.data());
    solver.makeMonic(p);
    EXPECT_TRUE(sameValues(realCoefficients({1, 1.5, 0.5}), c));

    // A zero lead is not caught at this step. It is set to exactly 1, where 0/0 would have given
    // NaN, while the other coefficients become NaN in both parts. Replacing a small lead
    // beforehand is the work of guardLeadingCoefficient().
    auto zeroLead = realCoefficients({0, 3, 1});
    Polynomial q = view(zeroLead);
    solver.makeMonic(q);
    EXPECT_TRUE(sameBits({1, 0}, zeroLead[0]));
    EXPECT_TRUE(std::isnan(zeroLead[1].re) && std::isnan(zeroLead[1].im));
    EXPECT_TRUE(std::isnan(zeroLead[2].re) && std::isnan(zeroLead[2].im));

    std::vector<Complex> constant {{4, 0}};
    Polynomial k = view(constant);
    solver.makeMonic(k);
    EXPECT_TRUE(sameBits({1, 0}, constant[0]));
}

// Level 0 is the source made monic, and each further level is the derivative of the one before,
// made monic again, down to degree 1. For x³ − 3x + 2 the derivative 3x² − 3 becomes x² − 1, whose
// derivative 2x becomes x. A constant has level 0 alone.
struct ChainCase
{
    const char *label;
    std::vector<Complex> source;
    std::vector<std::vector<Complex>> levels; // each level's coefficients, leading first
};

// GoogleTest finds this by overload and prints the label for a failing parameter in place of its
// raw bytes.
void PrintTo(const ChainCase &c, std::ostream *out)
{
    *out << c.label;
}

class DerivativeChainTest : public ::testing::TestWithParam<ChainCase>
{ };

TEST_P(DerivativeChainTest, LevelsAreMonicDerivatives)
{
    const ChainCase &c = GetParam();
    const int n = static_cast<int>(c.source.size()) - 1;
    PolynomialSolver solver(n, c.source.data());
    solver.buildDerivativeChain(solver.polynomial);
    ASSERT_NE(nullptr, solver.chain);
    const DerivativeChain &chain = *solver.chain;
    // Stops the test on a mismatch, because the loop indexes the expected levels by the chain's
    // size.
    ASSERT_EQ(c.levels.size(), chain.size()) << c.label;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const DerivativeLevel &level = chain[k];
        const int degree = static_cast<int>(c.levels[k].size()) - 1;
        EXPECT_EQ(degree, level.polynomial.degree) << c.label << ", level " << k;
        EXPECT_EQ(0, level.polynomial.offset);
        EXPECT_TRUE(sameValues(c.levels[k], coefficientsOf(level.polynomial)))
            << c.label << ", level " << k;
        // A fresh level has room for as many roots as its degree, with none found yet.
        EXPECT_EQ(static_cast<std::size_t>(degree), level.foundRoots.size());
        EXPECT_EQ(0, level.foundCount);
        // Every level spans level 0's length; what lies past its degree is zero.
        for (int i = degree + 1; i <= n; ++i)
            EXPECT_TRUE(sameBits({0, 0}, level.polynomial.coefficients[i]))
                << c.label << ", level " << k << ", entry " << i;
    }
    // The guard and the division must work on the chain's own copy: 0.005x² + x + 1 keeps its
    // 0.005 here although level 0 begins with 1.
    EXPECT_TRUE(sameValues(c.source, coefficientsOf(solver.polynomial))) << "source changed";
}

// The bound of 0.01 is itself kept: 0.01x² + x + 1 is divided through to x² + 100x + 100, then 2x
// + 100 gives x + 50. Just below the bound the lead becomes 1 and the rest stays, so 0.0099999x +
// 3 turns into x + 3, not roughly x + 300. Expected fractions such as (−4/3)/2 are written as
// successive divisions so that they round as the chain does.
INSTANTIATE_TEST_SUITE_P(Table, DerivativeChainTest,
    ::testing::Values(ChainCase {"x³−3x+2", realCoefficients({1, 0, -3, 2}),
                          {realCoefficients({1, 0, -3, 2}), realCoefficients({1, 0, -1}),
                              realCoefficients({1, 0})}},
        ChainCase {"2x³−4x²+6x−8", realCoefficients({2, -4, 6, -8}),
            {realCoefficients({1, -2, 3, -4}), realCoefficients({1, -4.0 / 3.0, 1}),
                realCoefficients({1, (-4.0 / 3.0) / 2.0})}},
        ChainCase {"0.005x²+x+1, lead replaced", realCoefficients({0.005, 1, 1}),
            {realCoefficients({1, 1, 1}), realCoefficients({1, 0.5})}},
        ChainCase {"0.01x²+x+1, lead kept", realCoefficients({0.01, 1, 1}),
            {realCoefficients({1, 100, 100}), realCoefficients({1, 50})}},
        ChainCase {"-0.01x²+x+1, modulus 0.01 kept", realCoefficients({-0.01, 1, 1}),
            {realCoefficients({1, -100, -100}), realCoefficients({1, -50})}},
        ChainCase {"0.0099999x+3, lead replaced", realCoefficients({0.0099999, 3}),
            {realCoefficients({1, 3})}},
        ChainCase {"degree 1", realCoefficients({4, 2}), {realCoefficients({1, 0.5})}},
        ChainCase {"degree 0", realCoefficients({7}), {realCoefficients({1})}}),
    labelName<ChainCase>);

TEST(LeadingCoefficientGuard, UsesTheModulusOfBothParts)
{
    PolynomialSolver solver(0, realCoefficients({1}).data());
    // hypot(0.008, 0.008) ≈ 0.0113 is not below 0.01, though each part is.
    std::vector<Complex> kept {{0.008, 0.008}, {1, 0}};
    Polynomial p = view(kept);
    solver.guardLeadingCoefficient(p);
    EXPECT_TRUE(sameBits({0.008, 0.008}, kept[0]));

    // hypot(0.007, 0.007) ≈ 0.0099 is below 0.01, so the whole number is replaced by 1 and its
    // imaginary part goes too.
    std::vector<Complex> replaced {{0.007, -0.007}, {1, 0}};
    Polynomial q = view(replaced);
    solver.guardLeadingCoefficient(q);
    EXPECT_TRUE(sameBits({1, 0}, replaced[0]));

    // A comparison with NaN is false, so a NaN modulus does not count as below the bound and the
    // lead stays NaN instead of being hidden behind a 1.
    std::vector<Complex> notANumber {{nan, 0}, {1, 0}};
    Polynomial r = view(notANumber);
    solver.guardLeadingCoefficient(r);
    EXPECT_TRUE(std::isnan(notANumber[0].re));
}

} // namespace
} // namespace polyroots::testing
