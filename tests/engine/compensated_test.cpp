// The compensated evaluation's error bound, against values computed with 2048 bits.
#include "engine/compensated.h"

#include "enginetesting.h"
#include "tests/support/exactpolynomial.h"
#include "tests/support/random.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace polyroots::testing {
namespace {

// Multiplies out (x - first)(x - first - 1)... one root at a time, highest power first. Large
// coefficients may be rounded, which does no harm: the error is later measured against these same
// stored coefficients.
std::vector<Complex> fromRealRoots(int count, double first)
{
    std::vector<Complex> c {{1.0, 0.0}};
    for (int i = 0; i < count; ++i) {
        c.push_back({0.0, 0.0});
        // Runs downwards so that c[k - 1] still holds the old coefficient: {1, -1} times (x - 2)
        // becomes {1, -1, 0}, then {1, -1, 2}, then {1, -3, 2}.
        for (std::size_t k = c.size() - 1; k > 0; --k)
            c[k].re -= (first + i) * c[k - 1].re;
    }
    return c;
}

// Ill-conditioned, clustered, complex and huge polynomials at points near and far from their
// roots: the proven bound always covers the error.
TEST(CompensatedHorner, ErrorBoundHolds)
{
    std::mt19937_64 random(testSeed());
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    struct Case
    {
        std::string label;
        std::vector<Complex> coefficients;
        Complex center;
        double spread;
    };
    std::vector<Complex> complexCoefficients(23);
    for (Complex &c : complexCoefficients)
        c = {unit(random), unit(random)};
    // Each spread suits its center: within 1e-3 of 1 on the real axis, (x-1)^5 is at most 1e-15
    // while its terms reach 10, so nearly everything cancels.
    const std::vector<Case> cases = {
        {"(x-1)(x-2)...(x-20) near 15", fromRealRoots(20, 1.0), {15.0, 0.0}, 1e-6},
        {"(x-1)^5 near 1", realCoefficients({1, -5, 10, -10, 5, -1}), {1.0, 0.0}, 1e-3},
        {"random complex degree 22", complexCoefficients, {0.0, 0.0}, 1.5},
        {"x^2 + 1e280x + 1 near 0", realCoefficients({1, 1e280, 1}), {-1e-280, 0.0}, 1e-290},
        {"(x-1)...(x-12) far out", fromRealRoots(12, 1.0), {0.0, 0.0}, 1e3},
    };
    for (const Case &c : cases) {
        int checked = 0;
        for (int trial = 0; trial < 200; ++trial) {
            // With a real center, even trials stay on the real axis and odd ones leave it.
            const Complex z {c.center.re + c.spread * unit(random),
                c.center.im + (c.center.im != 0.0 || trial % 2 ? c.spread * unit(random) : 0.0)};
            const compensated::BoundedValue bounded = compensated::boundedValue(c.coefficients, z);
            if (!bounded.valid)
                continue;
            ++checked;
            EXPECT_LE(ExactPolynomial(c.coefficients).errorOf(z, bounded.value), bounded.error)
                << c.label << " at " << z;
        }
        // Skipped points assert nothing, so without this minimum a bound that was never valid
        // would pass.
        EXPECT_GE(checked, 100) << c.label << ": the bound applies at most points";
    }
}

} // namespace
} // namespace polyroots::testing
