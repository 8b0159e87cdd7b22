// Solving polynomials built from known roots: what is reported must be right.
//
// Each family draws its roots from a grid, so that distinct roots stay well apart, and expands
// (x − r₁)…(x − rₙ) into real coefficients. The seed is printed and can be set through
// POLYROOTS_TEST_SEED to replay a failure.
#include "enginetesting.h"
#include "tests/support/expansion.h"
#include "tests/support/random.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace polyroots::testing {
namespace {

struct KnownRoot
{
    Complex value;
    int multiplicity;
};

// Each root as often as its multiplicity, multiplied out.
std::vector<Complex> expand(const std::vector<KnownRoot> &roots)
{
    std::vector<Complex> values;
    for (const KnownRoot &r : roots)
        values.insert(values.end(), static_cast<std::size_t>(r.multiplicity), r.value);
    return expandRoots(values);
}

using Family = std::vector<KnownRoot> (*)(std::mt19937_64 &);

std::vector<double> shuffledGrid(std::mt19937_64 &random, int from, int to, double step)
{
    std::vector<double> grid;
    for (int k = from; k <= to; ++k)
        grid.push_back(k * step);
    std::shuffle(grid.begin(), grid.end(), random);
    return grid;
}

// Up to ten simple real roots in −3 … 3, at least 0.23 apart.
std::vector<KnownRoot> simpleReal(std::mt19937_64 &random)
{
    const auto grid = shuffledGrid(random, -12, 12, 0.25);
    std::vector<KnownRoot> roots;
    for (int i = between(random, 1, 10); i > 0; --i)
        roots.push_back({{grid[i] + uniform(random, -0.01, 0.01), 0}, 1});
    return roots;
}

// Up to five conjugate pairs with distinct real parts.
std::vector<KnownRoot> conjugatePairs(std::mt19937_64 &random)
{
    const auto grid = shuffledGrid(random, -6, 6, 0.5);
    std::vector<KnownRoot> roots;
    for (int i = between(random, 1, 5); i > 0; --i) {
        const double im = uniform(random, 0.5, 0.6) + between(random, 0, 2);
        roots.push_back({{grid[i], im}, 1});
        roots.push_back({{grid[i], -im}, 1});
    }
    return roots;
}

// One real root of multiplicity 2 to 5 beside a simple one.
std::vector<KnownRoot> multiple(std::mt19937_64 &random)
{
    const auto grid = shuffledGrid(random, -6, 6, 0.5);
    return {{{grid[0], 0}, between(random, 2, 5)}, {{grid[1], 0}, 1}};
}

// Up to degree 22: three to eight conjugate pairs on a circle, a real root of multiplicity 1 to
// 3 and another of multiplicity 0 to 3 outside it.
std::vector<KnownRoot> mixed(std::mt19937_64 &random)
{
    std::vector<int> angles {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::shuffle(angles.begin(), angles.end(), random);
    const double radius = uniform(random, 0.8, 1.2);
    std::vector<KnownRoot> roots;
    for (int i = between(random, 3, 8); i > 0; --i) {
        const double t = angles[i] * 3.141592653589793 / 12;
        roots.push_back({{radius * std::cos(t), radius * std::sin(t)}, 1});
        roots.push_back({{radius * std::cos(t), -radius * std::sin(t)}, 1});
    }
    roots.push_back({{1.5, 0}, between(random, 1, 3)});
    if (const int m = between(random, 0, 3))
        roots.push_back({{-1.5, 0}, m});
    return roots;
}

struct FamilyCase
{
    const char *label;
    Family family;
    // How far this family's roots drift from the residual bound: 1 where the roots are few and
    // far apart; 1e5 at degree 22, where up to eight pairs share one circle and each root is
    // found on a polynomial already deflated by the others.
    double conditioning;
    // Whether the cascade always carries a found multiple root down in full. At degree 20 and
    // beyond it sometimes stops a level short and the search finds the rest anew, or not at all.
    bool fullMultiplicity;
};

void PrintTo(const FamilyCase &c, std::ostream *out)
{
    *out << c.label;
}

class KnownRootsTest : public ::testing::TestWithParam<FamilyCase>
{ };

// Near a root of multiplicity m a residual of size δ moves the root by about δ^(1/m) (relative
// to the root's size). The residual bound is n·ε, scaled by the family's conditioning: a simple
// root comes out within about n·ε, a fivefold one only within about 1e-2. Ten times that is the
// tolerance.
double allowedDistance(const FamilyCase &family, int degree, int multiplicity, Complex root)
{
    return 10 * std::pow(family.conditioning * degree * rootTolerance, 1.0 / multiplicity)
        * std::max(1.0, modulus(root));
}

TEST_P(KnownRootsTest, ReportedRootsAreTrueRootsCountedWithTheirMultiplicity)
{
    const FamilyCase &c = GetParam();
    std::mt19937_64 random(testSeed());
    for (int trial = 0; trial < 200; ++trial) {
        const auto known = c.family(random);
        const auto coefficients = expand(known);
        const int degree = static_cast<int>(coefficients.size()) - 1;
        for (const bool reverse : {false, true}) {
            const auto result = solveCoefficients(coefficients, true, reverse);
            SCOPED_TRACE(::testing::Message() << c.label << ", trial " << trial << ", degree "
                                              << degree << ", reverse " << reverse);
            ASSERT_LE(result.roots.size(), static_cast<std::size_t>(degree));
            std::vector<int> reported(known.size(), 0);
            for (const Complex z : result.roots) {
                const auto nearest = std::min_element(
                    known.begin(), known.end(), [z](const KnownRoot &a, const KnownRoot &b) {
                        return modulus(z - a.value) < modulus(z - b.value);
                    });
                EXPECT_TRUE(near(nearest->value, z,
                    allowedDistance(c, degree, nearest->multiplicity, nearest->value)));
                ++reported[nearest - known.begin()];
            }
            for (std::size_t k = 0; k < known.size(); ++k)
                if (c.fullMultiplicity && reported[k] > 0) {
                    EXPECT_EQ(known[k].multiplicity, reported[k]) << "root " << known[k].value;
                } else {
                    EXPECT_LE(reported[k], known[k].multiplicity) << "root " << known[k].value;
                }
        }
    }
}

std::string familyName(const ::testing::TestParamInfo<FamilyCase> &info)
{
    static const char *const names[]
        = {"SimpleReal", "ConjugatePairs", "Multiple", "MixedToDegree22"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Families, KnownRootsTest,
    ::testing::Values(FamilyCase {"simple real roots", simpleReal, 1, true},
        FamilyCase {"conjugate pairs", conjugatePairs, 1, true},
        FamilyCase {"multiplicity 2 to 5", multiple, 1, true},
        FamilyCase {"pairs and multiple real roots to degree 22", mixed, 1e5, false}),
    familyName);

} // namespace
} // namespace polyroots::testing
