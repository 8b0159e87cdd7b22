// Coefficients no dialog would let through: the solver must end, stay in bounds and count
// sensibly whatever it is given.
#include "enginetesting.h"

#include <limits>

namespace polyroots::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// Still a normal double, but a product of two such values, 1e-600, underflows to 0.
constexpr double tiny = 1e-300;
constexpr double denormal = std::numeric_limits<double>::denorm_min();

// Highest power first: degree + 1 entries all start as `middle`, then both ends are overwritten.
// The degree must be at least 1; at 0 both ends are the same entry and `constant` would replace
// `lead`.
std::vector<Complex> withDegree(int degree, double lead, double middle, double constant)
{
    std::vector<Complex> c(static_cast<std::size_t>(degree) + 1, Complex {middle, 0});
    c.front() = {lead, 0};
    c.back() = {constant, 0};
    return c;
}

struct BadCase
{
    const char *label;
    std::vector<Complex> coefficients;
};

TEST(BadInput, EndsInBoundsUnderEveryOption)
{
    const BadCase cases[] = {
        {"degree 0", realCoefficients({0})},
        {"degree 0, NaN", realCoefficients({nan})},
        {"NaN lead", realCoefficients({nan, 1, 1})},
        {"NaN constant", realCoefficients({1, 2, nan})},
        {"infinite middle", realCoefficients({1, inf, 1})},
        {"all infinite", realCoefficients({inf, -inf, inf, -inf})},
        {"zero lead", realCoefficients({0, 1, 1})},
        {"lead below 0.01", realCoefficients({0.009, 1, -1})},
        {"all zero", realCoefficients({0, 0, 0, 0})},
        {"huge, degree 22", withDegree(22, 1e300, -1e300, 1e300)},
        {"tiny, degree 22", withDegree(22, tiny, tiny, -tiny)},
        {"huge lead, tiny rest", withDegree(12, 1e300, tiny, tiny)},
        {"tiny lead, huge rest", withDegree(12, tiny, 1e300, -1e300)},
        {"denormals", withDegree(7, 1, denormal, -denormal)},
        {"huge constant, degree 22", withDegree(22, 1, 0, -1e300)},
        {"dialog bounds, degree 22", withDegree(22, 0.01, -1e10, 1e10)},
        {"NaN everywhere, degree 22", withDegree(22, nan, nan, nan)},
    };
    const std::size_t spare = 4;
    // Fills the root array before each solve, so that any entry written past the reported count
    // shows up, including the `spare` ones beyond the degree.
    const Complex sentinel {-7, 7};
    for (const BadCase &c : cases)
        for (const bool polish : {false, true})
            for (const bool reverse : {false, true}) {
                const int degree = static_cast<int>(c.coefficients.size()) - 1;
                // A new solver for each combination, so nothing one solve leaves behind reaches
                // the next.
                PolynomialSolver solver(degree, c.coefficients.data());
                std::vector<Complex> roots(degree + spare, sentinel);
                // An impossible count, so a solve that returns without setting it fails the check
                // for >= 0.
                int rootCount = -1;
                solver.solve(polish, reverse, rootCount, roots.data());
                EXPECT_GE(rootCount, 0) << c.label;
                EXPECT_LE(rootCount, degree) << c.label;
                // The clamp matters because a failed EXPECT does not stop the test: -1 converted
                // to std::size_t would be huge and the loop would check nothing.
                for (std::size_t i = std::max(rootCount, 0); i < roots.size(); ++i)
                    EXPECT_TRUE(sameBits(sentinel, roots[i])) << c.label << ", entry " << i;
                EXPECT_EQ(nullptr, solver.chain);
                if (!reverse) {
                    EXPECT_TRUE(sameValues(c.coefficients, coefficientsOf(solver.polynomial)))
                        << c.label;
                }
            }
}

// Only finiteness is checked, not accuracy, and a solve that returns no roots passes. Intermediate
// values can still overflow: 1e300 divided by a lead of 1e-300 would be 1e600, beyond the double
// maximum of about 1.8e308.
TEST(BadInput, FiniteCoefficientsGiveFiniteRoots)
{
    for (const auto &c : {withDegree(22, 1e300, -1e300, 1e300), withDegree(22, tiny, tiny, -tiny),
             withDegree(12, tiny, 1e300, -1e300), withDegree(22, 1, 0, -1e300)})
        for (const bool reverse : {false, true})
            for (const Complex z : solveCoefficients(c, true, reverse).roots)
                EXPECT_TRUE(std::isfinite(z.re) && std::isfinite(z.im)) << z;
}

} // namespace
} // namespace polyroots::testing
