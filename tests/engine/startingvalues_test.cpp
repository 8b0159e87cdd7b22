// Starting values in doubles (engine/startingvalues.h) on factors whose roots cluster: where the
// first sweeps leave a cluster with too few or misplaced approximations, the sweeps with
// compensated derivatives must still give every root a disc of its own, and where the cluster lies
// below the doubles' resolution nothing may be claimed isolated.
#include "engine/ballarithmetic.h"
#include "engine/certification.h"
#include "engine/exactdecomposition.h"
#include "engine/startingvalues.h"

#include "enginetesting.h"
#include "tests/support/exactroots.h"
#include "tests/support/expansion.h"
#include "tests/support/polynomialfamilies.h"
#include "tests/support/testname.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace polyroots::testing {
namespace {

struct ClusterCase
{
    std::string label;
    std::vector<double> coefficients; // highest power first, taken exactly
    bool isolates; // whether discs in doubles can isolate the roots at all
};

void PrintTo(const ClusterCase &c, std::ostream *out)
{
    *out << c.label;
}

// (x − 1)^k times (x − r) for the first m of a fixed list of roots, multiplied out in doubles:
// the rounding leaves k simple roots about 1, from about 10⁻⁸ apart (k = 2) to 10⁻³ (k = 6),
// which the eigenvalues and the first sweeps leave without a disc of their own for these k, m.
std::vector<double> onePowerTimes(int k, int m)
{
    const double others[] = {0.3, -0.7, 2.5, -3.1, 4.2, -5.3, 6.1, -7.9, 8.6, -9.4, 1.7, -2.2};
    std::vector<double> roots(static_cast<std::size_t>(k), 1.0);
    roots.insert(roots.end(), others, others + m);
    std::vector<double> c;
    for (const Complex &a : expandRealRoots(roots))
        c.push_back(a.re);
    return c;
}

std::vector<double> worstCase(const std::string &name)
{
    for (const FamilyPolynomial &p : clusterWorstCases())
        if (p.family == name)
            return p.coefficients;
    return {};
}

// Whether the exact root's ball lies inside the disc, decided in balls.
bool holds(const ProvenDisc &disc, const acb_struct *root)
{
    balls::Ball difference;
    acb_set_d_d(difference.value, disc.value.re, disc.value.im);
    acb_sub(difference.value, difference.value, root, 256);
    arb_t distance, radius;
    arb_init(distance);
    arb_init(radius);
    acb_abs(distance, difference.value, 256);
    arb_set_d(radius, disc.radius);
    const bool inside = arb_le(distance, radius);
    arb_clear(distance);
    arb_clear(radius);
    return inside;
}

class ClusteredStartingValues : public ::testing::TestWithParam<ClusterCase>
{ };

// Where the doubles can part the roots, the starting values isolate every one of them in doubles,
// each disc holding exactly one root of the exact polynomial; where they cannot, the values are
// still finite and nothing is claimed isolated.
TEST_P(ClusteredStartingValues, IsolateWhereDoublesCanAndClaimNothingElse)
{
    const ClusterCase &c = GetParam();
    ASSERT_FALSE(c.coefficients.empty());
    std::vector<Complex> p;
    for (const double a : c.coefficients)
        p.push_back({a, 0.0});
    const ExactDecomposition exact = decompose(p);
    ASSERT_EQ(exact.factors.size(), 1u) << "the rounding leaves one squarefree factor";
    const ExactFactor &factor = exact.factors.front();
    ASSERT_EQ(factor.multiplicity, 1);
    std::vector<RefinedDisc> refined;
    const std::vector<Complex> start = doubleApproximations(factor, 0, nullptr, &refined);
    ASSERT_EQ(start.size(), static_cast<std::size_t>(factor.degree));
    const Isolation isolation = isolateInDoubles(factor.doubles, start, &refined);
    // The discs handed on are those isolateInDoubles() would form itself.
    const Isolation formedAgain = isolateInDoubles(factor.doubles, start);
    EXPECT_EQ(isolation.isolated, formedAgain.isolated);
    EXPECT_EQ(isolation.isolated, c.isolates);
    if (!isolation.isolated)
        return;
    const ExactRoots truth(c.coefficients);
    ASSERT_TRUE(truth.isolated());
    ASSERT_EQ(truth.distinctCount(), factor.degree);
    int heldInAll = 0;
    for (std::size_t i = 0; i < isolation.discs.size(); ++i) {
        int held = 0;
        for (int r = 0; r < truth.distinctCount(); ++r)
            held += holds(isolation.discs[i], truth.root(r)) ? 1 : 0;
        EXPECT_EQ(held, 1) << "disc " << i << " " << isolation.discs[i].value << " within "
                           << isolation.discs[i].radius;
        heldInAll += held;
    }
    EXPECT_EQ(heldInAll, factor.degree);
}

INSTANTIATE_TEST_SUITE_P(Table, ClusteredStartingValues,
    ::testing::Values(ClusterCase {"(x-1)^2 times 5 roots", onePowerTimes(2, 5), true},
        ClusterCase {"(x-1)^2 times 10 roots", onePowerTimes(2, 10), true},
        ClusterCase {"(x-1)^3 times 4 roots", onePowerTimes(3, 4), true},
        ClusterCase {"(x-1)^5 times 12 roots", onePowerTimes(5, 12), true},
        ClusterCase {"(x-1)^6 times 9 roots", onePowerTimes(6, 9), true},
        // Eleven roots within about 10⁻¹⁸ of ±1: no disc in doubles can part them.
        ClusterCase {"(x^2-1)^11 + 1e-200 x^19", worstCase("(x^2-1)^11+1e-200x^19"), false},
        ClusterCase {
            "(x^2-1)^10 (x^2-4) + 1e-280 x^3", worstCase("(x^2-1)^10(x^2-4)+1e-280x^3"), false}),
    labelName<ClusterCase>);

} // namespace
} // namespace polyroots::testing
